/*
 * Reads a pay line from a dictionary and accepts it only when its type and all five rows are in
 * range.
 */
#include "slots/PayLine.h"

#include "kit/DictionaryPath.h"
#include "slots/SlotsDefine.h"

PayLine* PayLine::create(engine::Dictionary* cfg) {
    PayLine* line = new PayLine();
    return engine::autoreleasedIf(line, line->initWithCfg(cfg));
}

bool PayLine::initWithCfg(engine::Dictionary* cfg) {
    if (!cfg) {
        return false;
    }
    int type = intAtPath(cfg, "PayLineType", 0);
    if (type < kPayLineTypeFirst || type > kPayLineTypeLast) {
        return false;
    }
    static const char* const kReelKeys[kReelCount] = {"Reel_A", "Reel_B", "Reel_C", "Reel_D", "Reel_E"};
    for (int reel = 0; reel < kReelCount; ++reel) {
        int row = intAtPath(cfg, kReelKeys[reel], 0);
        // Earlier rows are already stored when a later one fails, but create does not hand out
        // such a line.
        if (row < 1 || row > kRowCount) {
            return false;
        }
        m_aRows[reel] = row;
    }
    m_nPayLineType = type;
    return true;
}

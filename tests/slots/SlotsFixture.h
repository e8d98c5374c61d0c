#pragma once

// Small machines written as configuration files for the slot tests. Each machine gets a
// number of its own, so the configuration cache never hands one test another test's files.

#include "slots/Slots.h"
#include "support/TempFolder.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Integer.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace slotsfixture {

using Strips = std::vector<std::vector<int>>;
// symbol -> count in a row -> pay
using Pays = std::map<int, std::map<int, int>>;
// rows on reels A to E, line n is element n - 1
using Lines = std::vector<std::array<int, 5>>;

// The middle, top and bottom rows and the two diagonals.
inline Lines fiveLines() {
    return {{2, 2, 2, 2, 2}, {1, 1, 1, 1, 1}, {3, 3, 3, 3, 3}, {1, 2, 3, 2, 1}, {3, 2, 1, 2, 3}};
}

// A window given as its rows; the strips are the three columns, so stops 1 show it.
inline Strips windowStrips(const std::array<std::array<int, 5>, 3>& rows) {
    Strips strips(5);
    for (int reel = 0; reel < 5; ++reel) {
        strips[reel] = {rows[0][reel], rows[1][reel], rows[2][reel]};
    }
    return strips;
}

// The folder on the search path that holds the fixture files, and the next free number.
class FixtureFolder {
public:
    static FixtureFolder& shared() {
        static FixtureFolder folder;
        return folder;
    }
    int newType() { return m_nNext++; }
    void write(int type, const std::string& kind, const engine::Object* root) {
        std::string dir = m_folder.path() + "GameCfg/Slots_" + std::to_string(type) + "/";
        engine::FileUtils::shared().createDirectory(dir);
        std::string xml;
        if (!engine::PropertyList::serialize(root, xml) ||
            !engine::FileUtils::shared().writeFile(dir + kind + "_" + std::to_string(type) + ".plist", xml)) {
            throw std::runtime_error("cannot write a fixture file");
        }
    }

private:
    FixtureFolder() : m_folder("slots") { engine::FileUtils::shared().addSearchPath(m_folder.path(), true); }
    testsupport::TempFolder m_folder;
    int m_nNext = 5000;
};

inline engine::Dictionary* machineCfg(int type, int lineCount) {
    engine::Dictionary* cfg = engine::Dictionary::create();
    if (lineCount > 0) {
        cfg->setObject(engine::Integer::create(lineCount), "LineCount");
    }
    for (const char* key : {"ReelID", "RewardID", "BonusID", "SymbolID"}) {
        cfg->setObject(engine::Integer::create(type), key);
    }
    return cfg;
}

inline engine::Dictionary* reelCfg(const Strips& strips) {
    static const char* const kKeys[] = {"Reel_A", "Reel_B", "Reel_C", "Reel_D", "Reel_E"};
    engine::Dictionary* cfg = engine::Dictionary::create();
    for (std::size_t reel = 0; reel < strips.size() && reel < 5; ++reel) {
        engine::Array* strip = engine::Array::create();
        for (int symbol : strips[reel]) {
            strip->addObject(engine::Integer::create(symbol));
        }
        engine::Dictionary* one = engine::Dictionary::create();
        one->setObject(strip, "SymbolArray");
        cfg->setObject(one, kKeys[reel]);
    }
    return cfg;
}

inline engine::Dictionary* rewardCfg(const Pays& pays) {
    engine::Dictionary* cfg = engine::Dictionary::create();
    for (const auto& [symbol, counts] : pays) {
        engine::Dictionary* entries = engine::Dictionary::create();
        for (const auto& [inRow, pay] : counts) {
            entries->setObject(engine::Integer::create(pay), std::to_string(inRow));
        }
        cfg->setObject(entries, std::to_string(symbol));
    }
    return cfg;
}

inline engine::Array* payLineCfg(const Lines& lines) {
    static const char* const kKeys[] = {"Reel_A", "Reel_B", "Reel_C", "Reel_D", "Reel_E"};
    engine::Array* cfg = engine::Array::create();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        engine::Dictionary* line = engine::Dictionary::create();
        line->setObject(engine::Integer::create(static_cast<int>(i) + 1), "PayLineType");
        for (int reel = 0; reel < 5; ++reel) {
            line->setObject(engine::Integer::create(lines[i][reel]), kKeys[reel]);
        }
        cfg->addObject(line);
    }
    return cfg;
}

struct Machine {
    Strips strips;
    Pays pays;
    Lines lines = fiveLines();
    int lineCount = 5;
};

// Writes the machine, reel-set, reward and pay-line files; the machine's number.
inline int writeMachine(const Machine& machine) {
    FixtureFolder& folder = FixtureFolder::shared();
    int type = folder.newType();
    folder.write(type, "Slots", machineCfg(type, machine.lineCount));
    folder.write(type, "Reel", reelCfg(machine.strips));
    folder.write(type, "Reward", rewardCfg(machine.pays));
    folder.write(type, "PayLine", payLineCfg(machine.lines));
    return type;
}

// The machine made from its files with everything loaded.
inline Slots* loadMachine(const Machine& machine) {
    Slots* slots = Slots::createWithType(writeMachine(machine));
    if (slots) {
        slots->initSlots();
    }
    return slots;
}

} // namespace slotsfixture

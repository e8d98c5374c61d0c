/*
 * Holds one mission and turns its kind, target and live counter into the texts and percentage
 * shown to the player. The kind picks a name, the name builds the keys of the text table, and the
 * target is worked into the result. Title and description are built on first request and then
 * kept, so kind and target must be set before either is asked for. Progress and percentage are
 * computed anew on each call from the counter the controller keeps. A kind without a name gets
 * fixed placeholder texts and a counter of 0.
 */
#include "model/AchievementData.h"

#include "model/AchievementController.h"

#include "kit/MathUtil.h"
#include "kit/QXCoder.h"
#include "kit/QXLanguageHelper.h"
#include "kit/QXLocalizedString.h"

#include "engine/base/Numeric.h"

#include <string>

namespace {

const char* const kTextTable = "AchievementText";

// The middle of the kind's text keys ("Achievement<name>Title"); null for a kind without texts.
const char* textName(int type) {
    switch (type) {
    case kAchievementTypeSpin:
        return "LikeSpin";
    case kAchievementTypeLuckySpin:
        return "LuckSpin";
    case kAchievementTypeDoubleUp:
        return "DoubleUp";
    case kAchievementTypeFreeSpin:
        return "FreeSpin";
    case kAchievementTypeBonusGame:
        return "BonusGame";
    case kAchievementTypeUseBooster:
        return "UseBooster";
    case kAchievementTypeSingleWinning:
        return "SingleWin";
    case kAchievementTypeCoins:
        return "Rich";
    case kAchievementTypeLevel:
        return "Level";
    case kAchievementTypeBuyCoins:
        return "BuyCoins";
    default:
        return nullptr;
    }
}

// Joins the key from three pieces: "Rich" and "Title" look up "AchievementRichTitle". The name
// must not be null, so callers test textName first.
std::string text(const char* name, const char* part) {
    const std::string key = std::string("Achievement") + name + part;
    return qorvex::QXLocalizedString::sharedInstance()
        ->getLocalizedStringFromFile(key.c_str(), kTextTable)
        ->getString();
}

bool isChinese() {
    const qorvex::QXLanguageType language = qorvex::QXLanguageHelper::getCurrentLanguage();
    return language == qorvex::kQXLanguageSimplifiedChinese ||
           language == qorvex::kQXLanguageTraditionalChinese;
}

std::string shortNumber(long long value) {
    return MathUtil::getShortNumberStringWithDelimiter(value, 4, 7);
}

} // namespace

AchievementData* AchievementData::create() {
    AchievementData* data = new AchievementData();
    data->init();
    return engine::autoreleased(data);
}

bool AchievementData::init() {
    m_pRewardArray = engine::Array::create();
    return true;
}

AchievementData::~AchievementData() = default;

void AchievementData::encodeWithCoder(qorvex::QXCoder* coder) {
    if (!coder) {
        return;
    }
    coder->encodeIntForKey(m_nAchievementID, "AchievementID");
    coder->encodeIntForKey(m_nAchievementStatus, "AchievementStatus");
}

void AchievementData::initWithCoder(qorvex::QXCoder* coder) {
    if (!coder) {
        return;
    }
    // A missing status reads 0, which is none of the AchievementStatus values and replaces the
    // Locked (1) a new record starts with.
    m_nAchievementID = coder->decodeIntForKey("AchievementID", 0);
    m_nAchievementStatus = coder->decodeIntForKey("AchievementStatus", 0);
}

void AchievementData::setTitle(const char* title) {
    // A title set here fills the same field getTitle checks first, so it takes the place of the
    // generated one.
    if (title) {
        m_pTitle = engine::String::create(title);
    }
}

engine::String* AchievementData::getTitle() {
    // The kept text wins: a later change of target, kind or language does not show in it.
    if (m_pTitle) {
        return m_pTitle;
    }
    const char* name = textName(m_nAchievementType);
    if (!name) {
        m_pTitle = engine::String::create("None");
        return m_pTitle;
    }
    const std::string title = text(name, "Title");
    const std::string target = shortNumber(m_nTargetCount);
    // Chinese text runs straight into the number; other languages need the space.
    m_pTitle = engine::String::create(isChinese() ? title + target : title + " " + target);
    return m_pTitle;
}

engine::String* AchievementData::getDescription() {
    if (m_pDescription) {
        return m_pDescription;
    }
    const char* name = textName(m_nAchievementType);
    if (!name) {
        m_pDescription = engine::String::create("None");
        return m_pDescription;
    }
    const std::string first = text(name, "Description1");
    const std::string target = shortNumber(m_nTargetCount);
    const std::string second = text(name, "Description2");
    std::string description;
    if (isChinese()) {
        description = first + target + second;
    } else if (m_nAchievementType == kAchievementTypeLevel) {
        description = first + " " + target + second;
    } else {
        description = first + " " + target + " " + second;
    }
    m_pDescription = engine::String::create(description);
    return m_pDescription;
}

long long AchievementData::counterValue() const {
    // Tested first so that a kind without a counter does not reach the controller.
    if (!textName(m_nAchievementType)) {
        return 0;
    }
    // A record outside a controller's table has no owner set and is measured on the shared
    // controller.
    AchievementController* controller =
        m_pController ? m_pController : AchievementController::sharedController();
    return controller->getCounterValue(m_nAchievementType);
}

engine::String* AchievementData::getProgress() const {
    return engine::String::create(shortNumber(counterValue()) + "/" + shortNumber(m_nTargetCount));
}

int AchievementData::getPercentage() const {
    // The status decides before the counter does, so a finished mission shows 100 even if its
    // counter now reads below the target.
    if (m_nAchievementStatus == kAchievementStatusCompleted ||
        m_nAchievementStatus == kAchievementStatusClaimed) {
        return 100;
    }
    // Dividing as floats keeps the fraction: 1 of 3 gives 33.3 and returns 33. The result is not
    // capped, so 3 of 2 gives 150.
    const float share = static_cast<float>(counterValue()) / static_cast<float>(m_nTargetCount) * 100.0f;
    return engine::toInt(share);
}

engine::String* AchievementData::getUmengEventTitle() const {
    const char* name = textName(m_nAchievementType);
    const std::string label = name ? text(name, "Umeng") : std::string("Unkonw");
    // The target is written in full here, unlike in the title, so 5000000 stays "5000000" in the
    // event name.
    return engine::String::create(label + "_" + std::to_string(m_nTargetCount));
}

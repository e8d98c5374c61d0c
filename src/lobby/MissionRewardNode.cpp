/*
 * Builds a badge for one mission reward from a stretched background, an icon chosen by the reward
 * type and a count drawn with picture digits. All of it is laid out once in initWithRewardType, in
 * pixels of the 768x1280 art multiplied by a points-per-pixel factor. Type and count have no
 * setters, so another reward needs a new badge, which is how MissionsCell refills its rows.
 */
#include "lobby/MissionRewardNode.h"

#include "lobby/ArtBoard.h"

#include "ui/QXLabelSpriteFrame.h"

#include "model/GameUserDefine.h"

#include "kit/MathUtil.h"
#include "kit/QXLanguageHelper.h"
#include "kit/QXResolutionHelper.h"

#include "engine/runtime/Sprite.h"

#include <algorithm>

namespace {

// Points per art pixel of the 768x1280 art.
float artUnit() {
    return 1.0f / qorvex::QXResolutionHelper::getFitContentScale(qorvex::kQXResolution_768x1280);
}

// Only shrinks, and keeps the proportions: a node 100 high in a height of 40 is scaled by 0.4,
// while one 30 high is left as it is.
void fitHeight(engine::Node* node, float height) {
    const float own = node->getContentSize().height;
    if (own > height && own > 0) {
        node->setScale(height / own);
    }
}

// Every type without its own case gets the X10 picture, so the caller must first make sure that
// the type is a booster.
const char* boosterFrame(int rewardType) {
    switch (rewardType) {
    case kIAPProductTypeBoosterX2:
        return "MissionsAlert/reward_boosterX2.png";
    case kIAPProductTypeBoosterX3:
        return "MissionsAlert/reward_boosterX3.png";
    case kIAPProductTypeBoosterX5:
        return "MissionsAlert/reward_boosterX5.png";
    default:
        return "MissionsAlert/reward_boosterX10.png";
    }
}

} // namespace

MissionRewardNode* MissionRewardNode::createWithRewardType(int rewardType, int rewardCount) {
    auto* node = new MissionRewardNode();
    return engine::autoreleasedIf(node, node->initWithRewardType(rewardType, rewardCount));
}

bool MissionRewardNode::initWithRewardType(int rewardType, int rewardCount) {
    if (!Node::init()) {
        return false;
    }
    m_nRewardType = rewardType;
    m_nRewardCount = rewardCount;
    // Lets a fade run on the badge reach its icon and count as well; the flight started by
    // MissionsCell ends with such a fade.
    setCascadeOpacityEnabled(true);
    const float unit = artUnit();
    const engine::Size size(kArtWidth * unit, kArtHeight * unit);
    setContentSize(size);
    engine::Sprite* background = ArtBoard::frame("MissionsAlert/rewardBg.png");
    background->setAnchorPoint(engine::Point(0.0f, 0.0f));
    const engine::Size own = background->getContentSize();
    if (own.width > 0 && own.height > 0) {
        // Both sides are scaled on their own, so the background fills the 160 by 50 badge exactly
        // whatever its picture's proportions.
        background->setScale(size.width / own.width, size.height / own.height);
    }
    addChild(background, -1);

    const float middle = size.height / 2;
    // Left edge of the count in art pixels. Coins move it to 56 because their icon is centred at
    // 30, while the booster art is centred at 44.
    float countX = 76.0f;
    if (rewardType == kIAPProductTypeCoins) {
        engine::Sprite* icon = ArtBoard::frame("MissionsAlert/reward_coins.png");
        fitHeight(icon, size.height * 0.8f);
        icon->setPosition(30.0f * unit, middle);
        addChild(icon);
        countX = 56.0f;
        // Only coins get the shortened form; the other types show their count in full after an
        // "x".
        m_sCountText = MathUtil::getShortNumberStringWithDelimiter(rewardCount, 4, 7);
    } else if (rewardType >= kIAPProductTypeBoosterX2 && rewardType <= kIAPProductTypeBoosterX10) {
        engine::Sprite* icon = ArtBoard::frame(boosterFrame(rewardType));
        // The icon stands on art height 20 and the word hangs from 22. At most 0.5 and 0.4 of the
        // 50 pixel badge, they reach from 20 up to 45 and from 22 down to 2, so they overlap by
        // just 2 pixels.
        icon->setAnchorPoint(engine::Point(0.5f, 0.0f));
        fitHeight(icon, size.height * 0.5f);
        icon->setPosition(44.0f * unit, 20.0f * unit);
        addChild(icon);
        const int language = qorvex::QXLanguageHelper::getCurrentLanguage();
        const bool chinese = language == qorvex::kQXLanguageSimplifiedChinese ||
                             language == qorvex::kQXLanguageTraditionalChinese;
        engine::Sprite* word =
            ArtBoard::frame(chinese ? "MissionsAlert/booster-zh.png" : "MissionsAlert/booster-en.png");
        word->setAnchorPoint(engine::Point(0.5f, 1.0f));
        fitHeight(word, size.height * 0.4f);
        word->setPosition(44.0f * unit, 22.0f * unit);
        addChild(word);
        m_sCountText = "x" + std::to_string(rewardCount);
    } else {
        // Other types have no icon here and show the count alone on the background.
        m_sCountText = "x" + std::to_string(rewardCount);
    }
    if (QXLabelSpriteFrame* count =
            QXLabelSpriteFrame::create(m_sCountText.c_str(), "MissionsAlert/number/", nullptr)) {
        count->setAnchorPoint(engine::Point(0.0f, 0.5f));
        const qorvex::QXFitResolutionType fit =
            qorvex::QXResolutionHelper::sharedResolutionHelper()->getFitResolutionType();
        // The digits' offset depends on the fitted resolution; the negative values draw them
        // closer together.
        const float offset =
            fit == qorvex::kQXFitResolution_768x1024                                               ? -5.0f
            : (fit == qorvex::kQXFitResolution_320x480 || fit == qorvex::kQXFitResolution_320x568) ? -2.0f
                                                                                                   : -4.0f;
        count->setCharacterOffset(engine::Point(offset, 0.0f));
        fitHeight(count, size.height * 0.7f);
        // With the anchor on its left edge the number grows to the right, away from the icon.
        count->setPosition(countX * unit, middle);
        addChild(count, 1);
    }
    // A count label that could not be made leaves the badge without a number but still usable.
    return true;
}

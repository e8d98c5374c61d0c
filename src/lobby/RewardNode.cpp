/*
 * Composes a prize picture from sprites: a background that sets the node's size, a turning shine,
 * and on top either coins with an amount or a booster with its factor. The factory passes type and
 * count to initWithRewardType, which builds the whole picture once. A type outside both groups
 * still succeeds and shows just background and shine.
 */
#include "lobby/RewardNode.h"

#include "lobby/FeatureArt.h"

#include "model/GameUserDefine.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/runtime/Actions.h"

#include <string>

RewardNode* RewardNode::createWithRewardType(int type, int count) {
    auto* node = new RewardNode();
    return engine::autoreleasedIf(node, node->initWithRewardType(type, count));
}

bool RewardNode::initWithRewardType(int type, int count) {
    if (!Node::init()) {
        return false;
    }
    // Lets a fade run on this node reach the sprites and the label added below.
    setCascadeOpacityEnabled(true);
    engine::Sprite* background = FeatureArt::frameSprite("LuckySpinAlert/rewardBg.png");
    background->setAnchorPoint(engine::Point(0.0f, 0.0f));
    const engine::Size size = background->getContentSize();
    setContentSize(size);
    addChild(background);
    const engine::Point centre(size.width / 2, size.height / 2);
    engine::Sprite* shine = FeatureArt::frameSprite("LobbyLayer/shine.png");
    shine->setPosition(centre);
    shine->setScale(1.5f);
    shine->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 100.0f)));
    // The negative order draws the shine behind the background; it turns 100 degrees a second, a
    // full turn in 3.6 seconds.
    addChild(shine, -1);

    if (type == kIAPProductTypeCoins) {
        engine::Sprite* coins = FeatureArt::frameSprite("LuckySpinAlert/coins.png");
        coins->setPosition(centre.x, centre.y - FeatureArt::points(20.0f));
        addChild(coins);
        // Without a label the coins still show, but no child carries kCountLabelTag, so a lookup
        // by that tag must allow for null.
        if (QXLabelSpriteFrame* label = QXLabelSpriteFrame::create(std::to_string(count).c_str(),
                                                                   "LuckySpinAlert/RewardNumber/", nullptr)) {
            label->setAnchorPoint(engine::Point(0.5f, 0.0f));
            label->setCharacterOffset(FeatureArt::points(-10.0f, 0.0f));
            label->setPosition(centre);
            label->setTag(kCountLabelTag);
            addChild(label, 1);
        }
    } else if (type >= kIAPProductTypeBoosterX2 && type <= kIAPProductTypeBoosterX10) {
        // Indexed by the distance from kIAPProductTypeBoosterX2, so the four types must stay
        // consecutive and in this order: X5, two after X2, picks the third picture.
        static const char* const kBoosterTexts[] = {
            "LuckySpinAlert/boosterX2.png", "LuckySpinAlert/boosterX3.png", "LuckySpinAlert/boosterX5.png",
            "LuckySpinAlert/boosterX10.png"};
        engine::Sprite* booster = FeatureArt::frameSprite("LuckySpinAlert/booster.png");
        booster->setPosition(centre);
        addChild(booster);
        engine::Sprite* factor = FeatureArt::frameSprite(kBoosterTexts[type - kIAPProductTypeBoosterX2]);
        factor->setAnchorPoint(engine::Point(0.5f, 0.0f));
        factor->setPosition(centre.x, centre.y + booster->getContentSize().height / 2);
        addChild(factor, 1);
    }
    return true;
}

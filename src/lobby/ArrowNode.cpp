/*
 * Moves a tilted arrow with a text sprite on it through three stages: slide in, wave, slide out.
 * The sprite built by init carries the actions of all three, and the slide-in ends by calling
 * repeatAnimation itself. Both playInAnimation and playOutAnimation first stop what the sprite is
 * running, so their moves do not add to an earlier stage.
 */
#include "lobby/ArrowNode.h"

#include "lobby/FeatureArt.h"

#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"

namespace {

constexpr float kInArtX = 121.0f;

} // namespace

ArrowNode* ArrowNode::create() {
    auto* node = new ArrowNode();
    return engine::autoreleasedIf(node, node->init());
}

bool ArrowNode::init() {
    if (!Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    engine::Sprite* arrow = FeatureArt::frameSprite("DailySlots/icon_arrow.png");
    arrow->setAnchorPoint(engine::Point(0.0f, 0.5f));
    arrow->setCascadeOpacityEnabled(true);
    engine::Sprite* text = FeatureArt::frameSprite("DailySlots/str_spinit.png");
    text->setPosition(arrow->getContentSize().width / 2, arrow->getContentSize().height / 2);
    arrow->addChild(text);
    arrow->setPosition(engine::Director::shared().getWinSize().width, 0.0f);
    addChild(arrow);
    m_pArrow = arrow;
    // The whole node is turned, so the arrow's moves along x run on a slanted line.
    setRotation(-30.0f);
    return true;
}

void ArrowNode::playInAnimation() {
    if (m_bPlayed) {
        return;
    }
    m_bPlayed = true;
    const float x = FeatureArt::points(kInArtX);
    m_pArrow->stopAllActions();
    m_pArrow->setPosition(x, 0.0f);
    // Invisible through the 1.3 s delay; it then fades in while sliding from x to x / 2, and the
    // waving starts after 1.6 s.
    m_pArrow->setOpacity(0);
    m_pArrow->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.3f),
         engine::Spawn::create(
             {engine::FadeIn::create(0.3f),
              engine::EaseSineInOut::create(engine::MoveTo::create(0.3f, engine::Point(x / 2, 0.0f)))}),
         engine::CallFunc::create(this, engine::callSelector(&ArrowNode::repeatAnimation))}));
}

void ArrowNode::repeatAnimation() {
    m_bArrowIsIn = true;
    // The two moves cancel out, so the arrow does not drift: a 1 s rest plus two waves of 0.6 s
    // makes a 2.2 s cycle.
    engine::FiniteTimeAction* wave =
        engine::Sequence::create({engine::MoveBy::create(0.3f, engine::Point(50.0f, 0.0f)),
                                  engine::MoveBy::create(0.3f, engine::Point(-50.0f, 0.0f))});
    m_pArrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(1.0f), engine::Repeat::create(wave, 2)})));
}

void ArrowNode::playOutAnimation() {
    // Ends the endless wave, or a slide-in still under way, whose callback would otherwise start
    // the waving later.
    m_pArrow->stopAllActions();
    const float width = engine::Director::shared().getWinSize().width;
    m_pArrow->runAction(engine::Spawn::create(
        {engine::EaseBackInOut::create(engine::MoveBy::create(1.0f, engine::Point(width, 0.0f))),
         engine::FadeOut::create(0.3f)}));
}

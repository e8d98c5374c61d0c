/*
 * Assembles the face of a balance button from a Layout. The menu item first gets three transparent
 * state nodes that carry just the badge; plate, icon and label are then added to the item itself,
 * so they stay the same whichever state shows. The label lies one z step above plate and icon and
 * is returned, so that the caller can update the number later.
 */
#include "game/BalancePlate.h"

#include "game/HubArt.h"
#include "ui/AnimateLabel.h"
#include "ui/ShineAction.h"

#include "kit/NodeUtil.h"
#include "kit/QXResNumber.h"
#include "kit/QXResPoint.h"

#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Sprite.h"

namespace {

// ByFit lists its values as 9, 0, 4, while the point takes them in the order 0, 1, 4, 5, 9;
// designs 1 and 5 reuse the values of 0 and 4.
engine::Point byFit(const BalancePlate::ByFit& x, float y0, float y4, float y9) {
    return qorvex::QXResPoint::create(engine::Point(x.fit0, y0), engine::Point(x.fit0, y0),
                                      engine::Point(x.fit4, y4), engine::Point(x.fit4, y4),
                                      engine::Point(x.fit9, y9))
        ->getPoint();
}

// A transparent node of the plate's size with one state of the badge on it.
engine::Node* stateNode(const engine::Size& size, const BalancePlate::ByFit& badgeX, const char* badge,
                        const char* caption) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(size);
    engine::Sprite* button = hubart::frame(badge);
    addSprite(button, hubart::frame(caption), 0, engine::Point(0.5f, 0.5f));
    button->setPosition(byFit(badgeX, size.height / 2, size.height / 2, size.height / 2));
    node->addChild(button);
    return node;
}

void runGlow(engine::Sprite* glow) {
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
    // The pulse lasts 1 + 0.5 + 0.5 = 2 seconds, as long as one turn, so the two loops stay in
    // step.
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::Spawn::create({engine::ScaleTo::create(1.0f, 1.0f), engine::FadeTo::create(1.0f, 255)}),
        engine::DelayTime::create(0.5f),
        engine::Spawn::create({engine::ScaleTo::create(0.5f, 0.3f), engine::FadeTo::create(0.5f, 200)}),
    })));
}

void runShine(engine::Sprite* icon) {
    ShineAction* shine =
        ShineAction::create(1.0f, engine::Color4B(0, 0, 0, 0), engine::Color4B(255, 255, 255, 180),
                            engine::Color4B(0, 0, 0, 0), Vertex3F(0.3f, 0.5f, 0.7f));
    // The shine is optional: without it the icon stays plain and the build goes on.
    if (shine) {
        icon->runAction(engine::RepeatForever::create(
            engine::Sequence::create({shine, engine::DelayTime::create(1.0f)})));
    }
}

} // namespace

// Runs the item's own initWithNormalSprite, so a caller such as CoinsNode::init leaves that to
// this method. The plate's size becomes the size of each state node.
AnimateLabel* BalancePlate::build(engine::MenuItemSprite* item, const Layout& layout, double value) {
    engine::Sprite* plate = hubart::frame(layout.plate);
    const engine::Size size = plate->getContentSize();
    const float h = size.height;
    if (!item->initWithNormalSprite(
            stateNode(size, layout.badgeX, "Common/button_buy_1.png", "Common/buy_1.png"),
            stateNode(size, layout.badgeX, "Common/button_buy_2.png", "Common/buy_2.png"),
            stateNode(size, layout.badgeX, "Common/button_buy_3.png", "Common/buy_3.png"), nullptr,
            nullptr)) {
        return nullptr;
    }
    // With its lower left corner at the item's origin the plate covers the same area as the state
    // nodes, so the layout's x values count from the plate's left edge for badge, icon and label
    // alike.
    plate->setAnchorPoint(engine::Point(0, 0));
    plate->setPosition(0, 0);
    item->addChild(plate, -2);

    engine::Sprite* icon = hubart::frame(layout.icon);
    icon->setPosition(byFit(layout.iconX, h / 2, h / 2, h / 2));
    item->addChild(icon, -2);
    if (layout.glow) {
        qorvex::QXResPoint* at = qorvex::QXResPoint::create();
        at->setPoint(engine::Point(80, 97), qorvex::kQXResolution_1536x2048);
        at->setPoint(engine::Point(36, 40), qorvex::kQXResolution_640x960);
        at->setPoint(engine::Point(47, 57), qorvex::kQXResolution_768x1280);
        engine::Sprite* glow = hubart::frame("Common/coinShine.png");
        glow->setPosition(at->getPoint());
        // As a child of the icon the glow is placed in the icon's own coordinates, not in those of
        // the plate.
        icon->addChild(glow, -1);
        runGlow(glow);
    }
    runShine(icon);

    AnimateLabel* label = AnimateLabel::create("0", "Common/moneyNumber/", "Common/Common.pvr.ccz");
    if (!label) {
        // By now the item already has its badges, plate and icon; null tells the caller to give
        // the whole item up.
        return nullptr;
    }
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    label->setPosition(byFit(layout.labelX, h / 2, h / 2 - 1, h / 2));
    label->setLabelFormat(kLabelFormatWholeNumber);
    label->setCharacterOffset(qorvex::QXResPoint::create(engine::Point(-2, 0), engine::Point(-2, 0),
                                                         engine::Point(-3, 0), engine::Point(-3, 0),
                                                         engine::Point(-3, 0))
                                  ->getPoint());
    qorvex::QXResNumber* width = qorvex::QXResNumber::create();
    width->setNumber(layout.labelWidth.type10, qorvex::kQXResolution_1536x2048);
    width->setNumber(layout.labelWidth.type2, qorvex::kQXResolution_640x960);
    width->setNumber(layout.labelWidth.type7, qorvex::kQXResolution_768x1280);
    label->setPerfectWidth(width->floatValue());
    item->addChild(label, -1);
    // Comes last, once format, offset and width are set, and without animation, so the widget
    // opens on the balance itself instead of counting up from 0.
    label->updateLabelNumber(value, false);
    return label;
}

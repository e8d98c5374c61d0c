/*
 * Builds the button from two copies of one panel, for the normal and the selected state, and adds
 * the sparkle to the item itself, so its lap goes on whichever copy shows. The shines belong to
 * the copies and turn and pulse in each. Positions are picked for the current design when the item
 * is created and stay fixed afterwards.
 */
#include "game/DoubleUpMenuItem.h"

#include "game/HubArt.h"
#include "ui/ParticleUtil.h"

#include "kit/QXResPoint.h"
#include "kit/QXResSize.h"

#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionEase.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/Sprite.h"

#include <vector>

namespace {

// A point for the designs 0 (and 1), 4 (and 5) and 9.
engine::Point at(const engine::Point& p0, const engine::Point& p4, const engine::Point& p9) {
    return qorvex::QXResPoint::create(p0, p0, p4, p4, p9)->getPoint();
}

// The rows of kLap list the designs as 9, 0, 4, while at() takes them as 0, 4, 9; lapPoint does
// the reordering.
struct LapPoint {
    engine::Point fit9;
    engine::Point fit0;
    engine::Point fit4;
    // Seconds of the move to the next point.
    float seconds;
};

// Clockwise round the panel from its left edge.
const LapPoint kLap[] = {
    {{2.5f, 32.5f}, {2.5f, 20}, {3.125f, 26.25f}, 0.25f}, {{21.5f, 72}, {13.5f, 40}, {18.125f, 55}, 0.25f},
    {{52, 58}, {30, 33}, {43.125f, 46.25f}, 0.7f},        {{201, 58}, {112, 33}, {156.25f, 46.25f}, 0.25f},
    {{201, 16.5f}, {112, 10}, {156.25f, 13.75f}, 0.7f},   {{40, 16.5f}, {23, 10}, {31.25f, 13.75f}, 0.25f},
};

engine::Point lapPoint(const LapPoint& point) {
    return at(point.fit0, point.fit4, point.fit9);
}

void runShine(engine::Sprite* shine) {
    shine->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
    // The pulse takes 2 + 1 + 2 = 5 seconds against 2 for a turn, so the combined pattern repeats
    // every 10 seconds.
    shine->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::EaseSineIn::create(engine::ScaleTo::create(2.0f, 1.0f)),
        engine::DelayTime::create(1.0f),
        engine::EaseSineOut::create(engine::ScaleTo::create(2.0f, 0.5f)),
    })));
}

} // namespace

DoubleUpMenuItem* DoubleUpMenuItem::create() {
    DoubleUpMenuItem* item = new DoubleUpMenuItem();
    return engine::autoreleasedIf(item, item->init());
}

bool DoubleUpMenuItem::init() {
    // The panel is made twice because a node can have only one parent, so the two states cannot
    // share it.
    if (!initWithNormalSprite(createMenuItemNode(), createMenuItemNode(), nullptr, nullptr, nullptr)) {
        return false;
    }
    engine::ParticleSystem* sparkle = ParticleUtil::createWithParticleType(kParticleTypeParticle1);
    // The sparkle is decoration: without it the button is still complete and init succeeds.
    if (sparkle) {
        sparkle->setAnchorPoint(engine::Point(0.5f, 0.5f));
        // A small spark: the list's particles are sized for full-screen effects.
        sparkle->setScale(0.35f);
        // Starts on the first point because the first move already leads to the second.
        sparkle->setPosition(lapPoint(kLap[0]));
        addChild(sparkle, 1, kTagSparkle);
        std::vector<engine::FiniteTimeAction*> moves;
        const std::size_t count = sizeof(kLap) / sizeof(kLap[0]);
        for (std::size_t i = 0; i < count; ++i) {
            // Each move takes its time from its own row and its target from the next one. The
            // remainder closes the lap: from index 5 the target is (5 + 1) % 6 = 0. One lap takes
            // 0.25 + 0.25 + 0.7 + 0.25 + 0.7 + 0.25 = 2.4 seconds.
            moves.push_back(engine::MoveTo::create(kLap[i].seconds, lapPoint(kLap[(i + 1) % count])));
        }
        sparkle->runAction(engine::RepeatForever::create(engine::Sequence::create(moves)));
    }
    return true;
}

engine::Node* DoubleUpMenuItem::createMenuItemNode() {
    const engine::Size size =
        qorvex::QXResSize::create(engine::Size(114, 41), engine::Size(114, 41), engine::Size(159.375f, 57.5f),
                                  engine::Size(159.375f, 57.5f), engine::Size(204, 72))
            ->getSize();
    engine::Node* panel = engine::Node::create();
    panel->setContentSize(size);
    // Lets a fade of the panel reach the button, icon and shines on it.
    panel->setCascadeOpacityEnabled(true);

    engine::Sprite* button = hubart::frame("GameLayer/button_doubleUp.png");
    button->setAnchorPoint(engine::Point(1, 1));
    // Only the y of these points is used; x is the panel's right edge, from which the button hangs
    // by its top right corner.
    button->setPosition(size.width,
                        at(engine::Point(0, 35), engine::Point(0, 48.125f), engine::Point(0, 62)).y);
    panel->addChild(button);

    engine::Sprite* title = hubart::frame("GameLayer/title_doubleUp.png");
    title->setPosition(at(engine::Point(72, 22), engine::Point(102.5f, 28.75f), engine::Point(122, 37)));
    // The title belongs to the button, so its point counts from the button's corner and not the
    // panel's.
    button->addChild(title);

    engine::Sprite* icon = hubart::frame("GameLayer/icon_doubleUp.png");
    icon->setAnchorPoint(engine::Point(0, 1));
    icon->setPosition(0, size.height);
    panel->addChild(icon);

    const engine::Point shines[2] = {
        at(engine::Point(50, 33.5f), engine::Point(68.75f, 46.25f), engine::Point(96, 59)),
        at(engine::Point(112.5f, 22.5f), engine::Point(156.875f, 31.875f), engine::Point(200, 40)),
    };
    for (const engine::Point& point : shines) {
        engine::Sprite* shine = hubart::frame("GameLayer/shine.png");
        // Half size is also where each pulse ends, so the first round looks like the later ones.
        shine->setScale(0.5f);
        shine->setPosition(point);
        panel->addChild(shine);
        runShine(shine);
    }
    return panel;
}

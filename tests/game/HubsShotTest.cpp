// Pictures of both bars over an empty scene: idle, and during a free spin with a booster in
// use and the double-up button shown.
#include "HubsFixture.h"

#include "game/DoubleUpMenuItem.h"
#include "game/GameBottomHubLayer.h"
#include "game/GameTopHubLayer.h"
#include "game/SpinButton.h"
#include "model/GameUserDefine.h"

#include "engine/base/Integer.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemToggle.h"
#include "engine/runtime/NotificationCenter.h"

using hubstest::HubsTest;

namespace {

class HubsShotTest : public HubsTest {};

// The colour at (x, y) in points from the lower left of the 800 x 480 frame.
unsigned int pixel(const engine::Image* frame, float x, float y) {
    return frame->pixelAt(static_cast<int>(x), 479 - static_cast<int>(y));
}

} // namespace

TEST_F(HubsShotTest, BothBars) {
    m_user->setLevel(8);
    m_user->setNextLevelMaxExp(100);
    m_user->setCurrentLevelExp(60);
    m_user->setWinCount(25000);
    GameTopHubLayer* top = GameTopHubLayer::create();
    GameBottomHubLayer* bottom = GameBottomHubLayer::create();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    m_scene->addChild(top, 20);
    m_scene->addChild(bottom, 11);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    m_scene->addChild(menu, 24);
    DoubleUpMenuItem* doubleUp = DoubleUpMenuItem::create();
    ASSERT_NE(doubleUp, nullptr);
    doubleUp->setPosition(1134 / 1.6f, 174 / 1.6f);
    doubleUp->setVisible(false);
    menu->addChild(doubleUp);
    stepSeconds(1);
    shot("hubs_idle.png");

    // Something is drawn on both bars and on the spin button.
    const engine::Image* frame = engine::Renderer::shared().readPixels();
    ASSERT_NE(frame, nullptr);
    const engine::Point spin = bottom->getSpinMenuItem()->getFaceItem()->getPosition();
    EXPECT_NE(pixel(frame, spin.x, spin.y) & 0xffffff00u, 0u);
    EXPECT_NE(pixel(frame, 400, 470) & 0xffffff00u, 0u);

    m_user->freeSpin(12);
    bottom->updateWithStatus(3, true);
    top->updateWithStatus(3, true);
    engine::NotificationCenter::shared().postNotification(kNotificationUseBoosters,
                                                          engine::Integer::create(kBoostersTypeX5));
    doubleUp->setVisible(true);
    stepSeconds(1);
    shot("hubs_free_spin.png");
}

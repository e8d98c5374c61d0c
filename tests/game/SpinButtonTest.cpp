// The spin button and the bottom bar driven through the real touch dispatch: the faces of
// the stored state, what a tap hands the scene at each status, long press for auto spin,
// the buttons each status enables, and the booster badge.
#include "HubsFixture.h"

#include "game/GameBottomHubLayer.h"
#include "game/SpinButton.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"
#include "ui/AnimateLabel.h"
#include "ui/MenuItemSpriteExt.h"

#include "engine/base/Integer.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/MenuItemToggle.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/TouchDispatcher.h"

using hubstest::HubsTest;
using hubstest::Recorder;
using testsupport::InputDriver;

namespace {

// Fixture that puts a real bottom bar into the scene and replaces the scene's callbacks with
// recorders, so each test can touch the bar and read what the scene would have been told. addHub()
// has to come first: it sets the button and the spin recorder that the helpers read. Holds and
// taps on the other buttons go to one recorder that lasts the whole test, while the spin recorder
// is new with each bar.
class SpinButtonTest : public HubsTest {
protected:
    void SetUp() override {
        HubsTest::SetUp();
        m_recorder = engine::Ref<Recorder>::adopt(new Recorder());
    }
    // A bottom bar in the scene, every target wired to the recorder; the spin target also
    // notes the state and the face it sees.
    GameBottomHubLayer* addHub() {
        GameBottomHubLayer* hub = GameBottomHubLayer::create();
        EXPECT_NE(hub, nullptr);
        m_scene->addChild(hub);
        m_hub = hub;
        // Set before the callbacks are wired, because recorderForSpin() copies this pointer into
        // the object it creates.
        m_button = hub->getSpinMenuItem();
        m_button->setSpinButtonCallback(this->recorderForSpin(), engine::menuSelector(&SpinSeen::seen));
        m_button->setLongTouchCallback(m_recorder.get(), engine::menuSelector(&Recorder::held));
        // The buttons come from getters of different types, so each is cast to the common base to
        // share one list.
        for (engine::MenuItem* item : {static_cast<engine::MenuItem*>(hub->getAddBetMenuItem()),
                                       static_cast<engine::MenuItem*>(hub->getReduceBetMenuItem()),
                                       static_cast<engine::MenuItem*>(hub->getPayTableMenuItem()),
                                       static_cast<engine::MenuItem*>(hub->getMaxBetMenuItem())}) {
            item->setTarget(m_recorder.get(), engine::menuSelector(&Recorder::tapped));
        }
        step();
        return hub;
    }

    // What the spin target saw at each call.
    class SpinSeen : public engine::Object {
    public:
        void seen(engine::Object* sender) {
            (void)sender;
            m_states.push_back(m_button->getButtonState());
            m_faces.push_back(static_cast<int>(m_button->getFaceItem()->getSelectedIndex()));
        }
        SpinButton* m_button = nullptr;
        std::vector<int> m_states;
        std::vector<int> m_faces;
    };
    SpinSeen* recorderForSpin() {
        m_spin = engine::Ref<SpinSeen>::adopt(new SpinSeen());
        m_spin->m_button = m_button;
        return m_spin.get();
    }

    // Worked out from the face item at the time of the call; tests that hide the button take the
    // point beforehand.
    engine::Point spinPoint() const { return InputDriver::centreOf(m_button->getFaceItem()); }
    int face() const { return static_cast<int>(m_button->getFaceItem()->getSelectedIndex()); }
    // Counts from the last addHub(), as each bar brings a new spin recorder.
    size_t spinTaps() const { return m_spin->m_states.size(); }

    engine::Ref<Recorder> m_recorder;
    engine::Ref<SpinSeen> m_spin;
    GameBottomHubLayer* m_hub = nullptr;
    SpinButton* m_button = nullptr;
};

} // namespace

TEST_F(SpinButtonTest, EachStateShowsItsFace) {
    addHub();
    // The argument is added to the count, it does not replace it: 7 here and -2 further down leave
    // 5.
    m_user->freeSpin(7);
    struct Case {
        int state;
        int face;
    };
    // 7 is no state: the face stays as it was (the free face of 3), the value is stored.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {-1, 0}, {3, 3},
                          {4, 0}, {1, 1}, {5, 0}, {3, 3}, {7, 3}};
    for (const Case& c : cases) {
        m_button->updateSpinButtonState(c.state);
        EXPECT_EQ(m_button->getButtonState(), c.state) << c.state;
        EXPECT_EQ(face(), c.face) << c.state;
    }
    // The free face carries the count left, refreshed each time it is set.
    EXPECT_STREQ(m_button->getFreeSpinCountLabel()->getString(), "7");
    m_user->freeSpin(-2);
    m_button->updateSpinButtonState(SpinButton::kButtomStateFreeSpin);
    EXPECT_STREQ(m_button->getFreeSpinCountLabel()->getString(), "5");
}

// The toggle moves to the next face before its target runs: the scene must see the stored
// state, and the face must not drift when the scene keeps it.
TEST_F(SpinButtonTest, ATapHandsTheSceneTheStoredStateAndKeepsTheFace) {
    addHub();
    for (int state : {0, 1, 2, 3}) {
        if (state == SpinButton::kButtomStateFreeSpin) {
            m_user->freeSpin(4);
        }
        m_button->updateSpinButtonState(state);
        InputDriver::tapAt(spinPoint());
        // The states run 0, 1, 2, 3 and each is tapped once, so after state 2 there are three
        // taps.
        ASSERT_EQ(spinTaps(), static_cast<size_t>(state + 1));
        EXPECT_EQ(m_spin->m_states.back(), state);
        EXPECT_EQ(m_spin->m_faces.back(), state);
        EXPECT_EQ(face(), state);
    }
}

// updateWithStatus as the scene calls it, then a tap: the state the scene acts on and the
// buttons that are on.
TEST_F(SpinButtonTest, StatusDecidesTheFaceAndTheButtons) {
    // One row is a sequence of statuses with the player's auto and free spins set beforehand, then
    // the state expected at its end. The betting field stands for the add, reduce and max bet
    // buttons together.
    struct Case {
        const char* name;
        std::vector<int> statuses;
        bool autoOrFree;
        int freeSpins;
        bool autoSpin;
        int state;
        bool betting;
        bool payTable;
    };
    // Status 3 turns the betting and pay table buttons off and 4 leaves them off. Status 1 brings
    // the pay table back each time, but betting only when no auto or free spins are running.
    const Case cases[] = {
        {"idle", {1}, false, 0, false, SpinButton::kButtomStateSpin, true, true},
        {"spinning", {3}, false, 0, false, SpinButton::kButtomStateStop, false, false},
        {"spinning auto", {3}, true, 0, true, SpinButton::kButtomStateStopAutoSpin, false, false},
        {"spinning free", {3}, true, 6, false, SpinButton::kButtomStateFreeSpin, false, false},
        {"result", {3, 4}, false, 0, false, SpinButton::kButtomStateStop, false, false},
        {"result auto", {3, 4}, true, 0, true, SpinButton::kButtomStateStopAutoSpin, false, false},
        {"result free", {3, 4}, true, 2, false, SpinButton::kButtomStateFreeSpin, false, false},
        {"idle after a spin", {3, 4, 1}, false, 0, false, SpinButton::kButtomStateSpin, true, true},
        {"idle auto", {3, 4, 1}, true, 0, true, SpinButton::kButtomStateStopAutoSpin, false, true},
        {"idle free", {3, 4, 1}, true, 3, false, SpinButton::kButtomStateFreeSpin, false, true},
        {"status 2 changes nothing", {3, 2}, false, 0, false, SpinButton::kButtomStateStop, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the count left by the previous row. This relies on the count stopping at zero,
        // so that the next line leaves exactly the row's number.
        m_user->freeSpin(-1000000);
        m_user->freeSpin(c.freeSpins);
        m_user->autoSpin(c.autoSpin);
        GameBottomHubLayer* hub = addHub();
        for (int status : c.statuses) {
            hub->updateWithStatus(status, c.autoOrFree);
        }
        EXPECT_EQ(m_button->getButtonState(), c.state);
        // The four states used in the table have the same numbers as their faces, so one expected
        // value serves for both.
        EXPECT_EQ(face(), c.state);
        EXPECT_TRUE(m_button->isSpinButtonEnable());
        EXPECT_EQ(hub->getAddBetMenuItem()->isEnabled(), c.betting);
        EXPECT_EQ(hub->getReduceBetMenuItem()->isEnabled(), c.betting);
        EXPECT_EQ(hub->getMaxBetMenuItem()->isEnabled(), c.betting);
        EXPECT_EQ(hub->getPayTableMenuItem()->isEnabled(), c.payTable);

        InputDriver::tapAt(spinPoint());
        ASSERT_EQ(spinTaps(), 1u);
        EXPECT_EQ(m_spin->m_states[0], c.state);
        EXPECT_EQ(face(), c.state);
        // A disabled bet button hands nothing to the scene.
        InputDriver::tapNode(hub->getAddBetMenuItem());
        EXPECT_EQ(m_recorder->m_taps.size(), c.betting ? 1u : 0u);
        // This recorder is shared by all rows, unlike the spin recorder, so its taps are cleared
        // before the next bar.
        m_recorder->m_taps.clear();
        hub->removeFromParent();
    }
}

TEST_F(SpinButtonTest, TheBarShowsTheBetAndTheLastWin) {
    // Set before the bar exists, so that the label has to start at the stored win.
    m_user->setWinCount(1500);
    GameBottomHubLayer* hub = addHub();
    EXPECT_EQ(hub->getTotalBetLabel()->getCurrent(), static_cast<double>(m_user->getTotalBetCount()));
    EXPECT_EQ(hub->getWinLabel()->getCurrent(), 1500.0);
    m_user->setWinCount(4000);
    hub->updateWithStatus(4, false);
    // Status 4 makes the label count up to the new win, so the value is compared only after two
    // seconds.
    EXPECT_TRUE(hub->getWinLabel()->isCounting());
    stepSeconds(2);
    EXPECT_EQ(hub->getWinLabel()->getCurrent(), 4000.0);
    m_user->addBet();
    // With false the new bet is there at once; no frame is stepped before the check.
    hub->updateTotalBetLabel(false);
    EXPECT_EQ(hub->getTotalBetLabel()->getCurrent(), static_cast<double>(m_user->getTotalBetCount()));
}

TEST_F(SpinButtonTest, DisabledOrHiddenButtonsNeverAct) {
    GameBottomHubLayer* hub = addHub();
    const engine::Point spin = spinPoint();

    m_button->setEnabled(false);
    InputDriver::tapAt(spin);
    // 1.5 s is well past the hold time, so an enabled button would have reported a hold.
    InputDriver::longPress(spin, 1.5f);
    EXPECT_EQ(spinTaps(), 0u);
    EXPECT_TRUE(m_recorder->m_holds.empty());
    m_button->setEnabled(true);

    hub->setVisible(false);
    InputDriver::tapAt(spin);
    InputDriver::longPress(spin, 1.5f);
    InputDriver::tapNode(hub->getMaxBetMenuItem());
    EXPECT_EQ(spinTaps(), 0u);
    EXPECT_TRUE(m_recorder->m_holds.empty());
    EXPECT_TRUE(m_recorder->m_taps.empty());
    hub->setVisible(true);

    // Hidden or disabled while the finger is down: lifting it does nothing either.
    engine::TouchDispatcher* touches = director().getTouchDispatcher();
    // The touch begins on a button that can act, so it is the state at lifting or at the hold time
    // that has to be checked, not only the one at the start.
    touches->touchBegan(InputDriver::touchId, spin);
    m_button->setVisible(false);
    touches->touchEnded(InputDriver::touchId, spin);
    m_button->setVisible(true);
    touches->touchBegan(InputDriver::touchId, spin);
    // 0.5 s and 0.7 s make 1.2 s, past the hold time, but the button is disabled before that time
    // comes.
    stepSeconds(0.5f);
    m_button->setEnabled(false);
    stepSeconds(0.7f);
    touches->touchEnded(InputDriver::touchId, spin);
    EXPECT_EQ(spinTaps(), 0u);
    EXPECT_TRUE(m_recorder->m_holds.empty());

    m_button->setEnabled(true);
    // The interrupted touches must leave nothing behind: an ordinary tap works again.
    InputDriver::tapAt(spin);
    EXPECT_EQ(spinTaps(), 1u);
}

TEST_F(SpinButtonTest, HoldingTheSpinFaceStartsAutoSpin) {
    addHub();
    const engine::Point spin = spinPoint();
    engine::TouchDispatcher* touches = director().getTouchDispatcher();

    touches->touchBegan(InputDriver::touchId, spin);
    // The particle is created late, so after three frames there is none yet; it must be there 0.1
    // s later.
    step(3);
    EXPECT_EQ(m_button->peekParticleCohesion(), nullptr);
    stepSeconds(0.1f);
    ASSERT_NE(m_button->peekParticleCohesion(), nullptr);
    EXPECT_TRUE(m_button->peekParticleCohesion()->isActive());
    // The hold has now lasted 0.9 s and three frames without a report. The next 0.1 s brings it,
    // so the hold time lies within that step.
    stepSeconds(0.8f);
    EXPECT_TRUE(m_recorder->m_holds.empty());
    stepSeconds(0.1f);
    ASSERT_EQ(m_recorder->m_holds.size(), 1u);
    EXPECT_EQ(m_recorder->m_holds[0], m_button);
    EXPECT_FALSE(m_button->peekParticleCohesion()->isActive());
    // Holding on reports nothing more, and lifting the finger after a hold is not taken as a tap
    // as well.
    stepSeconds(0.5f);
    touches->touchEnded(InputDriver::touchId, spin);
    EXPECT_EQ(m_recorder->m_holds.size(), 1u);
    EXPECT_EQ(spinTaps(), 0u);

    // A shorter press is a tap: no auto spin, the gathering particle stops.
    InputDriver::longPress(spin, 0.5f);
    EXPECT_EQ(m_recorder->m_holds.size(), 1u);
    EXPECT_EQ(spinTaps(), 1u);
    EXPECT_FALSE(m_button->peekParticleCohesion()->isActive());

    // Lifted before the particle was due: it never starts.
    m_button->updateSpinButtonState(SpinButton::kButtomStateSpin);
    InputDriver::longPress(spin, 0.05f);
    // Waits past the moment the particle would have been due. The particle object exists from the
    // first hold, so the check is whether it is active, not whether it is null.
    stepSeconds(0.2f);
    EXPECT_FALSE(m_button->peekParticleCohesion()->isActive());
    EXPECT_EQ(spinTaps(), 2u);
}

TEST_F(SpinButtonTest, TheParticleGathersOnTheSpinFaceOnly) {
    addHub();
    m_button->updateSpinButtonState(SpinButton::kButtomStateStop);
    const engine::Point spin = spinPoint();
    engine::TouchDispatcher* touches = director().getTouchDispatcher();
    // Half a second is far longer than the particle's delay on the spin face, so a null pointer
    // here means it was never created.
    touches->touchBegan(InputDriver::touchId, spin);
    stepSeconds(0.5f);
    EXPECT_EQ(m_button->peekParticleCohesion(), nullptr);
    // A cancelled touch ends without a tap, so the spin target stays uncalled.
    touches->touchCancelled(InputDriver::touchId, spin);
    EXPECT_EQ(spinTaps(), 0u);
}

TEST_F(SpinButtonTest, TheBoosterBadgeFollowsTheLastBoosterInUse) {
    GameBottomHubLayer* hub = addHub();
    auto badge = [this]() {
        // Looked up anew at each call, because the badge may be replaced or removed by a
        // notification; null means there is no badge.
        return dynamic_cast<engine::Sprite*>(m_button->getChildByTag(SpinButton::kTagBoosterBadge));
    };
    auto post = [](engine::Object* object) {
        engine::NotificationCenter::shared().postNotification(kNotificationUseBoosters, object);
    };
    struct Case {
        int type;
        const char* frame;
    };
    // The order goes up and down, so a badge that kept the largest booster would fail at X3.
    const Case cases[] = {{kBoostersTypeX2, "GameLayer/booster_X2.png"},
                          {kBoostersTypeX10, "GameLayer/booster_X10.png"},
                          {kBoostersTypeX3, "GameLayer/booster_X3.png"},
                          {kBoostersTypeX5, "GameLayer/booster_X5.png"}};
    for (const Case& c : cases) {
        post(engine::Integer::create(c.type));
        ASSERT_NE(badge(), nullptr) << c.type;
        EXPECT_EQ(badge()->getSpriteFrameName(), c.frame);
        // The lookup by tag returns one child only, so the children are counted to show that the
        // old badge went when the new one came.
        size_t badges = 0;
        for (const auto& child : m_button->getChildren()) {
            badges += child->getTag() == SpinButton::kTagBoosterBadge ? 1 : 0;
        }
        EXPECT_EQ(badges, 1u) << c.type;
    }
    // Nothing, or something that is no number, leaves the badge as it is.
    post(nullptr);
    // A string that reads as a number is still not an Integer object, so the X5 badge stays.
    post(engine::String::create("2"));
    ASSERT_NE(badge(), nullptr);
    EXPECT_EQ(badge()->getSpriteFrameName(), "GameLayer/booster_X5.png");
    for (int none : {static_cast<int>(kBoostersTypeNone), 1, 6}) {
        // Each round first puts a badge up; otherwise the second and third value would find none
        // and prove nothing.
        post(engine::Integer::create(kBoostersTypeX2));
        post(engine::Integer::create(none));
        EXPECT_EQ(badge(), nullptr) << none;
    }
    // Off the scene the bar does not listen.
    engine::Ref<GameBottomHubLayer> keep(hub);
    hub->removeFromParent();
    // The loop above ended without a badge, so one appearing now could only come from a bar that
    // still listens.
    post(engine::Integer::create(kBoostersTypeX3));
    EXPECT_EQ(badge(), nullptr);
}

#pragma once

// The stage of the toolkit's tests: a 480 x 800 window (design fit 4) with a running scene,
// frames stepped by hand, and a board and a popup made the way the screens make theirs.
#include "ui/AlertBase.h"
#include "ui/LayerBoard.h"

#include "kit/QXResolutionHelper.h"

#include "support/InputDriver.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "engine/runtime/MenuItem.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/services/AudioEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

using testsupport::InputDriver;

// Calls heard by a delegate, a board's back key or a button, in order, as short texts.
using Log = std::vector<std::string>;

// A full-screen board with one 100 x 60 button at (240, 200) in its board menu.
class TestBoard : public LayerBoard {
public:
    static TestBoard* create(Log* log, const std::string& name = "board") {
        TestBoard* board = new TestBoard();
        board->m_pLog = log;
        board->m_sName = name;
        if (!board->init()) {
            board->release();
            return nullptr;
        }
        board->load();
        board->createView();
        return engine::autoreleased(board);
    }
    bool createView() override {
        LayerBoard::createView();
        m_pButton = engine::MenuItem::create(this, engine::menuSelector(&TestBoard::buttonAction));
        m_pButton->setContentSize(engine::Size(100, 60));
        m_pButton->setPosition(240, 200);
        getBoardMenu()->addChild(m_pButton);
        ++m_nCreateViews;
        return true;
    }
    void keyBackClicked() override { m_pLog->push_back(m_sName + ":back"); }
    void buttonAction(engine::Object*) { m_pLog->push_back(m_sName + ":button"); }
    void willChangeToAdUI() override { m_pLog->push_back(m_sName + ":adUI"); }
    void willChangeToNormalUI() override { m_pLog->push_back(m_sName + ":normalUI"); }

    engine::MenuItem* button() const { return m_pButton; }
    int m_nCreateViews = 0;

private:
    TestBoard() = default;
    Log* m_pLog = nullptr;
    std::string m_sName;
    engine::MenuItem* m_pButton = nullptr;
};

// A popup with a 300 x 200 picture, a 100 x 40 button in its board menu at (150, 40) and a
// second button in a menu of its own (as some popups have) at (150, 160).
class TestAlert : public AlertBase {
public:
    static constexpr float kWidth = 300;
    static constexpr float kHeight = 200;

    static TestAlert* create(Log* log, AlertAnimationType type = kAlertAnimationPop,
                             const std::string& name = "alert") {
        TestAlert* alert = new TestAlert();
        alert->m_pLog = log;
        alert->m_sName = name;
        alert->m_eType = type;
        engine::Node* picture = engine::Node::create();
        picture->setContentSize(engine::Size(kWidth, kHeight));
        picture->setName("picture");
        if (!alert->initWithBackgroundNode(picture)) {
            alert->release();
            return nullptr;
        }
        alert->load();
        alert->createView();
        return engine::autoreleased(alert);
    }
    bool createView() override {
        AlertBase::createView();
        setAnimationType(m_eType);
        m_pButton = engine::MenuItem::create(this, engine::menuSelector(&TestAlert::buttonAction));
        m_pButton->setContentSize(engine::Size(100, 40));
        m_pButton->setPosition(150, 40);
        getBoardMenu()->addChild(m_pButton);
        engine::Menu* own = engine::Menu::create();
        own->setTouchPriority(kMenuTouchPriority);
        own->setAnchorPoint(engine::Point(0, 0));
        own->setPosition(0, 0);
        own->setEnabled(false);
        m_pOwnMenu = own;
        m_pOwnButton = engine::MenuItem::create(this, engine::menuSelector(&TestAlert::ownButtonAction));
        m_pOwnButton->setContentSize(engine::Size(100, 40));
        m_pOwnButton->setPosition(150, 160);
        own->addChild(m_pOwnButton);
        addChild(own, 10);
        return true;
    }
    void showActionDone() override {
        AlertBase::showActionDone();
        m_pOwnMenu->setEnabled(true);
    }
    void unload() override { m_pLog->push_back(m_sName + ":unload"); }
    // Like the game's offers: the tap charges, then the popup goes.
    void buttonAction(engine::Object*) {
        m_pLog->push_back(m_sName + ":button");
        dismiss(true);
    }
    void ownButtonAction(engine::Object*) {
        m_pLog->push_back(m_sName + ":own");
        dismiss(true);
    }

    engine::MenuItem* button() const { return m_pButton; }
    engine::MenuItem* ownButton() const { return m_pOwnButton; }
    engine::Menu* ownMenu() const { return m_pOwnMenu; }

private:
    TestAlert() = default;
    Log* m_pLog = nullptr;
    std::string m_sName;
    AlertAnimationType m_eType = kAlertAnimationPop;
    engine::MenuItem* m_pButton = nullptr;
    engine::MenuItem* m_pOwnButton = nullptr;
    engine::Menu* m_pOwnMenu = nullptr;
};

// Writes every delegate call into the log, with the keypad state of a board when one is
// watched.
class LogDelegate : public AlertBaseDelegate {
public:
    explicit LogDelegate(Log* log, LayerBoard* watched = nullptr) : m_pLog(log), m_pWatched(watched) {}
    void alertWillShow(AlertBase*) override { note("willShow"); }
    void alertDidShow(AlertBase*) override { note("didShow"); }
    void alertWillDismiss(AlertBase*) override { note("willDismiss"); }
    void alertDidDismiss(AlertBase* alert) override {
        note(std::string("didDismiss") + (alert->getParent() ? " in tree" : ""));
    }

private:
    void note(const std::string& call) {
        m_pLog->push_back(m_pWatched ? call + (m_pWatched->isKeypadEnabled() ? " keypad=on" : " keypad=off")
                                     : call);
    }
    Log* m_pLog;
    LayerBoard* m_pWatched;
};

class UiStage : public testing::Test {
protected:
    void SetUp() override { start(qorvex::kQXResolution_480x800, 480, 800); }
    void TearDown() override {
        director().reset();
        engine::AutoreleasePool::shared().drain();
        engine::AudioEngine::shared().reset();
    }

    // A window of the design size for the screen resolution type, with a running scene.
    void start(qorvex::QXResolutionType type, float width, float height) {
        m_pView = engine::GLView::create();
        m_pView->setFrameSize(width, height);
        m_pView->setDesignResolutionSize(width, height, engine::ResolutionPolicy::ShowAll);
        director().setOpenGLView(m_pView);
        director().reset();
        qorvex::QXResolutionHelper::sharedResolutionHelper()->fitResolution(type);
        engine::AudioEngine::shared().reset();
        m_pScene = engine::Scene::create();
        director().runWithScene(m_pScene);
        director().stepFrame(InputDriver::kFrame);
    }

    static engine::Director& director() { return engine::Director::shared(); }
    static void stepFrames(int frames) { InputDriver::stepFrames(frames); }
    static void stepSeconds(float seconds) { InputDriver::stepSeconds(seconds); }
    // A board in the running scene with the back key.
    TestBoard* addBoard(const std::string& name = "board") {
        TestBoard* board = TestBoard::create(&m_log, name);
        m_pScene->addChild(board);
        board->setKeypadEnabled(true);
        return board;
    }
    // The log so far, emptied.
    Log takeLog() {
        Log log;
        log.swap(m_log);
        return log;
    }

    engine::Ref<engine::GLView> m_pView;
    engine::Ref<engine::Scene> m_pScene;
    Log m_log;
};

} // namespace uitest

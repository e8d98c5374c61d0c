/*
 * Drives the spin button, one toggle item with four faces inside a long-touch menu. The scene sets
 * a state through updateSpinButtonState, which picks the face; tapping never changes the state by
 * itself. Taps arrive in faceItemTapped and long touches in didLongTouch, and both pass to the
 * registered callbacks only while the item is enabled and visible. Holding the button in the spin
 * state also starts a particle effect, which the end of the touch stops.
 */
#include "game/SpinButton.h"

#include "game/HubArt.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "platform/QXGameCommon.h"
#include "ui/AnimateLabel.h"
#include "ui/ParticleUtil.h"

#include "kit/QXResolutionHelper.h"

#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionInstant.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/MenuItemToggle.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/Sprite.h"

#include <vector>

namespace {

// A button picture with its caption centred on it.
engine::Sprite* facePicture(const char* picture, const char* caption) {
    engine::Sprite* button = hubart::frame(picture);
    engine::Sprite* title = hubart::frame(caption);
    // The title is a child of the picture, so half the picture's size is its centre.
    title->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(title);
    return button;
}

engine::MenuItemSprite* face(const char* normal, const char* pressed, const char* caption) {
    // Each picture gets a caption sprite of its own, since a node can have only one parent.
    return engine::MenuItemSprite::create(facePicture(normal, caption), facePicture(pressed, caption));
}

} // namespace

SpinButton* SpinButton::create() {
    SpinButton* button = new SpinButton();
    return engine::autoreleasedIf(button, button->init());
}

bool SpinButton::init() {
    if (!engine::Node::init()) {
        return false;
    }
    m_pLongTouchMenu = LongTouchMenu::create();
    // A touch counts as long after one second; the particles start well before that, see
    // longTouchBegan.
    m_pLongTouchMenu->setLongTouchTime(1.0f);
    m_pLongTouchMenu->setDelegate(this);
    m_pLongTouchMenu->setPosition(0, 0);
    addChild(m_pLongTouchMenu);

    const bool russian = hubart::isRussian();
    engine::MenuItemSprite* free =
        face("GameLayer/btn_free_nor.png", "GameLayer/btn_free_dow.png", "GameLayer/str_freespin.png");
    const engine::Point caption = hubart::point(russian ? 188.0f : 195.0f, 64.0f);
    // The free-spin face needs room for the count, so the centred caption is moved aside on both
    // pictures. The caption is the first child, as facePicture adds nothing else.
    for (engine::Node* picture : {free->getNormalImage(), free->getSelectedImage()}) {
        if (!picture->getChildren().empty()) {
            picture->getChildren().front()->setPosition(caption);
        }
    }
    m_pFreeSpinCountLabel =
        AnimateLabel::create("9", "GameLayer/NumFreeSpin/", "GameLayer/GameLayer.pvr.ccz");
    m_pFreeSpinCountLabel->setLabelFormat(kLabelFormatWholeNumber);
    m_pFreeSpinCountLabel->setPerfectWidth(hubart::number(russian ? 78.0f : 100.0f));
    m_pFreeSpinCountLabel->setCharacterOffset(engine::Point(hubart::number(russian ? -7.0f : -10.0f), 0));
    m_pFreeSpinCountLabel->setPosition(hubart::point(russian ? 64.0f : 91.0f, 64.0f));
    // Added to the item and not to a picture, so one label serves both the normal and the pressed
    // look.
    free->addChild(m_pFreeSpinCountLabel, 1);

    // The order matters: m_uFace is used as an index into this list, so the face constants have to
    // match it.
    const std::vector<engine::MenuItem*> faces = {
        face("GameLayer/btn_spin_nor.png", "GameLayer/btn_spin_dow.png", "GameLayer/spin_1.png"),
        face("GameLayer/btn_stop_nor.png", "GameLayer/btn_stop_dow.png", "GameLayer/stop_1.png"),
        face("GameLayer/btn_stop_nor.png", "GameLayer/btn_stop_dow.png", "GameLayer/stopauto_1.png"),
        free,
    };
    m_pFaceItem =
        engine::MenuItemToggle::create(this, engine::menuSelector(&SpinButton::faceItemTapped), faces);
    const engine::Size window = engine::Director::shared().getWinSize();
    // Scales with the window width: 1280 gives 1123, and 960 gives 842.25.
    m_pFaceItem->setPosition(window.width * 1123.0f / 1280.0f, hubart::number(69.0f));
    m_pLongTouchMenu->addChild(m_pFaceItem);
    // Comes last, as it needs the toggle to select the first face.
    updateSpinButtonState(kButtomStateSpin);
    return true;
}

void SpinButton::updateSpinButtonState(int state) {
    const ButtomState previous = m_eButtonState;
    // Remembers whether the state being left had called the idle timer with true; only then do the
    // plain states call it with false.
    const bool wasAwake = previous == kButtomStateStopAutoSpin || previous == kButtomStateFreeSpin;
    switch (state) {
    case kButtomStateNone:
    case kButtomStateSpin:
    case kButtomStateSpinAgain:
    case kButtomStateStop:
        m_uFace = state == kButtomStateStop ? kFaceStop : kFaceSpin;
        if (wasAwake) {
            qorvex::QXGameCommon::appliationIdelTimer(false);
        }
        break;
    case kButtomStateStopAutoSpin:
        m_uFace = kFaceStopAutoSpin;
        qorvex::QXGameCommon::appliationIdelTimer(true);
        break;
    case kButtomStateFreeSpin: {
        m_uFace = kFaceFreeSpin;
        GameUser* user = DataSource::sharedDataSource()->getGameUser();
        if (m_pFreeSpinCountLabel && user) {
            // The count is read only here, so a change in the user's free spins shows once this
            // state is set again, even if it is already the current one.
            m_pFreeSpinCountLabel->updateLabelNumber(user->getFreeSpinCount(), false);
        }
        qorvex::QXGameCommon::appliationIdelTimer(true);
        break;
    }
    // Shows the spin face like the states above, but leaves the idle timer as it is.
    case kButtomStateSpinKeepTimer:
        m_uFace = kFaceSpin;
        break;
    // An unknown value keeps the current face, yet it is still stored as the state below.
    default:
        break;
    }
    if (m_pFaceItem) {
        m_pFaceItem->setSelectedIndex(m_uFace);
    }
    m_eButtonState = static_cast<ButtomState>(state);
}

// The target is kept as given and used at each tap; a null target or selector makes taps do
// nothing.
void SpinButton::setSpinButtonCallback(engine::Object* target, engine::MenuSelector selector) {
    m_pTapTarget = target;
    m_tapSelector = selector;
}

void SpinButton::setLongTouchCallback(engine::Object* target, engine::MenuSelector callback) {
    m_pLongTouchTarget = target;
    m_longTouchCallback = callback;
}

void SpinButton::setSpinButtonEnble(bool enabled) {
    if (m_pFaceItem) {
        m_pFaceItem->setEnabled(enabled);
    }
}

// Also false while there is no face item, so callers need no check of their own.
bool SpinButton::isSpinButtonEnable() const {
    return m_pFaceItem && m_pFaceItem->isEnabled();
}

void SpinButton::setSpinButtonPositionX(float x) {
    if (m_pFaceItem) {
        m_pFaceItem->setPositionX(x);
    }
}

float SpinButton::getSpinButtonPositionX() const {
    return m_pFaceItem ? m_pFaceItem->getPositionX() : 0.0f;
}

engine::ParticleSystem* SpinButton::getParticleCohesion() {
    // Created on first use and kept for later touches. It needs the face item for its position, so
    // before init the result is null.
    if (!m_pParticleCohesion && m_pFaceItem) {
        engine::ParticleSystem* particle = ParticleUtil::createWithParticleType(kParticleTypeCohesion);
        if (particle) {
            particle->setScale(qorvex::QXResolutionHelper::getBackgroundContentScale() * 0.625f);
            particle->setPosition(m_pFaceItem->getPosition());
            addChild(particle);
            // Stopped at once, so that fetching the system shows nothing until showEffect resets
            // it.
            particle->stopSystem();
            m_pParticleCohesion = particle;
        }
    }
    return m_pParticleCohesion;
}

void SpinButton::showEffect() {
    // Checked when the delay has run out, not at the touch, so a state change in between
    // suppresses the effect.
    if (m_eButtonState != kButtomStateSpin) {
        return;
    }
    if (engine::ParticleSystem* particle = getParticleCohesion()) {
        particle->resetSystem();
    }
}

bool SpinButton::didLongTouch(engine::MenuItem* item) {
    if (!item || item != m_pFaceItem) {
        return false;
    }
    // Read before the callback, which may disable or hide the button; the result describes the
    // moment of the touch. It is true for a live button even when no callback is set.
    const bool live = isFaceItemLive();
    if (live && m_pLongTouchTarget && m_longTouchCallback) {
        // Keeps the button alive in case the callback removes it from the scene.
        engine::Ref<SpinButton> keep(this);
        (m_pLongTouchTarget->*m_longTouchCallback)(this);
    }
    return live;
}

void SpinButton::longTouchBegan(engine::MenuItem* item) {
    if (!item || item != m_pFaceItem) {
        return;
    }
    stopAllActions();
    // The short delay keeps the effect from flashing on a quick tap: a touch that ends within 0.1
    // s cancels it through longTouchEnd.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f),
         engine::CallFunc::create(this, engine::callSelector(&SpinButton::showEffect))}));
}

void SpinButton::longTouchEnd(engine::MenuItem* item) {
    // Done for every item, so a delayed showEffect cannot fire after the touch is over. It stops
    // any other action run on this node too.
    stopAllActions();
    if (item && item == m_pFaceItem) {
        stopCohesion();
    }
}

void SpinButton::longTouchCancelled(engine::MenuItem* item) {
    longTouchEnd(item);
}

void SpinButton::faceItemTapped(engine::Object* sender) {
    // The toggle has moved on by itself; the face stays the one of the stored state until
    // the scene sets another.
    if (m_pFaceItem) {
        m_pFaceItem->setSelectedIndex(m_uFace);
    }
    // Comes after the face is put back, so a refused tap does not leave the wrong face showing.
    if (!isFaceItemLive() || !m_pTapTarget || !m_tapSelector) {
        return;
    }
    // The callback may release the button, so it is held until the call returns.
    engine::Ref<SpinButton> keep(this);
    (m_pTapTarget->*m_tapSelector)(sender);
}

// Enabled is not enough: the menu must be enabled too, and a single hidden ancestor, up to the
// root, makes the button dead.
bool SpinButton::isFaceItemLive() const {
    if (!isSpinButtonEnable() || !m_pLongTouchMenu->isEnabled()) {
        return false;
    }
    for (const engine::Node* node = m_pFaceItem; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

void SpinButton::stopCohesion() {
    // Uses the member and not getParticleCohesion, which would create a system just to stop it.
    if (m_pParticleCohesion) {
        m_pParticleCohesion->stopSystem();
    }
}

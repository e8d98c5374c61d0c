#pragma once

#include "ui/LongTouchMenu.h"

#include "engine/base/Ref.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Selectors.h"

namespace engine {
class MenuItemToggle;
class ParticleSystem;
} // namespace engine

class AnimateLabel;

// The machine scene's spin button: one toggle item with four faces (spin, stop, stop auto
// spin, free spin with the count left) in a long-touch menu, so that a press held for 1 s
// reports auto spin.
//
// Wiring: the scene hands in its tap target with setSpinButtonCallback (called with the face
// item as sender) and its long-press target with setLongTouchCallback (called with this
// button as sender). A tap reaches the scene only while the button is enabled and shown;
// before it does, the face of the stored state is shown again, so the scene decides by
// getButtonState() and never by the toggle's index (which the tap moves on).
class SpinButton : public engine::Node, public LongTouchMenuDelegate {
public:
    // The face the button is meant to show.
    enum ButtomState : int {
        kButtomStateNone = -1,
        kButtomStateSpin = 0,
        kButtomStateStop = 1,
        kButtomStateStopAutoSpin = 2,
        kButtomStateFreeSpin = 3,
        // Spin face without touching the screen's idle timer.
        kButtomStateSpinKeepTimer = 4,
        kButtomStateSpinAgain = 5,
    };
    // Faces of the toggle item.
    enum FaceIndex : unsigned int { kFaceSpin = 0, kFaceStop = 1, kFaceStopAutoSpin = 2, kFaceFreeSpin = 3 };
    // The booster badge on the button.
    static constexpr int kTagBoosterBadge = 999;

    static SpinButton* create();
    bool init() override;

    // Stores the state and shows its face (-1, 0, 4 and 5 the spin face, other values keep
    // the face). The stop-auto and free faces keep the screen awake; -1, 0, 1 and 5 let it
    // sleep again after them; 4 leaves the idle timer alone.
    void updateSpinButtonState(int state);
    virtual ButtomState getButtonState() const { return m_eButtonState; }

    void setSpinButtonCallback(engine::Object* target, engine::MenuSelector selector);
    void setLongTouchCallback(engine::Object* target, engine::MenuSelector callback);

    void setSpinButtonEnble(bool enabled);
    void setEnabled(bool enabled) { setSpinButtonEnble(enabled); }
    // False without a face item.
    bool isSpinButtonEnable() const;

    void setSpinButtonPositionX(float x);
    float getSpinButtonPositionX() const;

    // The "cohesion" particle on the face item, made on first use with its emission stopped.
    engine::ParticleSystem* getParticleCohesion();
    // Restarts the cohesion particle on the spin face.
    void showEffect();

    bool didLongTouch(engine::MenuItem* item) override;
    void longTouchBegan(engine::MenuItem* item) override;
    void longTouchEnd(engine::MenuItem* item) override;
    void longTouchCancelled(engine::MenuItem* item) override;

    LongTouchMenu* getLongTouchMenu() const { return m_pLongTouchMenu; }
    engine::MenuItemToggle* getFaceItem() const { return m_pFaceItem; }
    AnimateLabel* getFreeSpinCountLabel() const { return m_pFreeSpinCountLabel; }
    // The cohesion particle when it was made; null before.
    engine::ParticleSystem* peekParticleCohesion() const { return m_pParticleCohesion; }

protected:
    SpinButton() = default;

private:
    void faceItemTapped(engine::Object* sender);
    // Enabled, and it and every ancestor shown.
    bool isFaceItemLive() const;
    void stopCohesion();

    ButtomState m_eButtonState = kButtomStateNone;
    // The face of the stored state.
    unsigned int m_uFace = kFaceSpin;
    LongTouchMenu* m_pLongTouchMenu = nullptr;
    AnimateLabel* m_pFreeSpinCountLabel = nullptr;
    engine::ParticleSystem* m_pParticleCohesion = nullptr;
    engine::MenuItemToggle* m_pFaceItem = nullptr;
    engine::Object* m_pTapTarget = nullptr;
    engine::MenuSelector m_tapSelector = nullptr;
    engine::Object* m_pLongTouchTarget = nullptr;
    engine::MenuSelector m_longTouchCallback = nullptr;
};

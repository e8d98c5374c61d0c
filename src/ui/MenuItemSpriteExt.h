#pragma once

#include "engine/runtime/MenuItemSprite.h"

// A sprite button that zooms while pressed, and can run two loops that draw the eye: an
// idle bounce (a slow squash and stretch after a pause) and a remind wobble every 2 s. A
// press suspends both loops; the end of the press restarts each that is on. A loop that is
// already running is never started a second time.
class MenuItemSpriteExt : public engine::MenuItemSprite {
public:
    static constexpr int kTagBounceAction = 6789;
    static constexpr int kTagRemindAction = 6790;
    static constexpr int kTagZoomAction = 6791;

    static MenuItemSpriteExt* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                     engine::Object* target, engine::MenuSelector selector);
    static MenuItemSpriteExt* create(engine::Node* normal, engine::Node* selected,
                                     engine::Node* disabled = nullptr);
    static MenuItemSpriteExt* create(engine::Node* normal, engine::Node* selected, engine::Object* target,
                                     engine::MenuSelector selector);
    // Frame names of the sprite-frame cache; a null name gives no image.
    static MenuItemSpriteExt* create(const char* normal, const char* selected, const char* disabled,
                                     engine::Object* target, engine::MenuSelector selector);
    static MenuItemSpriteExt* create(const char* normal, const char* selected, const char* disabled);
    static MenuItemSpriteExt* create(const char* normal, const char* selected, engine::Object* target,
                                     engine::MenuSelector selector);
    // Only a normal image, with colour and opacity cascading to the title laid on its centre.
    static MenuItemSpriteExt* createWithTitle(engine::Node* normal, engine::Node* title,
                                              engine::Object* target, engine::MenuSelector selector);
    static MenuItemSpriteExt* createWithTitle(const char* normal, const char* title, engine::Object* target,
                                              engine::MenuSelector selector);
    // One overlay on the item's centre.
    static MenuItemSpriteExt* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                     engine::Node* overlay, engine::Object* target,
                                     engine::MenuSelector selector);
    // An overlay on the centre of each image.
    static MenuItemSpriteExt* create(engine::Node* normal, engine::Node* normalOverlay,
                                     engine::Node* selected, engine::Node* selectedOverlay,
                                     engine::Node* disabled, engine::Node* disabledOverlay,
                                     engine::Object* target, engine::MenuSelector selector);

    void selected() override;
    void unselected() override;

    // The scale while pressed is 1 + the offset (-0.1 by default).
    virtual float getSelectedScaleOffset() const { return m_fSelectedScaleOffset; }
    virtual void setSelectedScaleOffset(float offset) { m_fSelectedScaleOffset = offset; }
    virtual bool getRepeatBonuceAction() const { return m_bRepeatBonuceAction; }
    // On starts the bounce loop at once; off lets the running turn end.
    virtual void setRepeatBonuceAction(bool on);
    virtual bool getRepeatRemindAction() const { return m_bRepeatRemindAction; }
    // A change stops the wobble and resets the scale to 1; on starts it again.
    virtual void setRepeatRemindAction(bool on);
    // The pause before each bounce; negative: a random pause of 0.4 to 0.8 s each turn.
    virtual float getBonuceActionDelay() const { return m_fBonuceActionDelay; }
    virtual void setBonuceActionDelay(float seconds) { m_fBonuceActionDelay = seconds; }
    virtual bool getZoomActionEnable() const { return m_bZoomActionEnable; }
    virtual void setZoomActionEnable(bool on) { m_bZoomActionEnable = on; }

protected:
    MenuItemSpriteExt() = default;

private:
    static MenuItemSpriteExt* make(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                   engine::Object* target, engine::MenuSelector selector);
    void startBounceLoop();
    void startRemindLoop();
    void runBounceTurn();
    void runRemindTurn();

    float m_fSelectedScaleOffset = -0.1f;
    bool m_bRepeatBonuceAction = false;
    bool m_bRepeatRemindAction = false;
    float m_fBonuceActionDelay = -1.0f;
    bool m_bZoomActionEnable = true;
};

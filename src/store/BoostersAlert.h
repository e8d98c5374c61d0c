#pragma once

#include "ui/AlertBase.h"

#include <string>

class BoostersToggleMenuItem;
class QXLabelSpriteFrame;
class RadioMenu;

namespace engine {
class MenuItem;
class Sprite;
} // namespace engine

// The slot screen's booster chooser: one card per booster (X2, X3, X5, X10) with the number
// owned, a use / cancel switch under each (a buy button instead when none are owned), and a
// way into the store's booster tab. At most one booster is in use; the choice is the
// player's (GameUser::setUseBoostersType) and is announced with "kNotificationUseBoosters".
class BoostersAlert : public AlertBase {
public:
    static BoostersAlert* create();

    bool initWithBackgroundNode(engine::Node* picture) override;
    void load() override;
    void unload() override;
    bool createView() override;
    void onEnter() override;
    void onExit() override;

    void closeMenuItemAction(engine::Object* sender);
    void addBoostersMenuItemAction(engine::Object* sender);
    void boostersMenuItemAction(engine::Object* sender);
    void useMenuItemAction(engine::Object* sender);
    void buyMenuItemAction(engine::Object* sender);
    // The card of the type (2..5) in the information strip; 0 changes nothing.
    void updateBoostersInfo(int boostersType);
    void notificationUpdateBoosters(engine::Object* object);
    engine::MenuItem* createBuyMenuItem();

    int getBoosterInUse() const { return m_nBoosterInUse; }
    RadioMenu* getCardsMenu() const { return m_pCards; }
    engine::Sprite* getArrow() const { return m_pArrow; }
    engine::Sprite* getBoosterPicture() const { return m_pBoosterPicture; }
    // By booster type 2..5; null for another type (the buy button also when none was made).
    BoostersToggleMenuItem* getSwitch(int boostersType) const;
    engine::MenuItem* getBuyButton(int boostersType) const;
    QXLabelSpriteFrame* getCountLabel(int boostersType) const;
    // The frame of the booster picture in the information strip.
    const std::string& getBoosterFrameName() const { return m_pBoosterFrameName; }
    // The x of the centre of a booster's card in the alert.
    float cardCentreX(int boostersType) const;

    static constexpr int kAddButtonTag = 100;

protected:
    BoostersAlert() = default;

private:
    void openStore(int boostersType);
    // The card becomes current and is shown in the information strip.
    void focusCard(int boostersType);

    QXLabelSpriteFrame* m_pCountLabels[4] = {nullptr, nullptr, nullptr, nullptr};
    engine::Sprite* m_pBoosterPicture = nullptr;
    engine::Sprite* m_pArrow = nullptr;
    RadioMenu* m_pCards = nullptr;
    BoostersToggleMenuItem* m_pSwitches[4] = {nullptr, nullptr, nullptr, nullptr};
    engine::MenuItem* m_pBuyButtons[4] = {nullptr, nullptr, nullptr, nullptr};
    int m_nBoosterInUse = 0;
    std::string m_pBoosterFrameName = "BoostersAlert/X2.png";
};

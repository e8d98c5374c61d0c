#pragma once

#include "ui/AlertBase.h"

#include "engine/base/Ref.h"

class IAPProduct;
class RadioMenu;

namespace engine {
class MenuItem;
class Sprite;
} // namespace engine

// The tab a store opens on; any other value opens it with no tab selected.
enum StoreAlertTabType : int {
    kStoreAlertTabTypeCoins = 1,
    kStoreAlertTabTypeBoosters = 2,
    kStoreAlertTabTypeGems = 3,
};

// Where the store was opened, for analytics.
enum ShowStoreSource : int {
    kShowStoreSourceLobby = 0,
    kShowStoreSourceGame = 1,
    kShowStoreSourceLuckySpin = 2,
    kShowStoreSourceBoosters = 3,
    kShowStoreSourceLobbyGems = 4,
    kShowStoreSourceDouble = 5,
    kShowStoreSourceOutOfGemsDouble = 6,
    kShowStoreSourceOutOfGemsUnlock = 7,
    kShowStoreSourceOutOfGemsCleanCD = 8,
};

// The store: coin, gem and booster packs on three tabs, each bought through the billing
// service. It never credits anything itself: the model credits a completed purchase and posts
// "kNotificationDidPurchaseProduct"; the store only reports the payment. It stays open after
// a purchase.
//
//     StoreAlert* store = StoreAlert::create(kStoreAlertTabTypeCoins, kShowStoreSourceGame);
//     store->setLastKeypadDelegate(board);
//     store->showInNode(board, true);
class StoreAlert : public AlertBase {
public:
    // Null when the view cannot be built.
    static StoreAlert* create(int tab, int source);

    using AlertBase::initWithBackgroundNode;
    bool initWithBackgroundNode(engine::Node* picture, int tab, int source);
    void load() override;
    void unload() override;
    bool createView() override;
    void onEnter() override;
    void onExit() override;

    // Builds a tab's content on its first showing; later only shows and hides.
    void switchTab(int tab);
    void coinsTabMenuItemAction(engine::Object* sender);
    void boostersTabMenuItemAction(engine::Object* sender);
    void gemsTabMenuItemAction(engine::Object* sender);
    // The pack grid of a booster type (2..5) on the boosters tab.
    void switchBoostersTab(int boostersType);
    void boostersSubTabMenuItemAction(engine::Object* sender);

    // A pack tapped: handed to the billing service.
    void coinsMenuItemAction(engine::Object* sender);
    void gemsMenuItemAction(engine::Object* sender);
    void boosterMenuItemAction(engine::Object* sender);
    void closeMenuItemAction(engine::Object* sender);

    // The analytics text of the source; empty outside 0..8.
    std::string getEventIDSuffix() const;
    void eventShowStore();
    void eventClidkProduct(IAPProduct* product);
    void eventPaySuccess(IAPProduct* product);
    void notificationDidPurchaseProduct(engine::Object* sender);

    virtual int getShowStoreSource() const { return m_nSource; }
    int getCurrentTab() const { return m_nCurrentTab; }
    int getCurrentBoostersType() const { return m_nCurrentBoostersType; }
    engine::Node* getCoinsNode() const { return m_pCoinsNode; }
    engine::Node* getBoostersNode() const { return m_pBoostersNode; }
    engine::Node* getGemsNode() const { return m_pGemsNode; }
    // The pack grid of a booster type 2..5; null before its first showing.
    engine::Node* getBoosterPackNode(int boostersType) const;
    RadioMenu* getTabMenu() const { return m_pTabMenu; }
    RadioMenu* getBoostersSubTabMenu() const { return m_pBoostersSubTabMenu; }
    engine::Sprite* getArrow() const { return m_pArrow; }

    static constexpr int kStoreTouchPriority = -148;
    static constexpr int kStoreMenuTouchPriority = -149;
    static constexpr int kCellCount = 6;
    static constexpr int kBoosterCellCount = 4;

protected:
    StoreAlert() = default;

private:
    engine::MenuItem* createTabMenuItem(const char* icon, const char* titleKey,
                                        engine::MenuSelector selector);
    void createCoinsNode();
    void createGemsNode();
    void createBoostersNode();
    engine::Node* createProductsNode(bool coins);
    engine::Node* createBoostersSubNode(int boostersType);
    void showOnly(engine::Node* node);
    float subTabY(int boostersType) const;
    float artUnit() const;
    // Hands the product to the billing service; nothing for null.
    void purchase(IAPProduct* product);

    int m_nSource = 0;
    int m_nCurrentTab = 0;
    engine::Node* m_pCoinsNode = nullptr;
    engine::Node* m_pBoostersNode = nullptr;
    engine::Node* m_pGemsNode = nullptr;
    RadioMenu* m_pTabMenu = nullptr;
    engine::MenuItem* m_pCoinsTab = nullptr;
    engine::MenuItem* m_pBoostersTab = nullptr;
    engine::MenuItem* m_pGemsTab = nullptr;
    engine::Sprite* m_pArrow = nullptr;
    int m_nCurrentBoostersType = 0;
    RadioMenu* m_pBoostersSubTabMenu = nullptr;
    engine::Node* m_pBoosterPackNodes[4] = {nullptr, nullptr, nullptr, nullptr};
};

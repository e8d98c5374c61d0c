#pragma once

#include "lobby/SlotsTableView.h"

#include "ui/AlertBaseDelegate.h"
#include "ui/LayerBoard.h"

#include "model/GameUserDefine.h"

#include "engine/base/Ref.h"

namespace engine {
class Scene;
} // namespace engine

class AlertBase;
class CoinsNode;
class FirstPurchaseMenuItem;
class LevelNode;
class MiniSlotsNode;
class MissionsMenuItem;
class NoTouchLayer;
class RankingsMenuItem;
class VideoBonusMenuItem;

// Why the lobby is shown; idle once its entering transition has used the value.
enum LobbyFromWhere : int {
    kLobbyFromWhereIdle = 0,
    kLobbyFromWhereSplash = 1,
    kLobbyFromWhereSlots = 2,
    kLobbyFromWhereDailySlots = 3,
};

// The hub scene: the machine carousel under the top bar, the missions and rankings buttons,
// the video-bonus button and the mini slots. A tap on the middle tile enters its machine,
// opens the unlock popup of a locked one, the rate page or the daily wheel; a side tile
// scrolls one cell toward the middle. After the splash it opens the daily wheel by itself
// once the bonus is due; it counts the plays for the rate prompt; it pays a video bonus when
// a rewarded video ends with no popup open to collect it; the back key saves and quits.
class LobbyLayer : public LayerBoard,
                   public SlotsTableViewDataSource,
                   public SlotsTableViewDelegate,
                   public AlertBaseDelegate {
public:
    // Children of the board menu and of the lobby, by tag.
    static constexpr int kSettingsButtonTag = 1;
    static constexpr int kMissionsButtonTag = 2;
    static constexpr int kRankingsButtonTag = 3;
    static constexpr int kVideoBonusButtonTag = 4;
    static constexpr int kTableViewTag = 5;
    static constexpr int kTopBarTag = 6;
    static constexpr int kBackgroundTag = 7;
    static constexpr int kRewardLabelTag = 8;
    static constexpr int kCoinSpriteTag = 9;
    static constexpr int kLevelNodeTag = 10;
    static constexpr int kGemsNodeTag = 11;
    static constexpr int kCoinsNodeTag = 12;
    // The coins of a mini-slots win.
    static constexpr int kFlyingCoinCount = 20;
    // The node name of the lobby layer.
    static const char* const kName;

    static engine::Scene* scene(LobbyFromWhere from, bool interstitialShown);
    static LobbyLayer* create(LobbyFromWhere from, bool interstitialShown);
    ~LobbyLayer() override;

    using LayerBoard::init;
    virtual bool init(LobbyFromWhere from, bool interstitialShown);
    void load() override;
    void unload() override;
    bool createView() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;
    void update(float dt) override;

    // The carousel.
    void scrollViewDidScroll(SlotsScrollView* view) override { (void)view; }
    void scrollViewDidZoom(SlotsScrollView* view) override { (void)view; }
    void tableCellTouched(SlotsTableView* table, SlotsTableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(SlotsTableView* table, unsigned int idx) override;
    SlotsTableViewCell* tableCellAtIndex(SlotsTableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(SlotsTableView* table) override;
    void alertDidDismiss(AlertBase* alert) override;
    virtual LobbyFromWhere getFrom() const { return m_eFrom; }

    // The kind and machine of the carousel cell at an index.
    static void cellKindAtIndex(unsigned int idx, unsigned int count, SlotsCellType& type, int& slotsType);
    // The carousel index of a machine's tile.
    static unsigned int indexOfSlots(int slotsType);
    // The offset that puts the tile of the machine in the middle.
    float offsetForSlots(int slotsType) const;

    // The daily wheel.
    bool checkDailyBonus();
    void showDailySlots();
    void requetServerTimeStatusUpdated(engine::Object* object);
    void videoAdsCompleted(engine::Object* object);

    // Hub actions.
    void settringMenuItemAction(engine::Object* sender);
    void storeMenuItemAction(engine::Object* sender);
    void gemsMenuItemAction(engine::Object* sender);
    void missionMenuItemAction(engine::Object* sender);
    void videoBonusMenuItemAction(engine::Object* sender);
    void firstPurchaseMenuItemAction(engine::Object* sender);
    void payTableMenuItemAction(engine::Object* sender);
    void cleanTimeMenuItemAction(engine::Object* sender);
    void spinMenuItemAction(engine::Object* sender);
    void rankingsMenuItemAction(engine::Object* sender);
    void giftMenuItemAction(engine::Object* sender);

    // The mini slots' end: the prize shown, coins flying to the balance, the lobby usable.
    void miniSlotsDidFinished(engine::Object* reward);
    void runCoinsAction();
    void createCoinSpriteAction();
    void removeCoinSprite(engine::Node* node);

    void createBtnEditor() {}
    void onEditorCallback(engine::Object* object) { (void)object; }

    // Shows a popup over the lobby with the lobby as its delegate; nothing for null.
    void showAlert(AlertBase* alert);

    SlotsTableView* getTableView() const { return m_pTableView; }
    LevelNode* getLevelNode() const { return m_pLevelNode; }
    CoinsNode* getCoinsNode() const { return m_pCoinsNode; }
    MissionsMenuItem* getMissionsMenuItem() const { return m_pMissionsMenuItem; }
    RankingsMenuItem* getRankingsMenuItem() const { return m_pRankingsMenuItem; }
    VideoBonusMenuItem* getVideoBonusMenuItem() const { return m_pVideoBonusMenuItem; }
    MiniSlotsNode* getMiniSlots() const { return m_pMiniSlots; }
    FirstPurchaseMenuItem* getFirstPurchaseMenuItem() const { return m_pFirstPurchaseMenuItem; }
    NoTouchLayer* getNoTouchLayer() const { return m_pNoTouchLayer; }
    bool isInterstitialShown() const { return m_bInterstitialShown; }
    bool isEntered() const { return m_bEntered; }
    bool isDailySlotsBlocked() const { return m_bDailySlotsBlocked; }
    int getCellCount() const { return m_nCellCount; }
    // The popup open on the lobby, or null.
    AlertBase* getOpenAlert() const;

    // The process starts with it set; the first end of any lobby's entering transition
    // clears it (no rate prompt right after launch).
    static bool isFirstLobbyEntry();
    static void setFirstLobbyEntry(bool first);

protected:
    LobbyLayer() = default;

private:
    void enterSlots(int slotsType);
    void showDailySlotsLater(float dt);
    engine::Scene* createDailySlotsScene();
    AlertBase* createMissionsAlert();
    AlertBase* createVideoBonusAlert(int source);
    AlertBase* createMiniSlotsPayTableAlert();
    AlertBase* createCleanTimeAlert();
    void promptRateIfDue(bool dailyBonusDue);
    bool isCleanTimeLeftRunning(AlertBase* alert) const;
    // The video-bonus popup after a clean-time popup, at most once a local day; false when
    // a condition fails or the popup cannot be made.
    bool offerVideoBonus();

    LobbyFromWhere m_eFrom = kLobbyFromWhereIdle;
    LevelNode* m_pLevelNode = nullptr;
    CoinsNode* m_pCoinsNode = nullptr;
    engine::Ref<NoTouchLayer> m_pNoTouchLayer;
    SlotsTableView* m_pTableView = nullptr;
    MissionsMenuItem* m_pMissionsMenuItem = nullptr;
    RankingsMenuItem* m_pRankingsMenuItem = nullptr;
    VideoBonusMenuItem* m_pVideoBonusMenuItem = nullptr;
    MiniSlotsNode* m_pMiniSlots = nullptr;
    FirstPurchaseMenuItem* m_pFirstPurchaseMenuItem = nullptr;
    int m_nCellCount = 0;
    bool m_bInterstitialShown = false;
    bool m_bEntered = false;
    bool m_bDailySlotsBlocked = false;
};

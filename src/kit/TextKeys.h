#pragma once

#include "kit/QXLocalizedString.h"

namespace qorvex {

// One text of a string table: the table, the key and, for a text the code uses as a printf
// format, the conversions it fills, in order ("%d%d"). A text with no conversions is shown as
// it is. An analytics text is a name sent to the analytics service, the same in every language.
struct TextKey {
    const char* table;
    const char* key;
    const char* conversions = "";
    bool analytics = false;
};

// The tables, read from "Text/<table>-<language>.plist".
inline constexpr const char kDefaultTextTable[] = "QXLocalizedText";
inline constexpr const char kGameTextTable[] = "GameText";
inline constexpr const char kUITextTable[] = "UIText";
inline constexpr const char kTestTextTable[] = "TestText";
inline constexpr const char kAchievementTextTable[] = "AchievementText";

// The text of the key in the current language; empty when the table or the key is missing.
inline engine::String* localizedText(const TextKey& text) {
    return QXLocalizedString::sharedInstance()->getLocalizedStringFromFile(text.key, text.table);
}

namespace DefaultText {
inline constexpr TextKey kOK{kDefaultTextTable, "OK"};
inline constexpr TextKey kCongratulations{kDefaultTextTable, "Congratulations"};
// The house-ad reward alert: "<EarnPointMessage> <coins> <QXPointWallSuffix>".
inline constexpr TextKey kEarnPointMessage{kDefaultTextTable, "EarnPointMessage"};
// The coins word after the points of a featured game.
inline constexpr TextKey kQXPointWallSuffix{kDefaultTextTable, "QXPointWallSuffix"};
} // namespace DefaultText

namespace GameText {
// Pay table.
inline constexpr TextKey kPayTableAlertWildInfo{kGameTextTable, "PayTableAlert.wildInfo"};
inline constexpr TextKey kPayTableAlertScatterInfo{kGameTextTable, "PayTableAlert.scatterInfo"};
inline constexpr TextKey kPayTableAlertBonusInfo{kGameTextTable, "PayTableAlert.bonusInfo"};
inline constexpr TextKey kPayTableAlertPayLine{kGameTextTable, "PayTableAlert.payLine"};
// "PayTableAlert.gameRule_%d" for the rules 1 to 4: entry k - 1 is rule k.
inline constexpr TextKey kPayTableAlertGameRule[4] = {
    {kGameTextTable, "PayTableAlert.gameRule_1"},
    {kGameTextTable, "PayTableAlert.gameRule_2"},
    {kGameTextTable, "PayTableAlert.gameRule_3"},
    {kGameTextTable, "PayTableAlert.gameRule_4"},
};

// Intro panels of the bonus games of machines 1 to 5.
inline constexpr TextKey kMiniGameAlert1Info1{kGameTextTable, "MiniGameAlert_1.info_1"};
inline constexpr TextKey kMiniGameAlert2Info1{kGameTextTable, "MiniGameAlert_2.info_1"};
inline constexpr TextKey kMiniGameAlert2Info2{kGameTextTable, "MiniGameAlert_2.info_2"};
inline constexpr TextKey kMiniGameAlert3Info1{kGameTextTable, "MiniGameAlert_3.info_1"};
inline constexpr TextKey kMiniGameAlert4Info1{kGameTextTable, "MiniGameAlert_4.info_1"};
inline constexpr TextKey kMiniGameAlert4Info2{kGameTextTable, "MiniGameAlert_4.info_2"};
inline constexpr TextKey kMiniGameAlert5Info1{kGameTextTable, "MiniGameAlert_5.info_1"};

// Double up: the tip, the tip after a won pick (won picks left), and the loss alert (its
// title, and its prompt with the retry price in gems).
inline constexpr TextKey kDoubleUpLayerTipInfo1{kGameTextTable, "DoubleUpLayer.tipInfo_1"};
inline constexpr TextKey kDoubleUpLayerTipInfo2{kGameTextTable, "DoubleUpLayer.tipInfo_2", "%d"};
inline constexpr TextKey kTitleYouLost{kGameTextTable, "Title.YouLost"};
inline constexpr TextKey kDoubleUpLayerFail{kGameTextTable, "DoubleUpLayer.Fail", "%d"};

// Store tabs.
inline constexpr TextKey kStoreAlertTabTitleCoins{kGameTextTable, "StoreAlert.tabTitle.coins"};
inline constexpr TextKey kStoreAlertTabTitleGems{kGameTextTable, "StoreAlert.tabTitle.gems"};
inline constexpr TextKey kStoreAlertTabTitleBoosters{kGameTextTable, "StoreAlert.tabTitle.boosters"};

// Lobby alerts: the daily bonus title, the no-connection message, the featured game's install
// button (with the points of the game as coins, or without points).
inline constexpr TextKey kTitleDailyBonus{kGameTextTable, "Title.DailyBonus"};
inline constexpr TextKey kNoNetworkMessage{kGameTextTable, "NoNetworkMessage"};
inline constexpr TextKey kFeatureAlertGetCoins{kGameTextTable, "FeatureAlert.GetCoins", "%d"};
inline constexpr TextKey kFeatureAlertPlayNow{kGameTextTable, "FeatureAlert.PlayNow"};

// Mini slots while the server time is asked for (the screen adds the dots) or could not be had.
inline constexpr TextKey kMiniSlotsConnectingServer{kGameTextTable, "MiniSlots.connectingServer"};
inline constexpr TextKey kMiniSlotsConnectedServerFailed{kGameTextTable, "MiniSlots.connectedServerFailed"};

// Video bonus alert, by state; the collect text takes the coins of the bonus.
inline constexpr TextKey kVideoBonusAlertLoading{kGameTextTable, "VideoBonusAlert.loading"};
inline constexpr TextKey kVideoBonusAlertNoVideoCount{kGameTextTable, "VideoBonusAlert.noVideoCount"};
inline constexpr TextKey kVideoBonusAlertWaitingInfo{kGameTextTable, "VideoBonusAlert.waitingInfo"};
inline constexpr TextKey kVideoBonusAlertWatchInfo{kGameTextTable, "VideoBonusAlert.watchInfo"};
inline constexpr TextKey kVideoBonusAlertNoVideoAds{kGameTextTable, "VideoBonusAlert.noVideoAds"};
inline constexpr TextKey kVideoBonusAlertCollectInfo{kGameTextTable, "VideoBonusAlert.collectInfo", "%d"};

// Mini slots cool-down offer, with its price in gems.
inline constexpr TextKey kCleanTimeAlertInfo{kGameTextTable, "CleanTimeAlert.info", "%d"};
} // namespace GameText

namespace UIText {
// Lucky-coin game: the level, then the lowest and the highest prize of that level.
inline constexpr TextKey kMiniGame4RewardInfo{kUITextTable, "MiniGame_4_rewardInfo", "%d%d%d"};

// Unlock alert, by unlock type: level then price, or the price alone.
inline constexpr TextKey kUnlockSlotsWithLevelOrGems{kUITextTable, "UnlockSlotsWithLevelOrGems", "%d%d"};
inline constexpr TextKey kUnlockSlotsWithLevelOrCoins{kUITextTable, "UnlockSlotsWithLevelOrCoins", "%d%d"};
inline constexpr TextKey kUnlockSlotsWithCoins{kUITextTable, "UnlockSlotsWithCoins", "%d"};
inline constexpr TextKey kUnlockSlotsWithGems{kUITextTable, "UnlockSlotsWithGems", "%d"};

// The rankings button's alert.
inline constexpr TextKey kLeaderboardComingSoonTitle{kUITextTable, "LeaderboardComingSoonTitle"};
inline constexpr TextKey kLeaderboardComingSoonMessage{kUITextTable, "LeaderboardComingSoonMessage"};

// Featured-game description: "%s %s %s %d %s!" of install 1, the name, install 2, the points and
// the coins word; without points "%s\n%s!" of install-and-play and the name.
inline constexpr TextKey kFeatureAlertInstall1{kUITextTable, "FeatureAlertInstall1"};
inline constexpr TextKey kFeatureAlertInstall2{kUITextTable, "FeatureAlertInstall2"};
inline constexpr TextKey kInstallAndPlay{kUITextTable, "InstallAndPlay"};

// Analytics of double up: the attribute key of a pick's result, the labels of the loss alert.
inline constexpr TextKey kUmengEventDoubleUpResult{kUITextTable, "UmengEventDoubleUpResult", "", true};
inline constexpr TextKey kUmengEventDoubleUpCancel{kUITextTable, "UmengEventDoubleUpCancel", "", true};
inline constexpr TextKey kUmengEventDoubleUpRetry{kUITextTable, "UmengEventDoubleUpRetry", "", true};

// Analytics of the lucky spin: the attribute keys, the prize of each sector (entry g is sector g),
// and the spend values ("%s_%d" of the coins text and the price).
inline constexpr TextKey kUmengEventLuckSpinRewardResult{kUITextTable, "UmengEventLuckSpinRewardResult", "",
                                                         true};
inline constexpr TextKey kUmengEventLuckSpinReward[12] = {
    {kUITextTable, "UmengEventLuckSpinReward0", "", true},
    {kUITextTable, "UmengEventLuckSpinReward1", "", true},
    {kUITextTable, "UmengEventLuckSpinReward2", "", true},
    {kUITextTable, "UmengEventLuckSpinReward3", "", true},
    {kUITextTable, "UmengEventLuckSpinReward4", "", true},
    {kUITextTable, "UmengEventLuckSpinReward5", "", true},
    {kUITextTable, "UmengEventLuckSpinReward6", "", true},
    {kUITextTable, "UmengEventLuckSpinReward7", "", true},
    {kUITextTable, "UmengEventLuckSpinReward8", "", true},
    {kUITextTable, "UmengEventLuckSpinReward9", "", true},
    {kUITextTable, "UmengEventLuckSpinReward10", "", true},
    {kUITextTable, "UmengEventLuckSpinReward11", "", true},
};
inline constexpr TextKey kUmengEventLuckSpinRewardSpend{kUITextTable, "UmengEventLuckSpinRewardSpend", "",
                                                        true};
inline constexpr TextKey kUmengEventLuckSpinRewardFreeCoins{kUITextTable, "UmengEventLuckSpinRewardFreeCoins",
                                                            "", true};
inline constexpr TextKey kUmengEventLuckSpinRewardSpendCoins{kUITextTable,
                                                             "UmengEventLuckSpinRewardSpendCoins", "", true};
} // namespace UIText

namespace TestText {
inline constexpr TextKey kChooseTestLanguageAndResolution{kTestTextTable, "ChooseTestLanguageAndResolution"};
inline constexpr TextKey kChooseEnglish{kTestTextTable, "ChooseEnglish"};
inline constexpr TextKey kChooseChinese{kTestTextTable, "ChooseChinese"};
inline constexpr TextKey kChooseChineseTraditional{kTestTextTable, "ChooseChineseTraditional"};
inline constexpr TextKey kChooseRussian{kTestTextTable, "ChooseRussian"};
// Shown as "%s:%s" with a resolution's folder name.
inline constexpr TextKey kResolution{kTestTextTable, "Resolution"};
inline constexpr TextKey kResolutionAuto{kTestTextTable, "ResolutionAuto"};
inline constexpr TextKey kEnterGame{kTestTextTable, "EnterGame"};
} // namespace TestText

// The missions popup; a mission's own texts are read by AchievementData.
namespace AchievementText {
inline constexpr TextKey kAchievementReward{kAchievementTextTable, "AchievementReward"};
// Shown as "%s\n%s" with the mission's progress.
inline constexpr TextKey kAchievementInProgress{kAchievementTextTable, "AchievementInProgress"};
} // namespace AchievementText

// Every text above, for the checks of the shipped tables.
inline constexpr TextKey kAllTextKeys[] = {
    DefaultText::kOK,
    DefaultText::kCongratulations,
    DefaultText::kEarnPointMessage,
    DefaultText::kQXPointWallSuffix,

    GameText::kPayTableAlertWildInfo,
    GameText::kPayTableAlertScatterInfo,
    GameText::kPayTableAlertBonusInfo,
    GameText::kPayTableAlertPayLine,
    GameText::kPayTableAlertGameRule[0],
    GameText::kPayTableAlertGameRule[1],
    GameText::kPayTableAlertGameRule[2],
    GameText::kPayTableAlertGameRule[3],
    GameText::kMiniGameAlert1Info1,
    GameText::kMiniGameAlert2Info1,
    GameText::kMiniGameAlert2Info2,
    GameText::kMiniGameAlert3Info1,
    GameText::kMiniGameAlert4Info1,
    GameText::kMiniGameAlert4Info2,
    GameText::kMiniGameAlert5Info1,
    GameText::kDoubleUpLayerTipInfo1,
    GameText::kDoubleUpLayerTipInfo2,
    GameText::kTitleYouLost,
    GameText::kDoubleUpLayerFail,
    GameText::kStoreAlertTabTitleCoins,
    GameText::kStoreAlertTabTitleGems,
    GameText::kStoreAlertTabTitleBoosters,
    GameText::kTitleDailyBonus,
    GameText::kNoNetworkMessage,
    GameText::kFeatureAlertGetCoins,
    GameText::kFeatureAlertPlayNow,
    GameText::kMiniSlotsConnectingServer,
    GameText::kMiniSlotsConnectedServerFailed,
    GameText::kVideoBonusAlertLoading,
    GameText::kVideoBonusAlertNoVideoCount,
    GameText::kVideoBonusAlertWaitingInfo,
    GameText::kVideoBonusAlertWatchInfo,
    GameText::kVideoBonusAlertNoVideoAds,
    GameText::kVideoBonusAlertCollectInfo,
    GameText::kCleanTimeAlertInfo,

    UIText::kMiniGame4RewardInfo,
    UIText::kUnlockSlotsWithLevelOrGems,
    UIText::kUnlockSlotsWithLevelOrCoins,
    UIText::kUnlockSlotsWithCoins,
    UIText::kUnlockSlotsWithGems,
    UIText::kLeaderboardComingSoonTitle,
    UIText::kLeaderboardComingSoonMessage,
    UIText::kFeatureAlertInstall1,
    UIText::kFeatureAlertInstall2,
    UIText::kInstallAndPlay,
    UIText::kUmengEventDoubleUpResult,
    UIText::kUmengEventDoubleUpCancel,
    UIText::kUmengEventDoubleUpRetry,
    UIText::kUmengEventLuckSpinRewardResult,
    UIText::kUmengEventLuckSpinReward[0],
    UIText::kUmengEventLuckSpinReward[1],
    UIText::kUmengEventLuckSpinReward[2],
    UIText::kUmengEventLuckSpinReward[3],
    UIText::kUmengEventLuckSpinReward[4],
    UIText::kUmengEventLuckSpinReward[5],
    UIText::kUmengEventLuckSpinReward[6],
    UIText::kUmengEventLuckSpinReward[7],
    UIText::kUmengEventLuckSpinReward[8],
    UIText::kUmengEventLuckSpinReward[9],
    UIText::kUmengEventLuckSpinReward[10],
    UIText::kUmengEventLuckSpinReward[11],
    UIText::kUmengEventLuckSpinRewardSpend,
    UIText::kUmengEventLuckSpinRewardFreeCoins,
    UIText::kUmengEventLuckSpinRewardSpendCoins,

    TestText::kChooseTestLanguageAndResolution,
    TestText::kChooseEnglish,
    TestText::kChooseChinese,
    TestText::kChooseChineseTraditional,
    TestText::kChooseRussian,
    TestText::kResolution,
    TestText::kResolutionAuto,
    TestText::kEnterGame,

    AchievementText::kAchievementReward,
    AchievementText::kAchievementInProgress,
};

} // namespace qorvex

/*
 * Runs a prize-wheel popup: it takes the spin price, draws a weighted prize, turns the wheel to it
 * and pays it out. The result is fixed in spinMenuItemAction before the wheel moves; spinAction
 * then only animates, frame by frame, toward the stored end rotation. Both the natural stop and
 * the back key go through spinActionDone, whose spinning flag lets one drawn prize be paid once.
 * The prize table, the wheel angle and the analytics names share one sector index, so their orders
 * must stay in step. createView must succeed before a spin, as it builds the spin button and the
 * prize list.
 */
#include "lobby/LuckySpinAlert.h"

#include "lobby/FeatureArt.h"
#include "lobby/LuckySpinMenuItem.h"
#include "lobby/RewardNode.h"
#include "lobby/SpinLightNode.h"

#include "kit/RandomUtil.h"
#include "kit/TextKeys.h"
#include "model/AchievementController.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"
#include "platform/QXUmengHelper.h"
#include "slots/LuckySpinReward.h"
#include "store/FirstPurchaseAlert.h"
#include "store/OutOfCoinsAlert.h"
#include "store/StoreAlert.h"
#include "ui/AnimateLabel.h"
#include "ui/MenuItemSpriteExt.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/NotificationCenter.h"

#include <cmath>
#include <cstdio>

namespace {

// Slack for the float comparisons between phase times in spinAction, so rounding at a boundary
// does not decide the phase.
constexpr float kEpsilon = 1.1920929e-7f;
// Degrees to radians, for the cosine and sine that place the lights.
constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Degrees covered while speeding up and while braking.
constexpr float kAccelerationDistance = 320.0f;
// Both distances must equal the area under the speed ramps that spinAction integrates: half of top
// speed times the ramp's time. Changing the speed or time constants without these makes the cruise
// time wrong, and the wheel stops off the drawn sector.
constexpr float kBrakingDistance = 1142.8572f;
constexpr float kLightRingRadius = 212.0f;

struct Prize {
    int type;
    int count;
    int weight;
};

// The index is the sector number, at 30 degrees a sector, so reordering rows changes which angle a
// prize stops at. The weights add up to 100, which makes each one a percentage for a draw from 1
// to 100: 5000 coins has a 1 percent chance.
const Prize kPrizes[LuckySpinAlert::kPrizeCount] = {
    {kIAPProductTypeCoins, 300, 15}, {kIAPProductTypeCoins, 500, 10}, {kIAPProductTypeBoosterX3, 1, 3},
    {kIAPProductTypeCoins, 1000, 5}, {kIAPProductTypeCoins, 400, 20}, {kIAPProductTypeBoosterX2, 1, 4},
    {kIAPProductTypeCoins, 5000, 1}, {kIAPProductTypeCoins, 100, 14}, {kIAPProductTypeBoosterX5, 1, 2},
    {kIAPProductTypeCoins, 700, 10}, {kIAPProductTypeCoins, 200, 15}, {kIAPProductTypeBoosterX10, 1, 1},
};

GameUser* user() {
    return DataSource::sharedDataSource()->getGameUser();
}

// A key without a localized text gives an empty string, so callers need no null check.
std::string uiText(const qorvex::TextKey& key) {
    engine::String* value = qorvex::localizedText(key);
    return value ? value->getString() : std::string();
}

} // namespace

LuckySpinAlert* LuckySpinAlert::create() {
    return finishCreate(new LuckySpinAlert(), FeatureArt::fileSprite("Common/AlertBg_4.pvr.ccz"));
}

bool LuckySpinAlert::initWithBackgroundNode(engine::Node* picture) {
    return AlertBase::initWithBackgroundNode(picture);
}

void LuckySpinAlert::load() {
    FeatureArt::loadSheetWithTwin("LobbyLayer/LuckySpinAlert");
    FeatureArt::loadSheetWithTwin("Common/Common");
}

// Also drops the background picture, which create() loads as a texture of its own, outside the
// sheets. The Common/Common sheet taken in load() is not released here.
void LuckySpinAlert::unload() {
    FeatureArt::unloadSheetWithTwin("LobbyLayer/LuckySpinAlert");
    LayerBoard::unloadTextureForKey("Common/AlertBg_4");
}

// The shared anchor for the wheel, the lights, the spin button, the reward's horizontal place and
// the end of the coins' flight; moving it moves them together.
engine::Point LuckySpinAlert::wheelCentre() const {
    return FeatureArt::points(542.0f, 372.0f);
}

// Places the coins button and is also where the flying coins start, so the two cannot drift apart.
engine::Point LuckySpinAlert::coinsButtonCentre() const {
    const engine::Size size = getContentSize();
    // In the column right of the wheel, under the close button.
    return engine::Point(size.width - FeatureArt::points(160.0f), size.height - FeatureArt::points(200.0f));
}

bool LuckySpinAlert::createView() {
    AlertBase::createView();
    setAnimationType(kAlertAnimationTop);
    const engine::Size size = getContentSize();
    engine::Menu* menu = getBoardMenu();

    MenuItemSpriteExt* close =
        MenuItemSpriteExt::create(FeatureArt::frameSprite("Common/button_close_1.png"),
                                  FeatureArt::frameSprite("Common/button_close_2.png"), this,
                                  engine::menuSelector(&LuckySpinAlert::closeMenuItemAction));
    close->setPosition(size.width - close->getContentSize().width / 2,
                       size.height - close->getContentSize().height / 2);
    close->setTag(kCloseButtonTag);
    menu->addChild(close);

    for (const char* picture : {"LuckySpinAlert/icon_100price.png", "LuckySpinAlert/str_100Prize.png"}) {
        engine::Sprite* sprite = FeatureArt::frameSprite(picture);
        sprite->setAnchorPoint(engine::Point(1.0f, 0.0f));
        sprite->setPosition(size.width - FeatureArt::points(20.0f), FeatureArt::points(20.0f));
        addChild(sprite, 1);
    }

    // The normal and pressed looks each need their own background and plus sprite, since a node
    // can have only one parent. The pressed plus is the same picture tinted grey.
    engine::Sprite* add = FeatureArt::frameSprite("LuckySpinAlert/button_add_1.png");
    engine::Sprite* addPressed = FeatureArt::frameSprite("LuckySpinAlert/button_add_1.png");
    addPressed->setColor(engine::Color3B(200, 200, 200));
    engine::Sprite* normal = FeatureArt::frameSprite("LuckySpinAlert/CoinsBg.png");
    engine::Sprite* selected = FeatureArt::frameSprite("LuckySpinAlert/CoinsBg.png");
    for (auto pair : {std::make_pair(normal, add), std::make_pair(selected, addPressed)}) {
        const engine::Size bg = pair.first->getContentSize();
        pair.second->setPosition(bg.width - pair.second->getContentSize().width / 2, bg.height / 2);
        pair.first->addChild(pair.second, 1);
    }
    engine::MenuItemSprite* coins = engine::MenuItemSprite::create(
        normal, selected, this, engine::menuSelector(&LuckySpinAlert::coinsMenuItemAction));
    coins->setPosition(coinsButtonCentre());
    coins->setTag(kCoinsButtonTag);
    menu->addChild(coins);
    char balance[32];
    std::snprintf(balance, sizeof balance, "%lld", user()->getCoinsCount());
    m_pCoinsLabel = AnimateLabel::create(balance, "LuckySpinAlert/CoinsNumber/", nullptr);
    // The label may be missing; the popup then works without a shown balance, which is why the
    // later updates test the pointer too.
    if (m_pCoinsLabel) {
        m_pCoinsLabel->setLabelFormat(kLabelFormatWholeNumber);
        m_pCoinsLabel->setPerfectWidth(FeatureArt::points(190.0f));
        m_pCoinsLabel->updateLabelNumber(static_cast<double>(user()->getCoinsCount()), false);
        m_pCoinsLabel->setPosition(FeatureArt::points(30.0f), coins->getContentSize().height / 2);
        m_pCoinsLabel->setAnchorPoint(engine::Point(0.0f, 0.5f));
        coins->addChild(m_pCoinsLabel, 2);
    }

    const engine::Point centre = wheelCentre();
    for (int i = 0; i < kLightCount; ++i) {
        SpinLightNode* light = SpinLightNode::createWithIndex(i % 2);
        light->ignoreAnchorPointForPosition(false);
        light->setAnchorPoint(engine::Point(0.5f, 0.5f));
        // Light 0 sits at the top and the following ones go clockwise in 15 degree steps: light 6
        // is at 0 degrees, straight right of the centre. The index passed above alternates between
        // 0 and 1 around the ring.
        const float angle = (90.0f - 15.0f * static_cast<float>(i)) * kDegrees;
        light->setPosition(centre.x + kLightRingRadius * std::cos(angle),
                           centre.y + kLightRingRadius * std::sin(angle));
        addChild(light, 2);
        m_lights.emplace_back(light);
    }

    m_pWheel = FeatureArt::frameSprite("LuckySpinAlert/DiskBg.png");
    m_pWheel->setPosition(centre);
    addChild(m_pWheel, 1);
    // The booster pictures are placed in the disk's own coordinates and added to it, so they turn
    // with the wheel.
    const engine::Size disk = m_pWheel->getContentSize();
    const engine::Point boosterPlaces[] = {{disk.width * 0.5f, disk.height * 0.85f},
                                           {disk.width * 0.5f, disk.height * 0.15f}};
    const char* const boosters[] = {"LuckySpinAlert/booster_1.png", "LuckySpinAlert/booster_4.png"};
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* booster = FeatureArt::frameSprite(boosters[i]);
        booster->setPosition(boosterPlaces[i]);
        m_pWheel->addChild(booster);
    }

    engine::Sprite* buttonBg = FeatureArt::frameSprite("LuckySpinAlert/SpinButtonBg.png");
    buttonBg->setPosition(centre);
    addChild(buttonBg, 3);
    m_pSpinItem = LuckySpinMenuItem::create();
    // Without the spin button the view fails here, before the prizes are built; the spin code uses
    // both without checking them.
    if (!m_pSpinItem) {
        return false;
    }
    m_pSpinItem->setTarget(this, engine::menuSelector(&LuckySpinAlert::spinMenuItemAction));
    m_pSpinItem->setPosition(centre);
    menu->addChild(m_pSpinItem);
    initReward();
    return true;
}

// Clears first, so a repeated call does not double the list and shift the weights. The order of
// the table is kept because the position becomes the sector.
void LuckySpinAlert::initReward() {
    m_prizes.clear();
    for (const Prize& prize : kPrizes) {
        m_prizes.emplace_back(LuckySpinReward::createWithRewardType(prize.type, prize.count, prize.weight));
    }
}

SpinLightNode* LuckySpinAlert::getLight(int index) const {
    return index >= 0 && index < static_cast<int>(m_lights.size())
               ? m_lights[static_cast<std::size_t>(index)].get()
               : nullptr;
}

// Adds up the weights and returns the first sector whose running sum reaches the threshold. With
// the table above the sums start 15, 25, 28, 33, so 15 gives sector 0, 16 gives sector 1 and 30
// gives sector 3. A threshold beyond the total falls to the last sector. An empty list gives 0,
// which is not a valid index, so the caller must have prizes loaded.
int LuckySpinAlert::sectorForThreshold(const std::vector<engine::Ref<LuckySpinReward>>& prizes,
                                       int threshold) {
    int sum = 0;
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        sum += prizes[i]->getProbability();
        if (sum >= threshold) {
            return static_cast<int>(i);
        }
    }
    return prizes.empty() ? 0 : static_cast<int>(prizes.size()) - 1;
}

void LuckySpinAlert::onEnter() {
    AlertBase::onEnter();
    engine::NotificationCenter::shared().addObserver(
        this, engine::objectSelector(&LuckySpinAlert::notificationUpdateCoins), kNotificationUpdateCoins);
}

void LuckySpinAlert::onExit() {
    engine::NotificationCenter::shared().removeObserver(this, kNotificationUpdateCoins);
    AlertBase::onExit();
}

// Reads the balance afresh from the user; the notification's object is not used.
void LuckySpinAlert::notificationUpdateCoins(engine::Object*) {
    if (m_pCoinsLabel) {
        m_pCoinsLabel->updateLabelNumber(static_cast<double>(user()->getCoinsCount()), true);
    }
}

// Charges, draws and starts the wheel, in that order. A null sender means a call from code and
// skips the tap sound.
void LuckySpinAlert::spinMenuItemAction(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    if (m_bSpinning) {
        return;
    }
    // Kept in a local because the same price is needed after the charge, for the analytics and for
    // the coin flight; zero is a free spin.
    const int price = m_pSpinItem->getSpinCost();
    // A refused payment leaves before the spin is counted or drawn, and offers the first purchase
    // while that is enabled, otherwise the out-of-coins popup.
    if (user()->costProduct(price, kIAPProductTypeCoins) == kGameUserResultTypeNotEnough) {
        AlertBase* offer = nullptr;
        if (user()->isFirstPurchaseEnabled()) {
            offer = FirstPurchaseAlert::create(kFirstPurchaseSourceLuckySpin);
        } else {
            offer = OutOfCoinsAlert::create(kOutOfCoinsSourceLuckSpin);
        }
        showOffer(offer);
        return;
    }
    AchievementController* missions = AchievementController::sharedController();
    missions->luckySpin();
    if (m_pCoinsLabel) {
        m_pCoinsLabel->updateLabelNumber(static_cast<double>(user()->getCoinsCount()), true);
    }
    for (const engine::Ref<SpinLightNode>& light : m_lights) {
        light->stopLightAction();
    }
    // Controls stay off until spinActionDone turns them on again.
    setEnabled(false);

    const int spins = missions->getLuckySpinCount();
    // Read after luckySpin() above. A count of 1 uses the fixed threshold 30, which lands on
    // sector 3, the 1000 coins; later spins draw evenly from 1 to 100.
    const int threshold = spins == 1 ? 30 : RandomUtil::randomRangeInt(1, 100);
    m_nPrizeSector = sectorForThreshold(m_prizes, threshold);
    LuckySpinReward* prize = m_prizes[static_cast<std::size_t>(m_nPrizeSector)];
    // The prize is stored now and not read back from the wheel's angle, so it can be paid even if
    // the animation is cut short.
    m_nPrizeCount = prize->getRewardCount();
    m_nPrizeType = prize->getRewardType();

    // The spin with the fixed threshold is left out of the analytics. The reward name is looked up
    // by sector, so that list must follow the prize table's order.
    if (spins > 1) {
        engine::Dictionary* attributes = engine::Dictionary::create();
        attributes->setObject(
            engine::String::create(uiText(qorvex::UIText::kUmengEventLuckSpinReward[m_nPrizeSector])),
            uiText(qorvex::UIText::kUmengEventLuckSpinRewardResult));
        char level[32];
        std::snprintf(level, sizeof level, "Level_%d", user()->getLevel());
        attributes->setObject(engine::String::create(level), "Level");
        std::string spend = uiText(qorvex::UIText::kUmengEventLuckSpinRewardFreeCoins);
        if (price >= 1) {
            spend = uiText(qorvex::UIText::kUmengEventLuckSpinRewardSpendCoins) + "_" + std::to_string(price);
        }
        attributes->setObject(engine::String::create(spend),
                              uiText(qorvex::UIText::kUmengEventLuckSpinRewardSpend));
        qorvex::QXUmengHelper::event("LuckySpin", attributes);
    }

    const float rotation = m_pWheel->getRotation();
    // Rounding up to a whole turn makes the end independent of where the wheel rested; seven full
    // turns, the sector's angle and up to 10 degrees of scatter follow, short of the next sector's
    // 30. From 95 degrees to sector 3 with scatter 4: 360 + 2520 + 90 + 4 = 2974.
    const float end = std::ceil(rotation / 360.0f) * 360.0f + 2520.0f +
                      30.0f * static_cast<float>(m_nPrizeSector) + RandomUtil::randomRoundFloat(0.0f, 10.0f);
    m_fEndRotation = end;
    m_fDistance = end - rotation;
    m_fSpeed = 0.0f;
    m_fElapsed = 0.0f;
    // What the two ramps leave is covered at top speed. The distance is at least 2520 degrees, so
    // at least about 1057 remain and the time cannot turn negative.
    m_fCruiseTime = (m_fDistance - kAccelerationDistance - kBrakingDistance) / kTopSpeed;
    m_bSpinning = true;
    schedule(engine::scheduleSelector(&LuckySpinAlert::spinAction));
    if (price > 0) {
        runCoinsAction();
    }
}

// Advances the wheel by the area under a speed curve that rises, holds and falls to zero. Frames
// that cross a phase boundary are split there, so the total turn does not depend on the frame
// rate.
void LuckySpinAlert::spinAction(float dt) {
    const float t1 = kAccelerationTime;
    const float t2 = m_fCruiseTime;
    const float t3 = kBrakingTime;
    const float t = m_fElapsed;
    // Tests the time reached by the previous frame, so the last partial turn has already been
    // applied when the spin is closed.
    if (t - t1 - t2 - t3 >= kEpsilon) {
        unschedule(engine::scheduleSelector(&LuckySpinAlert::spinAction));
        spinActionDone();
        const float rotation = m_pWheel->getRotation();
        // Drops the whole turns to keep the angle small for the next spin: 2974 becomes 94.
        m_pWheel->setRotation(rotation - static_cast<float>(static_cast<int>(rotation / 360.0f)) * 360.0f);
        return;
    }
    const float next = t + dt;
    m_fElapsed = next;
    const float v = m_fSpeed;
    float speed = 0.0f;
    float turn = 0.0f;
    if (t1 - next >= kEpsilon) {
        speed = v + kAcceleration * dt;
        turn = (v + speed) / 2 * dt;
    } else if ((t1 + t2) - next >= kEpsilon) {
        speed = kTopSpeed;
        // A frame that began in the speeding-up phase covers its rest at the average of the old
        // and top speeds, and only the time after the boundary at full speed.
        turn = t < t1 ? (v + kTopSpeed) / 2 * (t1 - t) + (next - t1) * kTopSpeed : kTopSpeed * dt;
    } else if ((t1 + t2) - t > kEpsilon) {
        // The part of this frame that falls into braking. With a frame of 0.02 s and 0.005 s over,
        // 0.015 s run at the old speed and 0.005 s at the average of old and new.
        const float over = next - t1 - t2;
        speed = v - kBraking * over;
        turn = (dt - over) * v + over * (v + speed) / 2;
    } else {
        // Time past the end of braking. If positive, only the part before the stop counts, at half
        // the remaining speed, as the speed falls to zero; the next call then ends the spin.
        const float over = next - t1 - t2 - t3;
        if (over <= kEpsilon) {
            speed = v - kBraking * dt;
            turn = (v + speed) / 2 * dt;
        } else {
            speed = 0.0f;
            turn = v / 2 * (dt - over);
        }
    }
    m_fSpeed = speed;
    m_pWheel->setRotation(m_pWheel->getRotation() + turn);
}

// Ends a spin from either the animation or the back key. The flag is cleared before paying, so a
// second call returns without paying again.
void LuckySpinAlert::spinActionDone() {
    if (!m_bSpinning) {
        return;
    }
    m_bSpinning = false;
    m_pSpinItem->updateAfterSpin();
    setEnabled(true);
    for (const engine::Ref<SpinLightNode>& light : m_lights) {
        light->startLightAction();
    }
    // Despite its name this hands the prize to the user; the label is refreshed afterwards so that
    // it shows the new balance.
    user()->chargeProduct(m_nPrizeCount, m_nPrizeType);
    if (m_pCoinsLabel) {
        m_pCoinsLabel->updateLabelNumber(static_cast<double>(user()->getCoinsCount()), true);
    }
    if (RewardNode* reward = RewardNode::createWithRewardType(m_nPrizeType, m_nPrizeCount)) {
        reward->ignoreAnchorPointForPosition(false);
        reward->setAnchorPoint(engine::Point(0.5f, 0.5f));
        reward->setPosition(wheelCentre().x, FeatureArt::points(615.0f));
        // Starts at nothing and grows around its centre in 0.4 s, stays 1.3 s, fades for 0.4 s and
        // is then removed, 2.1 s in all.
        reward->setScale(0.0f);
        reward->setTag(kRewardTag);
        addChild(reward, kRewardZOrder);
        reward->runAction(engine::Sequence::create(
            {engine::EaseOut::create(engine::ScaleTo::create(0.4f, 1.0f), 3.0f),
             engine::DelayTime::create(1.3f), engine::FadeOut::create(0.4f),
             engine::CallFuncN::create(this, engine::nodeSelector(&LuckySpinAlert::removeSprite))}));
    }
    playEffect(kSoundEffectMiniGameRewardGood, false);
}

// Only paid spins come here. The coins leave 0.08 s apart, so the fifth starts after 0.32 s.
void LuckySpinAlert::runCoinsAction() {
    for (int i = 0; i < kCoinCount; ++i) {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.08f * static_cast<float>(i)),
             engine::CallFunc::create(this, engine::callSelector(&LuckySpinAlert::createCoinSpriteAction))}));
    }
    playEffect(kSoundEffectCoinsFly, false);
}

void LuckySpinAlert::createCoinSpriteAction() {
    engine::Sprite* coin = FeatureArt::fileSprite("coin.png");
    const engine::Point start = coinsButtonCentre();
    const engine::Point end = wheelCentre();
    coin->setScale(0.7f);
    coin->setPosition(start);
    addChild(coin, kRewardZOrder);
    engine::BezierConfig path;
    // The control points make the coin leave vertically from the button and arrive horizontally at
    // the wheel's centre.
    path.controlPoint1 = engine::Point(start.x, (start.y + end.y) / 2);
    path.controlPoint2 = engine::Point((start.x + end.x) / 2, end.y);
    path.endPosition = end;
    coin->runAction(engine::Sequence::create(
        {engine::BezierTo::create(0.6f, path), engine::FadeOut::create(0.3f),
         engine::CallFuncN::create(this, engine::nodeSelector(&LuckySpinAlert::removeCoinSprite))}));
}

// Runs after the flight and the fade, 0.9 s after the coin appeared, and adds the coin sound that
// removeSprite does not play.
void LuckySpinAlert::removeCoinSprite(engine::Node* node) {
    playEffect(kSoundEffectCoins, false);
    if (node) {
        node->removeFromParentAndCleanup(true);
    }
}

void LuckySpinAlert::removeSprite(engine::Node* node) {
    if (node) {
        node->removeFromParentAndCleanup(true);
    }
}

void LuckySpinAlert::coinsMenuItemAction(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    showOffer(StoreAlert::create(kStoreAlertTabTypeCoins, kShowStoreSourceLuckySpin));
}

// Callers pass freshly created popups unchecked, so a failed creation is caught here and simply
// shows nothing.
void LuckySpinAlert::showOffer(AlertBase* alert) {
    if (!alert) {
        return;
    }
    alert->setLastKeypadDelegate(this);
    alert->showInNode(this, true);
}

void LuckySpinAlert::closeMenuItemAction(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    dismiss(true);
}

void LuckySpinAlert::keyBackClicked() {
    if (m_bSpinning) {
        // The drawn prize is paid before the popup goes.
        unschedule(engine::scheduleSelector(&LuckySpinAlert::spinAction));
        // Jumps to the angle the animation would have reached, without the whole turns. The step
        // is unscheduled first, or it would go on turning the wheel from there.
        m_pWheel->setRotation(m_fEndRotation -
                              static_cast<float>(static_cast<int>(m_fEndRotation / 360.0f)) * 360.0f);
        spinActionDone();
    }
    AlertBase::keyBackClicked();
}

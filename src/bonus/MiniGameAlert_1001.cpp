/*
 * Runs a wheel that is spun twice, first for a coin bonus and then for a multiplier, with m_nStage
 * going from 1 to 3 as the spins finish. A tap picks the sector at once by weighted draw, then
 * works out the exact angle and timing that bring it under the pointer, so the animation only
 * plays out a settled result. spinAction turns the disk each frame and hands over to
 * spinActionDone, which stores the prize and starts the timed effects. Between spins the coin
 * labels give way to multiplier labels at the same sectors, and the board menu stays off until
 * they have. Both prizes then go to the result popup.
 */
#include "bonus/MiniGameAlert_1001.h"

#include "bonus/MiniGameResultAlert_1001.h"

#include "kit/RandomUtil.h"
#include "ui/AnimateLabel.h"
#include "ui/MenuItemSpriteExt.h"
#include "ui/QXLabelSpriteFrame.h"

#include "model/DataSource.h"
#include "model/GameStatistics.h"
#include "model/GameUser.h"

#include "slots/LuckySpinReward.h"
#include "slots/Slots.h"
#include "slots/SlotsDefine.h"

#include "engine/base/Array.h"
#include "engine/runtime/ActionComposite.h"
#include "engine/runtime/ActionEase.h"
#include "engine/runtime/ActionInstant.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/Animate.h"
#include "engine/runtime/Animation.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

const char kBackgroundFile[] = "Slots/Slots_1001/MiniGameBg_1.pvr.ccz";
const char kSheet[] = "Slots/Slots_1001/MiniGameAlert";
// 2 to the power -23, the spacing of floats just above 1; spinAction uses it as the margin for
// calling a spin finished.
const float kEpsilon = 1.0f / (1 << 23);
const float kDegrees = 3.14159265358979f / 180.0f;
// Sectors are 36 degrees wide and centred on their multiples, so an offset below 18 stays inside
// the chosen one. Sector 3 at offset 17 rests at 125 degrees, and (125 + 18) / 36 = 3.97 still
// floors to 3.
const float kMaxOffset = 17;
const int kTipZOrder = 10;

// Answers null for a missing wheel or a sector out of range; callers count that as a weight or
// reward of 0.
LuckySpinReward* prizeAt(engine::Array* prizes, int sector) {
    if (!prizes || sector < 0 || sector >= static_cast<int>(prizes->count())) {
        return nullptr;
    }
    return engine::cast<LuckySpinReward>(prizes->objectAtIndex(static_cast<std::size_t>(sector)));
}

engine::Node* labelAt(engine::Array* labels, int sector) {
    if (!labels || sector < 0 || sector >= static_cast<int>(labels->count())) {
        return nullptr;
    }
    return static_cast<engine::Node*>(labels->objectAtIndex(static_cast<std::size_t>(sector)));
}

// Lasts 2 * (0.3 + 0.3) = 1.2 seconds. On a coin label it must end before the shrink that starts
// at 1.6 seconds, since both drive the scale of the same node.
engine::FiniteTimeAction* pulse() {
    return engine::Repeat::create(
        engine::Sequence::create({engine::ScaleTo::create(0.3f, 1.3f), engine::ScaleTo::create(0.3f, 1)}), 2);
}

} // namespace

// Fails with null when the background picture does not load, before any game object is made.
MiniGameAlert_1001* MiniGameAlert_1001::createFromFile() {
    engine::Sprite* background = engine::Sprite::create(kBackgroundFile);
    return background ? build(background) : nullptr;
}

MiniGameAlert_1001* MiniGameAlert_1001::create() {
    return build(frameSprite(kBackgroundFile));
}

// The new object starts with one reference owned here: it is released when the init fails, and
// handed to the autorelease pool when it succeeds. Loading and building the view happen inside
// initWithBackgroundNode, so initGame is not needed.
MiniGameAlert_1001* MiniGameAlert_1001::build(engine::Node* background) {
    auto* game = new MiniGameAlert_1001();
    if (!game->initWithBackgroundNode(background)) {
        game->release();
        return nullptr;
    }
    return engine::autoreleased(game);
}

bool MiniGameAlert_1001::initWithBackgroundNode(engine::Node* background) {
    if (!MiniGameAlert::initWithBackgroundNode(background)) {
        return false;
    }
    // The sheets must be in before createView, which looks up its frames by name.
    load();
    return createView();
}

void MiniGameAlert_1001::load() {
    loadGameSheets(kSheet);
}

void MiniGameAlert_1001::unload() {
    for (const char* key : {"Slots/Slots_1001/MiniGameBg_1", "Slots/Slots_1001/MiniGameBg_2",
                            "Slots/Slots_1001/MiniGameDisk"}) {
        LayerBoard::unloadTextureForKey(key);
    }
    unloadWithTwin(kSheet);
}

AlertBase* MiniGameAlert_1001::createResultAlert() {
    // Relies on both spins being over, because spinActionDone fills these two members. The bonus
    // is passed on without the multiplier applied.
    return MiniGameResultAlert_1001::createWithBonus(m_lBonus, m_nMultiplier);
}

engine::Point MiniGameAlert_1001::diskCentre() const {
    const engine::Size size = getContentSize();
    return engine::Point(size.width / 2, MiniGameAlert::byFit(126, 201.25f, 369));
}

// Half the disk picture's width, or 0 until createView has set m_pDisk.
float MiniGameAlert_1001::diskRadius() const {
    return m_pDisk ? m_pDisk->getContentSize().width / 2 : 0;
}

// Missing prizes and negative weights count as 0, the same rule sectorOfDraw follows, so a draw
// from 1 to this total always lands on a sector with a weight.
int MiniGameAlert_1001::totalWeight(engine::Array* prizes) {
    int total = 0;
    for (int sector = 0; sector < kSectorCount; ++sector) {
        if (LuckySpinReward* prize = prizeAt(prizes, sector)) {
            total += std::max(prize->getProbability(), 0);
        }
    }
    return total;
}

// Walks the running sum of the weights until it reaches the draw, which counts from 1. With
// weights 10, 0, 30, draws 1 to 10 give sector 0 and 11 to 40 give sector 2; the zero weight is
// passed over because the sum does not grow there. A draw beyond the total falls to the last
// sector.
int MiniGameAlert_1001::sectorOfDraw(engine::Array* prizes, int draw) {
    int sum = 0;
    for (int sector = 0; sector < kSectorCount; ++sector) {
        LuckySpinReward* prize = prizeAt(prizes, sector);
        sum += prize ? std::max(prize->getProbability(), 0) : 0;
        if (sum >= draw) {
            return sector;
        }
    }
    return kSectorCount - 1;
}

// The turn still to make from `rotation`: up to the next whole turn, six more turns, then on to
// the sector. From 100 degrees to sector 3 with offset 5 it is 360 + 2160 + 108 + 5 - 100 = 2533,
// which ends at 2633, or 113 within the circle.
float MiniGameAlert_1001::totalAngle(float rotation, int sector, float offset) {
    const float base = std::ceil(rotation / 360) * 360 + 2160;
    return base + 36.0f * static_cast<float>(sector) + offset - rotation;
}

// The inverse of totalAngle: adding half a sector rounds to the nearest centre. 113 gives
// floor(131 / 36) = 3, and 350 gives 10, which the modulo wraps to sector 0. fmod keeps the sign
// of its input, so negative rotations are first lifted by 360.
int MiniGameAlert_1001::sectorAtRotation(float rotation) {
    float angle = std::fmod(rotation, 360.0f);
    if (angle < 0) {
        angle += 360;
    }
    return static_cast<int>(std::floor((angle + 18) / 36)) % kSectorCount;
}

bool MiniGameAlert_1001::createView() {
    AlertBase::createView();
    setAnimationType(kAlertAnimationTop);
    setShowShadowLayer(false, nullptr);
    Slots* slots = currentSlots();
    if (!slots) {
        return false;
    }
    // Must precede getBoxBonusReward, whose first entry is read as the coin wheel and second as
    // the multiplier wheel. Without both the view is refused before anything is added to the
    // popup.
    slots->initBoxBonusReward();
    engine::Array* wheels = slots->getBoxBonusReward();
    if (!wheels || wheels->count() < 2) {
        return false;
    }
    m_pCoinPrizes = engine::cast<engine::Array>(wheels->objectAtIndex(0));
    m_pMultiplierPrizes = engine::cast<engine::Array>(wheels->objectAtIndex(1));
    if (!m_pCoinPrizes || !m_pMultiplierPrizes) {
        return false;
    }

    const engine::Size size = getContentSize();
    const engine::Point centre = diskCentre();
    engine::Sprite* disk = engine::Sprite::create("Slots/Slots_1001/MiniGameDisk.pvr.ccz");
    // An empty sprite stands in when the picture does not load, so the spin code can use m_pDisk
    // without checking it.
    m_pDisk = disk ? disk : engine::Sprite::create();
    m_pDisk->setPosition(centre);
    addChild(m_pDisk);
    const float radius = diskRadius();

    // Twenty lights around the disk, neighbours blinking in turn.
    engine::SpriteFrame* frames[2] = {
        engine::SpriteFrameCache::shared().spriteFrameByName("MiniGameAlert/light_1.png"),
        engine::SpriteFrameCache::shared().spriteFrameByName("MiniGameAlert/light_2.png")};
    const float lightRadius = byFit(177, 258.75f, 365);
    for (int i = 0; i < kLightCount; ++i) {
        engine::Sprite* light =
            frameSprite(i % 2 == 0 ? "MiniGameAlert/light_1.png" : "MiniGameAlert/light_2.png");
        const float angle = 18.0f * static_cast<float>(i) * kDegrees;
        light->setPosition(centre.x - std::sin(angle) * lightRadius,
                           centre.y + std::cos(angle) * lightRadius);
        addChild(light);
        // The animation starts on the frame the light already shows, so neighbours stay opposite
        // at each half-second swap. With either frame absent the light simply does not blink. The
        // lights belong to the popup and not the disk, so they do not turn with it.
        if (frames[0] && frames[1]) {
            light->runAction(engine::RepeatForever::create(engine::Animate::create(
                engine::Animation::createWithSpriteFrames({frames[i % 2], frames[(i + 1) % 2]}, 0.5f))));
        }
    }

    // The labels of each sector, reading along its radius: coins now, multipliers later.
    m_pCoinLabels = engine::Array::create();
    m_pMultiplierLabels = engine::Array::create();
    const long long totalBet = DataSource::sharedDataSource()->getGameUser()->getTotalBetCount();
    const engine::Point middle(radius, m_pDisk->getContentSize().height / 2);
    const float coinRadius = byFit(110, 156.25f, 230);
    const float multiplierRadius = byFit(110, 165.625f, 230);
    for (int i = 0; i < kSectorCount; ++i) {
        const float b = 36.0f * static_cast<float>(i);
        // Sectors are laid out counter-clockwise from the top while positive rotation is
        // clockwise, so turning the disk by 36 * i brings sector i to the pointer. For i = 5 the
        // direction is (0, -1), the bottom.
        const engine::Point direction(-std::sin(b * kDegrees), std::cos(b * kDegrees));
        LuckySpinReward* coinPrize = prizeAt(m_pCoinPrizes, i);
        AnimateLabel* coin = AnimateLabel::create("", "MiniGameAlert/number_1/", nullptr);
        coin->setPerfectWidth(109.375f);
        coin->setCharacterOffset(engine::Point(-3, 0));
        coin->setLabelFormat(kLabelFormatWholeNumber);
        coin->setAbbreviation(true, 5, 8, false);
        // The same product of total bet and reward that spinActionDone awards; change both
        // together or the wheel will show one sum and pay another.
        coin->updateLabelNumber(static_cast<double>(totalBet * (coinPrize ? coinPrize->getRewardCount() : 0)),
                                false);
        coin->setPosition(middle.x + direction.x * coinRadius, middle.y + direction.y * coinRadius);
        coin->setRotation(90 - b);
        m_pDisk->addChild(coin);
        m_pCoinLabels->addObject(coin);

        LuckySpinReward* multiplierPrize = prizeAt(m_pMultiplierPrizes, i);
        // An int takes at most 11 characters with its sign, so with the X and the terminator 13
        // bytes are enough.
        char text[16];
        std::snprintf(text, sizeof text, "%dX", multiplierPrize ? multiplierPrize->getRewardCount() : 0);
        QXLabelSpriteFrame* multiplier = QXLabelSpriteFrame::create(text, "MiniGameAlert/number_1/", nullptr);
        multiplier->setCharacterOffset(engine::Point(-3, 0));
        multiplier->setPosition(middle.x + direction.x * multiplierRadius,
                                middle.y + direction.y * multiplierRadius);
        multiplier->setRotation(90 - b);
        // Hidden in the coins' sectors until the first spin ends, when spinActionDone scales and
        // fades them in.
        multiplier->setOpacity(0);
        multiplier->setScale(0);
        m_pDisk->addChild(multiplier);
        m_pMultiplierLabels->addObject(multiplier);
    }

    engine::Sprite* pointer = frameSprite("MiniGameAlert/pointer.png");
    pointer->setPosition(centre.x, byFit(288, 445, 710));
    addChild(pointer, 1);

    engine::Sprite* spin = frameSprite("MiniGameAlert/spin.png");
    engine::Sprite* hub = frameSprite("MiniGameAlert/spinBg.png");
    spin->setPosition(hub->getContentSize().width / 2, hub->getContentSize().height / 2);
    hub->addChild(spin);
    m_pSpinButton = MenuItemSpriteExt::create(hub, nullptr, this,
                                              engine::menuSelector(&MiniGameAlert_1001::spinMenuItemAction));
    m_pSpinButton->setPosition(centre);
    m_pSpinButton->setTag(kSpinButtonTag);
    getBoardMenu()->addChild(m_pSpinButton);

    engine::Sprite* ground = engine::Sprite::create("Slots/Slots_1001/MiniGameBg_2.pvr.ccz");
    if (ground) {
        ground->setAnchorPoint(engine::Point(0.5f, 0));
        ground->setPosition(size.width / 2, -1.25f);
        // Layer 3 covers the disk and the pointer at 1, but stays under the prize boxes at 4 and
        // the tips at 10.
        addChild(ground, 3);
    }
    engine::Sprite* front = frameSprite("MiniGameAlert/2.png");
    front->setAnchorPoint(engine::Point(0.5f, 0));
    front->setPosition(size.width / 2, -1.25f);
    addChild(front, 3);

    m_pFirstTip = makeTip(engine::Point(centre.x + 155, centre.y + 83.75f));
    bob(m_pFirstTip);
    return true;
}

engine::Sprite* MiniGameAlert_1001::makeTip(const engine::Point& at) {
    engine::Sprite* tip = frameSprite("MiniGameAlert/tip.png");
    engine::Sprite* text = frameSprite("MiniGameAlert/tip_1.png");
    text->setPosition(tip->getContentSize().width / 2, tip->getContentSize().height * 0.52f);
    tip->addChild(text);
    tip->setPosition(at);
    addChild(tip, kTipZOrder);
    return tip;
}

// The two moves cancel out, so the tip returns to its place every 1.2 seconds and does not drift
// however long it bobs.
void MiniGameAlert_1001::bob(engine::Node* tip) {
    const engine::Point by(12.5f, 12.5f);
    tip->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.6f, by), engine::MoveBy::create(0.6f, engine::Point(-by.x, -by.y))})));
}

void MiniGameAlert_1001::spinMenuItemAction(engine::Object* sender) {
    if (m_bSpinning || m_nStage > 2 || (m_nStage == 2 && m_nMultiplier > 0)) {
        return;
    }
    // A null sender spins the wheel without the tap sound.
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    getBoardMenu()->setEnabled(false);
    // Bobbing has to stop first, or it would go on moving the tip during the flight. Clearing the
    // reference is fine at this point, as the popup still holds the tip as its child until
    // RemoveSelf runs.
    for (engine::Ref<engine::Sprite>* tip : {&m_pFirstTip, &m_pSecondTip}) {
        if (*tip) {
            (*tip)->stopAllActions();
            (*tip)->runAction(engine::Sequence::create(
                {engine::EaseSineOut::create(engine::MoveBy::create(0.5f, engine::Point(500, 500))),
                 engine::RemoveSelf::create()}));
            *tip = nullptr;
        }
    }

    const float rotation = m_pDisk->getRotation();
    // A draw bounded by the weights' total, so that weights short of 100 still pay a sector
    // of this wheel in proportion.
    engine::Array* prizes = m_nStage == 1 ? m_pCoinPrizes : m_pMultiplierPrizes;
    const int total = totalWeight(prizes);
    const int draw = RandomUtil::randomRangeInt(1, total > 0 ? std::min(total, 100) : 100);
    // A wheel whose weights add up to 0 pays sector 0. With a total of 60 the draw runs from 1 to
    // 60, so sectorOfDraw does not need its fallback.
    m_nChosenSector = total > 0 ? sectorOfDraw(prizes, draw) : 0;
    // The machine's first game pays the first coin sector, its second the first multiplier.
    const int games = GameStatistics::getInstance()->getMiniGameCount(kSlotsType1001);
    if ((m_nStage == 1 && games == 1) || (m_nStage == 2 && games == 2)) {
        m_nChosenSector = 0;
    }
    const float offset = RandomUtil::randomRoundFloat(0, kMaxOffset);
    m_fTotalAngle = totalAngle(rotation, m_nChosenSector, offset);
    const float accelerationAngle = kMaxSpeed * kAccelerationTime / 2;
    const float decelerationAngle = kMaxSpeed * kDecelerationTime / 2;
    // The angle is the area under a speed curve that ramps up, holds and ramps down; each ramp
    // covers half of top speed times its duration, and the hold makes up the rest. totalAngle
    // gives at least 2160 degrees, so this time stays positive as long as the two ramps together
    // cover less than that.
    m_fCruiseTime = (m_fTotalAngle - accelerationAngle - decelerationAngle) / kMaxSpeed;
    m_fSpeed = 0;
    m_fElapsed = 0;
    m_bSpinning = true;
    schedule(engine::scheduleSelector(&MiniGameAlert_1001::spinAction));
}

float MiniGameAlert_1001::speedAt(float t) const {
    const float ta = kAccelerationTime;
    const float tc = m_fCruiseTime;
    if (t <= 0) {
        return 0;
    }
    if (t < ta) {
        return kAcceleration * t;
    }
    if (t < ta + tc) {
        return kMaxSpeed;
    }
    // Past the end of the braking the line would go below zero, so the speed is held at 0.
    return std::max(kMaxSpeed - kDeceleration * (t - ta - tc), 0.0f);
}

// Degrees turned by time t, the integral of speedAt summed phase by phase. Clamping t to the
// length of the spin makes the result level off at the full angle, so a late or long frame cannot
// carry the disk past its sector.
float MiniGameAlert_1001::angleAt(float t) const {
    const float ta = kAccelerationTime;
    const float tc = m_fCruiseTime;
    const float td = kDecelerationTime;
    t = std::min(std::max(t, 0.0f), ta + tc + td);
    const float accelerating = std::min(t, ta);
    float angle = kAcceleration * accelerating * accelerating / 2;
    if (t > ta) {
        angle += kMaxSpeed * (std::min(t, ta + tc) - ta);
    }
    if (t > ta + tc) {
        const float u = t - ta - tc;
        angle += kMaxSpeed * u - kDeceleration * u * u / 2;
    }
    return angle;
}

void MiniGameAlert_1001::spinAction(float dt) {
    const float t = m_fElapsed;
    // Tests the time before this frame is added, so the frame that crosses the end still moves the
    // disk its last bit and the next call finishes the spin.
    if (t - kAccelerationTime - m_fCruiseTime - kDecelerationTime >= kEpsilon) {
        unschedule(engine::scheduleSelector(&MiniGameAlert_1001::spinAction));
        m_bSpinning = false;
        // Rest where the disk stands, in [0, 360).
        const float rest = m_pDisk->getRotation();
        // 2633 becomes 113. Floor also brings a negative angle into the range, so -10 would become
        // 350.
        m_pDisk->setRotation(rest - std::floor(rest / 360) * 360);
        spinActionDone();
        return;
    }
    // The exact area under the speed profile over the frame, whatever phases it spans.
    const float next = t + dt;
    m_fElapsed = next;
    m_fSpeed = speedAt(next);
    // Adding differences keeps the starting rotation in place, and over the whole spin they sum to
    // the full angle whatever the frame rate.
    m_pDisk->setRotation(m_pDisk->getRotation() + (angleAt(next) - angleAt(t)));
}

// Adds a prize box just below the bottom edge, slides it up in half a second and then calls
// `done`. The returned label is the child that shows the number; callers store it at once, because
// `done` reads it from their member.
AnimateLabel* MiniGameAlert_1001::raiseBox(const char* frame, const char* title, float x,
                                           engine::CallSelector done) {
    engine::Sprite* box = frameSprite(frame);
    box->setPosition(x, -box->getContentSize().height / 2);
    // Over the foreground strip, which our art draws opaque.
    addChild(box, 4);
    const engine::Size boxSize = box->getContentSize();
    engine::Sprite* caption = frameSprite(title);
    caption->setPosition(boxSize.width / 2, boxSize.height * 0.72f);
    box->addChild(caption);
    AnimateLabel* label = AnimateLabel::create("0", "MiniGameAlert/number_2/", nullptr);
    label->setLabelFormat(kLabelFormatWholeNumber);
    label->setAbbreviation(true, 5, 8, false);
    label->setPerfectWidth(125);
    label->setCharacterOffset(engine::Point(-3.125f, 0));
    label->setPosition(boxSize.width / 2, boxSize.height * 0.32f);
    box->addChild(label);
    box->runAction(engine::Sequence::create({engine::EaseSineOut::create(engine::MoveTo::create(
                                                 0.5f, engine::Point(x, 34.375f + boxSize.height / 2))),
                                             engine::CallFunc::create(this, done)}));
    return label;
}

void MiniGameAlert_1001::spinActionDone() {
    playEffect(kSoundEffectMiniGameRewardGood, false);
    const float centre = getContentSize().width / 2;
    if (m_nStage == 1) {
        m_nStage = 2;
        LuckySpinReward* prize = prizeAt(m_pCoinPrizes, m_nChosenSector);
        // Reads the total bet again and multiplies: a bet of 500 on a reward of 20 makes 10000. A
        // missing prize makes 0.
        m_lBonus = DataSource::sharedDataSource()->getGameUser()->getTotalBetCount() *
                   (prize ? prize->getRewardCount() : 0);
        if (engine::Node* chosen = labelAt(m_pCoinLabels, m_nChosenSector)) {
            chosen->runAction(pulse());
        }
        // The swap is timed as one chain: the winner pulses until 1.2 seconds, all coins shrink
        // from 1.6 to 2, and the multipliers grow from 2 to 2.4.
        for (engine::Object* object : *m_pCoinLabels) {
            static_cast<engine::Node*>(object)->runAction(engine::Sequence::create(
                {engine::DelayTime::create(1.6f),
                 engine::Spawn::create({engine::ScaleTo::create(0.4f, 0), engine::FadeOut::create(0.4f)})}));
        }
        for (engine::Object* object : *m_pMultiplierLabels) {
            static_cast<engine::Node*>(object)->runAction(engine::Sequence::create(
                {engine::DelayTime::create(2),
                 engine::Spawn::create({engine::ScaleTo::create(0.4f, 1), engine::FadeIn::create(0.4f)})}));
        }
        const engine::Point centrePoint = diskCentre();
        const engine::Point rest(centrePoint.x + 155, centrePoint.y + 83.75f);
        // Starts 500 points off its resting place in both directions; the move below takes back
        // the same distance, so the two must match.
        m_pSecondTip = makeTip(engine::Point(rest.x + 500, rest.y + 500));
        m_pSecondTip->runAction(engine::Sequence::create(
            {engine::DelayTime::create(2), engine::MoveBy::create(0.4f, engine::Point(-500, -500))}));
        // Taps come back at 2.5 seconds, just after the multipliers and the tip have settled at
        // 2.4.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(2.5f), engine::CallFunc::create([this] { enableBaseMenu(); })}));
        m_pBonusLabel = raiseBox("MiniGameAlert/bonusBg.png", "MiniGameAlert/bonus.png", centre - 93.75f,
                                 engine::callSelector(&MiniGameAlert_1001::bonusBgActionDone));
        return;
    }
    // Stage 3 makes spinMenuItemAction refuse further spins, and this path never turns the menu
    // back on.
    m_nStage = 3;
    LuckySpinReward* prize = prizeAt(m_pMultiplierPrizes, m_nChosenSector);
    m_nMultiplier = prize ? prize->getRewardCount() : 0;
    if (engine::Node* chosen = labelAt(m_pMultiplierLabels, m_nChosenSector)) {
        chosen->runAction(pulse());
    }
    m_pMultiplierLabel =
        raiseBox("MiniGameAlert/multipleBg.png", "MiniGameAlert/multiplier.png", centre + 93.75f,
                 engine::callSelector(&MiniGameAlert_1001::multipleBgActionDone));
    // Leaves 2 seconds after the box has risen for its number to be read before the result covers
    // the game.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(2.5f), engine::CallFunc::create([this] { showResultAlert(); })}));
}

void MiniGameAlert_1001::enableBaseMenu() {
    getBoardMenu()->setEnabled(true);
    // The tip begins to bob only now, once its flight in is over; it is null if a second spin has
    // already sent it away.
    if (m_pSecondTip) {
        bob(m_pSecondTip);
    }
}

void MiniGameAlert_1001::bonusBgActionDone() {
    // Runs once the box has come to rest, so the count up from 0 is seen in full.
    m_pBonusLabel->updateLabelNumber(static_cast<double>(m_lBonus), true);
}

void MiniGameAlert_1001::multipleBgActionDone() {
    m_pMultiplierLabel->updateLabelNumber(m_nMultiplier, true);
}

engine::Rect MiniGameAlert_1001::getViewRect() const {
    engine::Node* background = getBackgroundNode();
    return ViewScissor::viewRect(background, background ? background->getContentSize() : engine::Size());
}

void MiniGameAlert_1001::beforeDraw() {
    m_scissor.begin(getViewRect());
}

void MiniGameAlert_1001::afterDraw() {
    m_scissor.end();
}

// Clips the game and its children to the background's rectangle, which hides boxes waiting below
// the edge and tips flying out. begin and end must stay paired around the drawing, so the
// invisible case returns before either is called.
void MiniGameAlert_1001::visit() {
    if (!isVisible()) {
        return;
    }
    beforeDraw();
    MiniGameAlert::visit();
    afterDraw();
}

/*
 * Places one sector of the wheel and its coin label by turning the whole node about the wheel's
 * centre. initWithIndex takes the sector count and the coins from TurnTable and stores the angle
 * limits, from which the two random-angle methods later draw. The success effect is laid out in
 * the node's own turned coordinates, where the label lies along the negative x axis.
 */
#include "lobby/SectorNode.h"

#include "lobby/FeatureArt.h"

#include "kit/MathUtil.h"
#include "kit/RandomUtil.h"
#include "slots/TurnTable.h"
#include "ui/AnimateLabel.h"
#include "ui/ParticleUtil.h"

#include "engine/runtime/Actions.h"
#include "engine/runtime/ParticleSystem.h"

#include <cmath>

namespace {

constexpr float kLabelArtX = -293.0f;
constexpr float kLabelCharacterOffset = -2.0f;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

} // namespace

SectorNode* SectorNode::createWithIndex(int index) {
    auto* node = new SectorNode();
    return engine::autoreleasedIf(node, node->initWithIndex(index));
}

bool SectorNode::initWithIndex(int index) {
    if (!Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    m_nIndex = index;
    TurnTable* table = TurnTable::getInstance();
    const int count = table->getSectorCount();
    // With 15 sectors a step is 24 degrees, so index 3 spans 72 to 96. A count of zero leaves both
    // limits at 0 instead of dividing by it.
    const float step = count > 0 ? 360.0f / static_cast<float>(count) : 0.0f;
    m_fAngleLower = static_cast<float>(index) * step;
    m_fAngleUpper = static_cast<float>(index + 1) * step;

    AnimateLabel* label =
        AnimateLabel::create("0", "DailySlots/SpinNum/", "DailySlotsLayer/DailySlots.pvr.ccz");
    // The sector is still created when the label can't be, and getCoinLabel then returns null.
    if (label) {
        label->setLabelFormat(kLabelFormatWholeNumber);
        const int coins = table->getRewordCoinsNumberByIndex(index, false);
        label->setString(MathUtil::getShortNumberStringWithDelimiter(coins, 4, 8));
        label->setCharacterOffset(engine::Point(FeatureArt::points(kLabelCharacterOffset), 0.0f));
        label->setAnchorPoint(engine::Point(0.0f, 0.5f));
        label->setPosition(FeatureArt::points(kLabelArtX), 0.0f);
        addChild(label, 1);
        m_pCoinLabel = label;
    }
    // The label lies to the left of the origin, so a quarter turn clockwise brings sector 0's
    // label to the top; index 3 of 15 gets 72 + 90 = 162 degrees.
    setRotation(static_cast<float>(index) * step + 90.0f);
    return true;
}

float SectorNode::getRandAngleInSector() const {
    // Each call draws anew, so a caller that needs the same angle twice must keep the first
    // result.
    return RandomUtil::randomRangeFloat(m_fAngleLower, m_fAngleUpper);
}

float SectorNode::getAngleInTurnTable() const {
    // 12 is half of a 24 degree step, which ties it to 15 sectors: index 3 gives 60 to 84, centred
    // on its label at 72. Sector 0 can give a negative angle.
    return getRandAngleInSector() - 12.0f;
}

// Each call adds new emitters, and nothing here removes those of an earlier call.
void SectorNode::showSuccessParticle() {
    const float s = FeatureArt::points(1.0f);
    const float r = FeatureArt::points(kParticlePathRadius);
    if (engine::ParticleSystem* sparkle = ParticleUtil::createWithParticleType(kParticleTypeParticle2)) {
        sparkle->setPositionType(engine::ParticleSystem::PositionType::Relative);
        sparkle->setStartSize(sparkle->getStartSize() * s);
        // A negative end size is passed over and keeps its value.
        if (sparkle->getEndSize() >= 0.0f) {
            sparkle->setEndSize(sparkle->getEndSize() * s);
        }
        sparkle->setPosition(0.0f, 0.0f);
        addChild(sparkle, 2);
        const engine::Point low(-r * std::cos(12.0f * kDegrees), -r * std::sin(12.0f * kDegrees));
        const engine::Point high(low.x, -low.y);
        // The radii take one second for a length of r, so dividing the chord by r keeps the speed
        // even: 2 x sin 12 is about 0.42 seconds.
        const float rim = (high.y - low.y) / r;
        sparkle->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveTo::create(1.0f, low), engine::MoveTo::create(rim, high),
                                      engine::MoveTo::create(1.0f, engine::Point(0.0f, 0.0f))})));
    }
    if (engine::ParticleSystem* spray = ParticleUtil::createWithParticleType(kParticleTypeSpray)) {
        spray->setPosition(0.0f, 0.0f);
        spray->setRotation(-90.0f);
        spray->setScale(s);
        addChild(spray, 2);
    }
}

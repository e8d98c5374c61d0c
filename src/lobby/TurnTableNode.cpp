/*
 * Turns a wheel of sectors so that it comes to rest with a drawn sector under the pointer. spin
 * asks the wheel model for the sector, spinToSector works out the final rotation and schedules
 * updateTable, and that method moves the wheel frame by frame through speeding up, cruising,
 * slowing down and landing. The phases share the speed, the deceleration step and the target
 * rotation. spinEnd then reports to the registered target. The speed and the step are used up by a
 * spin and set again only in init.
 */
#include "lobby/TurnTableNode.h"

#include "lobby/FeatureArt.h"
#include "lobby/SectorNode.h"

#include "kit/DictionaryPath.h"
#include "kit/QXResolutionHelper.h"
#include "kit/RandomUtil.h"
#include "slots/TurnTable.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/runtime/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTopSpeed = 6.0f;
constexpr float kCruiseEndMin = 460.0f;
constexpr float kCruiseEndMax = 470.0f;
constexpr float kCreepSpeed = 0.18f;
constexpr float kSlowestCreep = 0.1f;
constexpr float kLandingReach = 0.2f;

// The numbers of a list, or false when the list is missing or holds something else.
bool numbersOf(const engine::Dictionary* cfg, const char* path, std::vector<double>& out) {
    const engine::Array* list = arrayAtPath(cfg, path, nullptr);
    if (!list) {
        return false;
    }
    for (engine::Object* item : *list) {
        double value = 0.0;
        if (!valueAsNumber(item, value)) {
            return false;
        }
        out.push_back(value);
    }
    return true;
}

} // namespace

TurnTableNode* TurnTableNode::create() {
    auto* node = new TurnTableNode();
    return engine::autoreleasedIf(node, node->init());
}

bool TurnTableNode::isUsableCfg(const engine::Dictionary* cfg) {
    if (!cfg) {
        return false;
    }
    std::vector<double> coins;
    std::vector<double> weights;
    if (!numbersOf(cfg, "Free/NumbersInSector", coins) || !numbersOf(cfg, "Free/Distribution", weights)) {
        return false;
    }
    if (coins.size() != kSectorCount || weights.size() != kSectorCount) {
        return false;
    }
    double total = 0.0;
    for (double weight : weights) {
        // The finite test is needed beside the sign test, since a NaN is not below 0 and would
        // spoil the total.
        if (!std::isfinite(weight) || weight < 0.0) {
            return false;
        }
        total += weight;
    }
    for (double value : coins) {
        if (!std::isfinite(value) || value < 0.0) {
            return false;
        }
    }
    return total > 0.0;
}

bool TurnTableNode::init() {
    if (!Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    ignoreAnchorPointForPosition(false);
    // The wheel turns about its anchor, so the anchor has to be the centre for the sectors to stay
    // in place around the pointer.
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    FeatureArt::addScaledPicture(this, "bg_turntable_free.png", -1);
    const engine::Size size = getContentSize();

    m_fSpeed = 0.0f;
    m_fAcceleration = 0.1f;
    m_fDecelerationStep = 0.04f;
    m_nTableState = kTableStateIdle;
    for (int i = 0; i < kSectorCount; ++i) {
        SectorNode* sector = SectorNode::createWithIndex(i);
        if (!sector) {
            return false;
        }
        sector->setCascadeOpacityEnabled(true);
        sector->setPosition(size.width / 2, size.height / 2);
        addChild(sector);
        m_sectors.emplace_back(sector);
    }
    return true;
}

void TurnTableNode::setSpinEndCallback(engine::Object* target, engine::MenuSelector selector) {
    m_pSpinEndTarget = target;
    m_spinEndSelector = selector;
}

SectorNode* TurnTableNode::getSector(int index) const {
    if (index < 0 || index >= static_cast<int>(m_sectors.size())) {
        return nullptr;
    }
    return m_sectors[static_cast<std::size_t>(index)];
}

bool TurnTableNode::spin() {
    int index = TurnTable::getInstance()->spin();
    // The model's answer indexes our own sectors only within the wheel.
    if (index < 0 || index >= kSectorCount) {
        index = 0;
    }
    // Kept for the success effect. A direct call to spinToSector does not set it.
    m_pSuccessSector = getSector(index);
    spinToSector(index);
    m_bSpinning = true;
    return true;
}

void TurnTableNode::spinToSector(int index) {
    m_nTableState = kTableStateAccelerating;
    schedule(engine::scheduleSelector(&TurnTableNode::updateTable));
    float rotation = getRotation();
    // Drops whole turns and keeps the sign: 750 becomes 30 and -750 becomes -30.
    rotation -= static_cast<float>(360 * (static_cast<int>(rotation) / 360));
    setRotation(rotation);
    const float landing = getTargetRotation(index);
    // Turning the wheel clockwise by 360 minus a sector's angle brings that sector to the top,
    // hence the subtraction. From rotation 0, a landing angle of 120 gives 1320, for which
    // sectorAtRotation returns 5.
    m_fTargetRotation = 1440.0f - rotation - landing;
}

// Returns the landing angle alone; spinToSector adds the full turns. An unknown sector counts as
// angle 0.
float TurnTableNode::getTargetRotation(int index) {
    SectorNode* sector = getSector(index);
    if (!sector) {
        return 0.0f;
    }
    float angle = sector->getAngleInTurnTable();
    // The position inside the 24-degree sector, where 12 is the middle. Within about 3 degrees of
    // a border the angle moves 3 degrees inward, so the pointer does not rest on a dividing line:
    // 109 has position 1 and becomes 112, and 130 has position 22 and becomes 127.
    int inSector = (static_cast<int>(angle) + 12) % 24;
    if (inSector <= 3) {
        angle += 3.0f;
        inSector = (static_cast<int>(angle) + 12) % 24;
    }
    if (inSector > 20) {
        angle -= 3.0f;
    }
    return angle;
}

void TurnTableNode::updateTurnTabelRotation(float delta) {
    setRotation(getRotation() + delta);
}

void TurnTableNode::updateTable(float) {
    switch (m_nTableState) {
    case kTableStateAccelerating:
        m_fSpeed += m_fAcceleration;
        // The rotation follows from the speed as v * v / 2a, counted from 0 and not from the
        // rotation before the spin. At speed 6 that is 36 / 0.2 = 180 degrees, after about 60
        // frames.
        setRotation(m_fSpeed * m_fSpeed / (2.0f * m_fAcceleration));
        if (m_fSpeed > kTopSpeed) {
            m_nTableState = kTableStateCruising;
        }
        break;
    case kTableStateCruising: {
        updateTurnTabelRotation(m_fSpeed);
        // A new margin is drawn each frame, so the point where braking begins varies a little from
        // spin to spin.
        const float margin = RandomUtil::randomRangeFloat(kCruiseEndMin, kCruiseEndMax);
        if (getRotation() >= m_fTargetRotation - margin) {
            // Braking starts at an exact distance and an exact speed, because the steps below are
            // tuned to use up roughly that distance.
            setRotation(m_fTargetRotation - margin);
            m_fSpeed = kTopSpeed;
            m_nTableState = kTableStateDecelerating;
        }
        break;
    }
    case kTableStateDecelerating:
        // Going from 6 to 2 in steps of 0.04 takes about 100 frames and 398 degrees. The later
        // bands shrink the step, so the wheel eases out over what remains.
        if (m_fSpeed >= 2.0f) {
            m_fSpeed -= m_fDecelerationStep;
        } else if (m_fSpeed >= 0.5f) {
            m_fDecelerationStep *= 0.99f;
            m_fSpeed -= m_fDecelerationStep;
        } else if (m_fSpeed >= 0.2f) {
            m_fSpeed -= m_fDecelerationStep;
        } else if (m_fSpeed >= kCreepSpeed) {
            m_fDecelerationStep *= 0.9f;
            m_fSpeed -= m_fDecelerationStep;
        } else if (getRotation() <= m_fTargetRotation - 8.0f) {
            m_fSpeed = kCreepSpeed;
        } else {
            // The lower limit keeps the wheel moving, so it cannot stall short of the target.
            m_fSpeed = std::max(m_fSpeed - 0.01f, kSlowestCreep);
        }
        // The last 0.2 degrees are closed in one go, so the rotation ends exactly on the target
        // instead of a fraction past it.
        if (getRotation() + kLandingReach >= m_fTargetRotation) {
            setRotation(m_fTargetRotation);
            m_nTableState = kTableStateLanded;
        } else {
            updateTurnTabelRotation(m_fSpeed);
        }
        break;
    case kTableStateLanded:
        // Landing is handled one frame after the wheel stops. Unscheduling first keeps the end
        // from being reported again on the next frame.
        unschedule(engine::scheduleSelector(&TurnTableNode::updateTable));
        spinEnd();
        break;
    default:
        break;
    }
}

void TurnTableNode::spinEnd() {
    // Cleared before the callback, so a target that asks isSpinning from inside it gets false.
    m_bSpinning = false;
    // Both parts must be set, otherwise the spin ends without a report. The target is a plain
    // pointer and has to outlive the spin or be cleared first.
    if (m_pSpinEndTarget && m_spinEndSelector) {
        (m_pSpinEndTarget->*m_spinEndSelector)(this);
    }
}

void TurnTableNode::showSectorSuccessParticle() {
    if (m_pSuccessSector) {
        m_pSuccessSector->showSuccessParticle();
    }
}

int TurnTableNode::sectorAtRotation(float rotation) {
    // Sector i points at 24 i degrees clockwise from the top; the wheel turned by r brings
    // the direction -r under the pointer.
    double under = std::fmod(-static_cast<double>(rotation) + kSectorDegrees / 2, 360.0);
    if (under < 0) {
        under += 360.0;
    }
    // The remainder covers a tiny negative angle that rounds to 360 after the addition, which
    // would otherwise give sector 15.
    return static_cast<int>(under / kSectorDegrees) % kSectorCount;
}

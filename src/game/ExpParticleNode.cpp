/*
 * Flies a particle comet along a curve and lets it burst at the far end. runExpParticleToPoint
 * clears the last flight, then starts the comet's curve action and a repeating tick, through which
 * update turns the comet along its path. When the curve ends, stopCometParticle refreshes the
 * level display and starts the burst, and a delayed action on this node finally clears both
 * particles.
 */
#include "game/ExpParticleNode.h"

#include "game/GameLayer.h"

#include "kit/QXResPoint.h"
#include "ui/ParticleUtil.h"

#include "engine/runtime/Actions.h"
#include "engine/runtime/ParticleSystem.h"

#include <cmath>

namespace {

const float kFlightSeconds = 1.0f;
const float kHeadingInterval = 0.1f;
const float kBurstSeconds = 3.0f;

// Takes the member itself by reference, so the pointer is null as soon as the particle has left
// the scene; a second call then does nothing.
void removeParticle(engine::ParticleSystem*& particle) {
    if (!particle) {
        return;
    }
    particle->stopAllActions();
    particle->stopSystem();
    particle->removeFromParentAndCleanup(true);
    particle = nullptr;
}

} // namespace

bool ExpParticleNode::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    qorvex::QXResPoint* start = qorvex::QXResPoint::create();
    start->setPoint(engine::Point(906.0f, 70.0f), qorvex::kQXFitResolution_768x1024);
    start->setPoint(engine::Point(433.0f, 34.0f), qorvex::kQXFitResolution_320x480);
    start->setPoint(engine::Point(510.0f, 34.0f), qorvex::kQXFitResolution_320x568);
    start->setPoint(engine::Point(1128.0f, 72.0f), qorvex::kQXResolution_768x1280);
    m_startPoint = start->getPoint();
    m_lastPoint = m_startPoint;
    return true;
}

void ExpParticleNode::runExpParticleToPoint(const engine::Point& end) {
    m_endPoint = end;
    m_lastPoint = m_startPoint;
    stopExplodeParticle();
    // Cancels the last burst's removal timer, which runs on this node. Left running, it would
    // delete the new comet in mid-flight.
    stopAllActions();

    m_pComet = ParticleUtil::createWithParticleType(kParticleTypeComet);
    if (!m_pComet) {
        return;
    }
    m_pComet->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_pComet->setPosition(m_startPoint);
    addChild(m_pComet);
    // The curve leaves the start vertically. For an end above it the heading is 90 degrees, and 90
    // - 180 gives -90, the value update would compute.
    m_pComet->setAngle(-90.0f);

    // A curve that bends through the corner above the start.
    const engine::Point corner(m_startPoint.x, end.y);
    engine::BezierConfig curve;
    // From (906, 70) to (300, 740) the corner is (906, 740), so the control points are (906, 405)
    // and (603, 740).
    curve.controlPoint1 =
        engine::Point((m_startPoint.x + corner.x) / 2.0f, (m_startPoint.y + corner.y) / 2.0f);
    curve.controlPoint2 = engine::Point((corner.x + end.x) / 2.0f, (corner.y + end.y) / 2.0f);
    curve.endPosition = end;
    m_pComet->runAction(
        engine::Sequence::create({engine::BezierTo::create(kFlightSeconds, curve),
                                  engine::CallFunc::create([this]() { stopCometParticle(); })}));

    unschedule(engine::scheduleSelector(&ExpParticleNode::tick));
    schedule(engine::scheduleSelector(&ExpParticleNode::tick), kHeadingInterval);
}

void ExpParticleNode::update(float dt) {
    (void)dt;
    if (!m_pComet) {
        unscheduleAllSelectors();
        return;
    }
    const engine::Point now = m_pComet->getPosition();
    const float dx = now.x - m_lastPoint.x;
    const float dy = now.y - m_lastPoint.y;
    // Without movement there is no direction to take, so the last angle stays.
    if (dx != 0.0f || dy != 0.0f) {
        // The tail streams backwards.
        const float heading = std::atan2(dy, dx) * 180.0f / 3.14159265f;
        m_pComet->setAngle(heading - 180.0f);
    }
    m_lastPoint = now;
}

void ExpParticleNode::tick(float dt) {
    update(dt);
}

void ExpParticleNode::stopCometParticle() {
    unschedule(engine::scheduleSelector(&ExpParticleNode::tick));
    if (m_pComet) {
        // The stopped comet stays a child until stopExplodeParticle removes it together with the
        // burst.
        m_pComet->stopSystem();
    }
    if (GameLayer* scene = dynamic_cast<GameLayer*>(getParent())) {
        scene->updateLevelNode();
    }
    m_pExplosion = ParticleUtil::createWithParticleType(kParticleTypeExplode);
    if (m_pExplosion) {
        m_pExplosion->setAnchorPoint(engine::Point(0.5f, 0.5f));
        m_pExplosion->setPosition(m_endPoint);
        addChild(m_pExplosion);
    }
    // The timer runs on this node and not on the burst, so the comet is cleared even when no burst
    // could be made.
    runAction(engine::Sequence::create({engine::DelayTime::create(kBurstSeconds),
                                        engine::CallFunc::create([this]() { stopExplodeParticle(); })}));
}

void ExpParticleNode::stopExplodeParticle() {
    removeParticle(m_pComet);
    removeParticle(m_pExplosion);
}

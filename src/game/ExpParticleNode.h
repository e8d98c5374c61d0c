#pragma once

#include "engine/base/Geometry.h"
#include "engine/runtime/Layer.h"

namespace engine {
class ParticleSystem;
}

// The experience comet: after each spin a comet flies from the spin button to the end of the
// level bar's fill (1 s on a curve), then bursts there for 3 s; the level widget is refreshed
// when it arrives.
class ExpParticleNode : public engine::Layer {
public:
    ExpParticleNode() = default;
    bool init() override;

    // A new flight; an earlier comet and burst go at once.
    void runExpParticleToPoint(const engine::Point& end);
    // The comet's heading, every 0.1 s of a flight.
    void update(float dt) override;
    // Arrival: the level refreshed, the burst started.
    void stopCometParticle();
    void stopExplodeParticle();

    engine::ParticleSystem* getComet() const { return m_pComet; }
    engine::ParticleSystem* getExplosion() const { return m_pExplosion; }
    const engine::Point& getStartPoint() const { return m_startPoint; }
    const engine::Point& getEndPoint() const { return m_endPoint; }

private:
    void tick(float dt);

    engine::ParticleSystem* m_pComet = nullptr;
    engine::ParticleSystem* m_pExplosion = nullptr;
    engine::Point m_startPoint;
    engine::Point m_endPoint;
    engine::Point m_lastPoint;
};

#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/DrawTypes.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Texture2D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Dictionary;

// A particle system read from the common particle property-list format ("maxParticles",
// "duration", "emitterType" 0 gravity or 1 radius, "angle", "speed", "particleLifespan",
// colours "startColorRed" ... "finishColorAlpha", sizes, spins, "gravityx", "radialAcceleration",
// "tangentialAcceleration", radii, "rotatePerSecond", each with its "...Variance", the blend
// factors, "textureFileName" found beside the list, or "textureImageData": a PNG, gzip'd or
// not, in Base64). Bad values are clamped (NaN and infinities count as 0, negative lives and
// sizes as 0, at most `kMostParticles`); a list with no particles is refused.
//
// It simulates every frame while running (its per-frame update) with the engine's seeded
// generator, so runs are repeatable after `setRandomSeed`. Drawn as one quad a particle; all
// of them go out in one draw call, and so do the systems of one `ParticleBatchNode`.
class ParticleSystem : public Node {
public:
    enum class EmitterMode { Gravity = 0, Radius = 1 };
    // Free: particles stay where they were emitted in the world when the system moves;
    // Relative: they follow the system's parent; Grouped: they move with the system.
    enum class PositionType { Free, Relative, Grouped };
    static constexpr int kMostParticles = 10000;
    static constexpr float kDurationInfinity = -1.0f;

    // The list read through the search paths; null when it cannot be read or is refused.
    static ParticleSystem* create(const std::string& plist);
    // The texture file is looked for in `folder` (ending in "/", or empty).
    static ParticleSystem* createWithDictionary(Dictionary* dictionary, const std::string& folder);
    static ParticleSystem* createWithTotalParticles(int count);
    bool initWithDictionary(Dictionary* dictionary, const std::string& folder);
    bool initWithTotalParticles(int count);

    // The seed of the generator every system made afterwards starts from.
    static void setRandomSeed(std::uint32_t seed);

    void update(float dt) override;
    void draw() override;
    void onEnter() override;

    void stopSystem();
    void resetSystem();
    bool isActive() const { return m_bActive; }
    // As many particles as it may hold.
    bool isFull() const { return m_particles.size() >= static_cast<std::size_t>(m_nTotalParticles); }
    void setAutoRemoveOnFinish(bool remove) { m_bAutoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return m_bAutoRemoveOnFinish; }

    Texture2D* getTexture() const { return m_pTexture; }
    void setTexture(Texture2D* texture);
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    EmitterMode getEmitterMode() const { return m_emitterMode; }

    std::size_t getParticleCount() const { return m_particles.size(); }
    int getTotalParticles() const { return m_nTotalParticles; }
    void setTotalParticles(int count);
    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }
    float getLife() const { return m_fLife; }
    float getLifeVar() const { return m_fLifeVar; }
    void setLife(float life);
    float getAngle() const { return m_fAngle; }
    void setAngle(float degrees) { m_fAngle = degrees; }
    float getAngleVar() const { return m_fAngleVar; }
    void setAngleVar(float degrees) { m_fAngleVar = degrees; }
    float getSpeed() const { return m_fSpeed; }
    void setSpeed(float speed) { m_fSpeed = speed; }
    const Point& getGravity() const { return m_gravity; }
    void setGravity(const Point& gravity) { m_gravity = gravity; }
    float getEmissionRate() const { return m_fEmissionRate; }
    void setEmissionRate(float rate) { m_fEmissionRate = rate; }
    const Color4F& getStartColor() const { return m_startColor; }
    void setStartColor(const Color4F& color) { m_startColor = color; }
    const Color4F& getEndColor() const { return m_endColor; }
    void setEndColor(const Color4F& color) { m_endColor = color; }
    float getStartSize() const { return m_fStartSize; }
    void setStartSize(float size) { m_fStartSize = size > 0.0f ? size : 0.0f; }
    // -1: the start size all life long.
    float getEndSize() const { return m_fEndSize; }
    void setEndSize(float size) { m_fEndSize = size >= 0.0f ? size : -1.0f; }
    const Point& getSourcePosition() const { return m_sourcePosition; }
    const Point& getPosVar() const { return m_posVar; }
    // Where particle i is drawn, in the system's space (for tests and tools).
    Point particlePosition(std::size_t index) const;

    std::string describe() const override;

protected:
    ParticleSystem() = default;

private:
    struct Particle {
        Point position;
        Point start;
        Color4F color;
        Color4F deltaColor;
        float size = 0.0f;
        float deltaSize = 0.0f;
        float rotation = 0.0f;
        float deltaRotation = 0.0f;
        float life = 0.0f;
        // Gravity mode.
        Point direction;
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        // Radius mode.
        float angle = 0.0f;
        float degreesPerSecond = 0.0f;
        float radius = 0.0f;
        float deltaRadius = 0.0f;
    };
    float random11();
    void addParticle();
    Point emitterOrigin() const;

    std::vector<Particle> m_particles;
    std::uint32_t m_uRandom = 1;
    bool m_bActive = true;
    bool m_bAutoRemoveOnFinish = false;
    float m_fElapsed = 0.0f;
    float m_fEmitCounter = 0.0f;
    int m_nTotalParticles = 0;
    float m_fDuration = kDurationInfinity;
    EmitterMode m_emitterMode = EmitterMode::Gravity;
    PositionType m_positionType = PositionType::Free;
    Ref<Texture2D> m_pTexture;
    BlendFunc m_blendFunc = BlendFunc::additive();

    Point m_sourcePosition;
    Point m_posVar;
    float m_fLife = 0.0f, m_fLifeVar = 0.0f;
    float m_fAngle = 0.0f, m_fAngleVar = 0.0f;
    float m_fStartSize = 0.0f, m_fStartSizeVar = 0.0f;
    float m_fEndSize = -1.0f, m_fEndSizeVar = 0.0f;
    float m_fStartSpin = 0.0f, m_fStartSpinVar = 0.0f;
    float m_fEndSpin = 0.0f, m_fEndSpinVar = 0.0f;
    Color4F m_startColor, m_startColorVar = Color4F(0, 0, 0, 0);
    Color4F m_endColor, m_endColorVar = Color4F(0, 0, 0, 0);
    float m_fEmissionRate = 0.0f;
    // Gravity mode.
    Point m_gravity;
    float m_fSpeed = 0.0f, m_fSpeedVar = 0.0f;
    float m_fRadialAccel = 0.0f, m_fRadialAccelVar = 0.0f;
    float m_fTangentialAccel = 0.0f, m_fTangentialAccelVar = 0.0f;
    // Radius mode.
    float m_fStartRadius = 0.0f, m_fStartRadiusVar = 0.0f;
    float m_fEndRadius = 0.0f, m_fEndRadiusVar = 0.0f;
    float m_fRotatePerSecond = 0.0f, m_fRotatePerSecondVar = 0.0f;
};

// The parent of particle systems of one texture: they draw with its texture and go out in
// one draw call.
class ParticleBatchNode : public Node {
public:
    // Null when the texture cannot be had.
    static ParticleBatchNode* create(const std::string& textureFile, int capacity);
    static ParticleBatchNode* createWithTexture(Texture2D* texture, int capacity);
    bool initWithTexture(Texture2D* texture, int capacity);

    Texture2D* getTexture() const { return m_pTexture; }
    int getCapacity() const { return m_nCapacity; }
    // Particle systems take the batch's texture; other nodes are refused (logged).
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;

protected:
    ParticleBatchNode() = default;

private:
    Ref<Texture2D> m_pTexture;
    int m_nCapacity = 0;
};

} // namespace engine

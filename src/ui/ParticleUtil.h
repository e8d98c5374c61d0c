#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
class Node;
class ParticleSystem;
class String;
} // namespace engine

// The game's particle effects, each named by the property list under "Particles/" it is
// made from.
enum ParticleType : int {
    kParticleTypeCoinUpsideDown = 1,
    kParticleTypeCoinWater = 2,
    kParticleTypeCoinRain = 3,
    kParticleTypeComet = 4,
    kParticleTypeExplode = 5,
    kParticleTypeFirework = 6,
    kParticleTypeParticle1 = 7,
    kParticleTypeParticle2 = 8,
    kParticleTypeFreeCoin = 9,
    kParticleTypeStarComet = 10,
    kParticleTypeClaimVideoBonus = 11,
    kParticleTypeWin1 = 12,
    kParticleTypeWin2 = 13,
    kParticleTypeSpray = 14,
    kParticleTypeCohesion = 15,
};

// Makes particle systems by type. Each list is read once and kept; every request gets a new,
// independent system, so several effects of one type can run at once. A list that cannot be
// read is not kept, so the next request tries the file again.
class ParticleUtil {
public:
    virtual ~ParticleUtil();

    // The one instance, made on first use.
    static ParticleUtil* lazyInit();
    // A new system of the type, autoreleased; null for an unknown type or a list that cannot
    // be read. A list the engine refuses still gives a system, one that emits nothing.
    static engine::ParticleSystem* createWithParticleType(int type);
    // A firework of the celebrations: centred on a random point of the window (given in the
    // space of `container`, when there is one) with one of the five firework pictures.
    static engine::ParticleSystem* createRandomFirework(engine::Node* container);

    // The list's file name ("Particles/explode.plist"); null outside 1 to 15.
    engine::String* getPlistFile(int type) const;
    // The list of the type, read on the first request; null when it cannot be read.
    engine::Dictionary* getPlistData(int type);

private:
    ParticleUtil();
    engine::Ref<engine::Dictionary> m_pListCache;
};

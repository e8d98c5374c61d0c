/*
 * Turns a numeric effect type into a new particle system. The type picks a file name, the name
 * finds a parsed property list in the cache or on disk, and the list builds the system. The cache
 * belongs to one shared instance and is keyed by file name, while the systems themselves are made
 * anew for each request. The random firework goes the same way, then gets its own position and
 * picture.
 */
#include "ui/ParticleUtil.h"

#include "kit/RandomUtil.h"
#include "kit/SharedInstance.h"

#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/TextureCache.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {

qorvex::SharedInstance<ParticleUtil> s_particleUtil;

// Kept in the order of the ParticleType values, which start at 1: explode is type 5 and sits at
// index 4. A new effect needs its entry here, its enum value and the upper bound in getPlistFile
// changed together.
const char* const kFiles[] = {
    "Particles/coin_upsidedown.plist", "Particles/coin_water.plist",      "Particles/coin_rain.plist",
    "Particles/comet.plist",           "Particles/explode.plist",         "Particles/firework.plist",
    "Particles/particle_1.plist",      "Particles/particle_2.plist",      "Particles/freecoin.plist",
    "Particles/starComet.plist",       "Particles/ClaimVideoBonus.plist", "Particles/SN_win1.plist",
    "Particles/SN_win2.plist",         "Particles/spray.plist",           "Particles/cohesion.plist",
};

// What a list the engine refused gives: a system that holds no particle and emits nothing,
// which the caller adds and removes like any other.
class InertParticleSystem : public ParticleSystem {
public:
    static ParticleSystem* create() {
        InertParticleSystem* system = new InertParticleSystem();
        system->stopSystem();
        return autoreleased(system);
    }
};

} // namespace

ParticleUtil::ParticleUtil() : m_pListCache(Dictionary::create()) {}

ParticleUtil::~ParticleUtil() = default;

ParticleUtil* ParticleUtil::lazyInit() {
    return s_particleUtil.get([] { return new ParticleUtil(); });
}

String* ParticleUtil::getPlistFile(int type) const {
    if (type < kParticleTypeCoinUpsideDown || type > kParticleTypeCohesion) {
        return nullptr;
    }
    return String::create(kFiles[type - 1]);
}

Dictionary* ParticleUtil::getPlistData(int type) {
    String* file = getPlistFile(type);
    if (!file) {
        return nullptr;
    }
    const std::string name = file->getCString();
    // A name not yet cached gives null here and falls through to reading the file.
    if (Dictionary* cached = dynamic_cast<Dictionary*>(m_pListCache->objectForKey(name))) {
        return cached;
    }
    const std::string path = FileUtils::shared().fullPathForFilename(name);
    Dictionary* list = path.empty() ? nullptr : PropertyList::readDictionary(path);
    if (list) {
        m_pListCache->setObject(list, name);
    }
    return list;
}

ParticleSystem* ParticleUtil::createWithParticleType(int type) {
    ParticleUtil* util = lazyInit();
    Dictionary* list = util->getPlistData(type);
    if (!list) {
        return nullptr;
    }
    const std::string name = util->getPlistFile(type)->getCString();
    // The folder keeps its slash: "Particles/explode.plist" gives "Particles/". It is handed over
    // with the list, which by itself does not say where it was read from.
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    ParticleSystem* system = ParticleSystem::createWithDictionary(list, folder);
    // Null is kept for an unknown type or an unreadable list; a list that was read but refused
    // gives the inert system.
    return system ? system : InertParticleSystem::create();
}

ParticleSystem* ParticleUtil::createRandomFirework(engine::Node* container) {
    ParticleSystem* firework = createWithParticleType(kParticleTypeFirework);
    if (!firework) {
        return nullptr;
    }
    const engine::Size window = engine::Director::shared().getWinSize();
    // The point is drawn in window coordinates, so it must be converted before it can serve as a
    // position inside the container.
    const engine::Point at(RandomUtil::randomFloat(window.width), RandomUtil::randomFloat(window.height));
    firework->setAnchorPoint(engine::Point(0.5f, 0.5f));
    firework->setPosition(container ? container->convertToNodeSpace(at) : at);
    char texture[64];
    std::snprintf(texture, sizeof texture, "Particles/FireworkTexture%d.png",
                  RandomUtil::randomRangeInt(1, 5));
    // If the picture cannot be loaded, the firework keeps the texture it was created with.
    if (engine::Texture2D* picture = engine::TextureCache::shared().addImage(texture)) {
        firework->setTexture(picture);
    }
    return firework;
}

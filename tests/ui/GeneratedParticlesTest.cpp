// Every particle type made by the factory from the generated resource tree: its list found
// through the search paths, its texture beside it in "Particles/", particles in the air.
#include "ui/ParticleUtil.h"

#include "EffectsStage.h"

#include "engine/base/FileUtils.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/TextureCache.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Makes each particle type from the built 480x800 resources and runs them all in one scene. Set-up
// swaps the search paths for that folder alone, and tear-down puts the old ones back.
class GeneratedParticlesTest : public effectsstage::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        ASSERT_TRUE(Renderer::shared().init(480, 800));
        m_paths = FileUtils::shared().searchPaths();
        // Replaces the whole list, so no other folder can supply a file. The environment variable
        // must be set, as a string cannot be made from null.
        FileUtils::shared().setSearchPaths(
            {std::string(std::getenv("BRIMVALE_BINARY_DIR")) + "/resources/480x800/"});
        // Follows the change of paths, so shared objects start without anything read through the
        // old ones.
        qorvex::SharedInstances::resetAll();
    }
    void TearDown() override {
        FileUtils::shared().setSearchPaths(m_paths);
        qorvex::SharedInstances::resetAll();
        StageTest::TearDown();
        TextureCache::shared().removeAllTextures();
    }
    std::vector<std::string> m_paths;
};

TEST_F(GeneratedParticlesTest, EveryTypeGivesASystemWithItsTextureThatEmits) {
    Scene* scene = runScene();
    std::vector<ParticleSystem*> systems;
    for (int type = kParticleTypeCoinUpsideDown; type <= kParticleTypeCohesion; ++type) {
        ParticleSystem* system = ParticleUtil::createWithParticleType(type);
        ASSERT_NE(system, nullptr) << type;
        ASSERT_NE(system->getTexture(), nullptr) << type;
        EXPECT_NE(system->getTexture()->getPath().find("/Particles/"), std::string::npos) << type;
        system->setPosition(240, 400);
        scene->addChild(system);
        // Plain pointers are enough here, as the scene holds the systems while frames run.
        systems.push_back(system);
    }
    step(20);
    for (std::size_t i = 0; i < systems.size(); ++i) {
        // Types start at 1, so index 0 is type 1.
        EXPECT_GT(systems[i]->getParticleCount(), 0u) << "type " << i + 1;
    }
}

} // namespace

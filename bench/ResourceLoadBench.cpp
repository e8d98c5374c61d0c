// Loading the generated resources of the lobby and one machine (machine 1) from the 768x1280
// folder (and the 480x800 one) as the screens load them: sheets with their textures, bitmap fonts with their
// pages, particle systems and the game scene's armatures, every texture decoded and uploaded to GL (EGL on
// Mesa's software rasteriser). Cold: every cache emptied first; warm: everything already loaded, as when a
// screen is opened a second time. Goals: cold under 50 ms, warm under 5 ms.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/runtime/ArmatureDataManager.h"
#include "engine/runtime/BitmapFontCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/TextureCache.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

const std::vector<std::string> kSheets = {
    "Common/Common",          "Common/Common-en",       "LobbyLayer/LobbyLayer", "LobbyLayer/LobbyLayer-en",
    "GameLayer/GameLayer",    "GameLayer/GameLayer-en", "GameLayer/EffectWin",   "Slots/Slots_1/Symbol",
    "Slots/Slots_1/Symbol-en"};
const std::vector<std::string> kFonts = {
    "Font/Title-en",      "Font/MissionTitle-en",     "Font/MissionContent-en",
    "Font/NoticeInfo-en", "Font/GameLayerTipInfo-en", "Font/AutoSpinButtonTitle-en"};
const std::vector<std::string> kParticles = {"Particles/explode.plist", "Particles/coin_rain.plist",
                                             "Particles/comet.plist", "Particles/particle_2.plist"};
const std::vector<std::string> kArmatures = {
    "Effect/WinEffect/WinEffect.ExportJson", "Effect/Bonus_Game/Bonus_Game.ExportJson",
    "Effect/Free_Spin/Free_Spin.ExportJson", "Effect/Show_Normal_Win/Show_Normal_Win.ExportJson"};

// The particle lists read so far (the particle factory keeps them so).
std::map<std::string, Ref<Dictionary>> g_particles;

bool setUp(const char* folder) {
    FileUtils::shared().setSearchPaths({std::string(BRIMVALE_RESOURCE_DIR) + "/" + folder});
    GLView& view = GLView::shared();
    view.setFrameSize(480, 800);
    view.setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
    Director::shared().setOpenGLView(&view);
    return Renderer::shared().isReady() || Renderer::shared().init(480, 800);
}

void emptyCaches() {
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().removeAllTextures();
    ArmatureDataManager::shared().removeAll();
    BitmapFontCache::shared().purge();
    g_particles.clear();
    AutoreleasePool::shared().drain();
}

// Loads everything and uploads every texture; the number of GL textures in use. With
// `preload` the sheets' textures are first decoded on worker threads (TextureCache::addImages)
// as a screen loads them; without, every picture is decoded on this thread when first asked for.
int loadAll(bool preload = true) {
    if (preload) {
        std::vector<std::string> textures;
        for (const std::string& sheet : kSheets) {
            textures.push_back(sheet + ".pvr.ccz");
        }
        TextureCache::shared().addImages(textures);
    }
    int uploaded = 0;
    const auto upload = [&uploaded](Texture2D* texture) {
        uploaded += texture && texture->getGLName() != 0 ? 1 : 0;
    };
    for (const std::string& sheet : kSheets) {
        SpriteFrameCache::shared().addSpriteFramesWithFile(sheet + ".plist");
        upload(TextureCache::shared().addImage(sheet + ".pvr.ccz"));
    }
    for (const std::string& font : kFonts) {
        BitmapFontConfiguration* loaded = BitmapFontCache::shared().fontForFile(font + ".fnt");
        upload(loaded ? TextureCache::shared().addImage(loaded->getAtlasName()) : nullptr);
    }
    for (const std::string& particle : kParticles) {
        Ref<Dictionary>& list = g_particles[particle];
        if (!list) {
            list = PropertyList::readDictionary(particle);
        }
        ParticleSystem* system = ParticleSystem::createWithDictionary(list.get(), "Particles/");
        upload(system ? system->getTexture() : nullptr);
    }
    for (const std::string& armature : kArmatures) {
        ArmatureDataManager::shared().addArmatureFileInfo(armature);
    }
    AutoreleasePool::shared().drain();
    return uploaded;
}

const int kTextures = static_cast<int>(kSheets.size() + kFonts.size() + kParticles.size());

void BM_ColdLoad(benchmark::State& state, const char* folder, bool preload) {
    if (!setUp(folder)) {
        state.SkipWithError("no GL ES 2.0 context");
        return;
    }
    int uploaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emptyCaches();
        state.ResumeTiming();
        uploaded = loadAll(preload);
    }
    state.counters["frames"] = static_cast<double>(SpriteFrameCache::shared().count());
    state.counters["textures"] = uploaded;
    if (ArmatureDataManager::shared().count() != kArmatures.size() || uploaded != kTextures) {
        state.SkipWithError("the generated resources are missing (build the resources target)");
    }
}
// The largest art (768-wide screens) and the 480-wide art.
BENCHMARK_CAPTURE(BM_ColdLoad, 768x1280, "768x1280", true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ColdLoad, 480x800, "480x800", true)->Unit(benchmark::kMillisecond)->UseRealTime();
// Every picture decoded on the GL thread, one by one.
BENCHMARK_CAPTURE(BM_ColdLoad, 768x1280_one_by_one, "768x1280", false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_WarmLoad(benchmark::State& state, const char* folder) {
    if (!setUp(folder)) {
        state.SkipWithError("no GL ES 2.0 context");
        return;
    }
    emptyCaches();
    loadAll();
    for (auto _ : state) {
        loadAll();
    }
}
BENCHMARK_CAPTURE(BM_WarmLoad, 768x1280, "768x1280")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

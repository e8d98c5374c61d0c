// Loading the generated resources of the lobby and one machine (machine 1) from the 768x1280
// folder: sheets with their textures, font files with their pages, particle lists and the
// game scene's armatures. Cold: every cache emptied first; warm: everything already loaded,
// as when a screen is opened a second time. Goals: cold under 50 ms, warm under 5 ms.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/runtime/ArmatureDataManager.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/TextureCache.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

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

// The font files and particle lists read so far (the caches of their loaders).
std::map<std::string, std::string> g_fonts;
std::map<std::string, Ref<Dictionary>> g_particles;

void setUp() {
    FileUtils::shared().setSearchPaths({std::string(BRIMVALE_RESOURCE_DIR) + "/768x1280"});
}

void emptyCaches() {
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().removeAllTextures();
    ArmatureDataManager::shared().removeAll();
    g_fonts.clear();
    g_particles.clear();
    AutoreleasePool::shared().drain();
}

void loadAll() {
    for (const std::string& sheet : kSheets) {
        SpriteFrameCache::shared().addSpriteFramesWithFile(sheet + ".plist");
    }
    for (const std::string& font : kFonts) {
        if (!g_fonts.count(font)) {
            FileUtils::shared().readFile(font + ".fnt", g_fonts[font]);
            TextureCache::shared().addImage(font + ".png");
        }
    }
    for (const std::string& particle : kParticles) {
        if (!g_particles.count(particle)) {
            g_particles[particle] = PropertyList::readDictionary(particle);
        }
    }
    for (const std::string& armature : kArmatures) {
        ArmatureDataManager::shared().addArmatureFileInfo(armature);
    }
    AutoreleasePool::shared().drain();
}

void BM_ColdLoad(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        state.PauseTiming();
        emptyCaches();
        state.ResumeTiming();
        loadAll();
    }
    state.counters["frames"] = static_cast<double>(SpriteFrameCache::shared().count());
    if (ArmatureDataManager::shared().count() != kArmatures.size()) {
        state.SkipWithError("the generated resources are missing (build the resources target)");
    }
}
BENCHMARK(BM_ColdLoad)->Unit(benchmark::kMillisecond);

// The same with the sheets' pixels inflated from their .pvr.ccz files, the work a texture
// upload adds on top of the engine's bookkeeping.
void BM_ColdLoadWithPixels(benchmark::State& state) {
    setUp();
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emptyCaches();
        state.ResumeTiming();
        loadAll();
        bytes = 0;
        for (const std::string& sheet : kSheets) {
            std::string file;
            FileUtils::shared().readFile(sheet + ".pvr.ccz", file);
            if (file.size() < 16) {
                continue;
            }
            uLongf length = static_cast<uLongf>(static_cast<unsigned char>(file[12])) << 24 |
                            static_cast<uLongf>(static_cast<unsigned char>(file[13])) << 16 |
                            static_cast<uLongf>(static_cast<unsigned char>(file[14])) << 8 |
                            static_cast<uLongf>(static_cast<unsigned char>(file[15]));
            std::string pixels(length, '\0');
            uncompress(reinterpret_cast<Bytef*>(&pixels[0]), &length,
                       reinterpret_cast<const Bytef*>(file.data() + 16),
                       static_cast<uLong>(file.size() - 16));
            bytes += length;
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ColdLoadWithPixels)->Unit(benchmark::kMillisecond);

void BM_WarmLoad(benchmark::State& state) {
    setUp();
    emptyCaches();
    loadAll();
    for (auto _ : state) {
        loadAll();
    }
}
BENCHMARK(BM_WarmLoad)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

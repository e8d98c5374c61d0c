// The game's busiest moments, a frame at a time, at 60 frames a second of game time:
//   BM_LobbyFlingWithMiniSlots  the lobby's carousel flung (a fast drag let go) and coasting,
//                               the mini slots spinning;
//   BM_MachineSpinThirtyLines   machine 5 mid-spin with its 30 pay lines (free spins);
//   BM_BigWinCelebration        the same machine while a seeded super win's celebration plays
//                               over the landed reels and their lines;
//   BM_StoreOverLobby           the store opened over the lobby, its tabs switched.
// The surface is the one a 768x1280 phone gives held landscape, 1280 x 768 pixels: the app's
// own fit then picks the 768x1280 art (design 800 x 480, content scale 1.6), so the frames
// draw the pictures a phone of that class loads.
//
// A frame's cost is split in two: the engine's (update, visit, batching, everything but the
// GL calls; CPU time of the thread, so waiting for a core on a busy machine does not count)
// and the driver's (the time inside the GL calls plus the glFinish after the frame, when
// Mesa's rasteriser ends its work). Counters in ms a frame: engine_cpu_ms (median; the goal
// is under 2 ms), engine_cpu_p90_ms, engine_cpu_p99_ms, engine_wall_ms (the median in wall
// time), raster_ms (median). `load` is the machine's one-minute load as a case starts;
// `kernel_s` the seconds the counted frames spent in the kernel: on a machine short of
// memory its page reclaim lands in the frames' CPU time as spikes.
#include "SampleData.h"

#include "app/GameApplication.h"
#include "app/GameStart.h"
#include "config/GameConfig.h"
#include "game/EffectLayer.h"
#include "game/GameLayer.h"
#include "game/ReelSprite.h"
#include "kit/BuildSettings.h"
#include "kit/DateUtil.h"
#include "kit/QXLanguageHelper.h"
#include "kit/QXResolutionHelper.h"
#include "kit/RandomStream.h"
#include "kit/RandomUtil.h"
#include "lobby/LobbyLayer.h"
#include "lobby/MiniSlotsNode.h"
#include "lobby/SlotsTableView.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "slots/Slots.h"
#include "slots/SpinResult.h"
#include "store/StoreAlert.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/String.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/services/AudioEngine.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

const float kFrame = 1.0f / 60.0f;
const int kWidth = 1280;
const int kHeight = 768;
// Tuesday 10 March 2026, 10:00:00 UTC: server time known, the mini slots' free spin due.
const long long kMorning = 1773100800 + 10 * 3600;
const float kRowY = 250.0f;

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Seconds the calling thread has spent in the kernel.
double threadKernelSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) * 1e-6;
}

double loadAverage() {
    double load = 0.0;
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1) {
            load = 0.0;
        }
        std::fclose(file);
    }
    return load;
}

engine::Director& director() {
    return engine::Director::shared();
}

GameUser* player() {
    return DataSource::sharedDataSource()->getGameUser();
}

// The costs of the frames a case counts, in ms.
class FrameCosts {
public:
    // One frame stepped (and the clock moved along); counted when `counted` says so after it.
    void step(const std::function<bool()>& counted) {
        engine::Renderer& renderer = engine::Renderer::shared();
        engine::Clock::advance(kFrame);
        const double glBefore = renderer.getGLSeconds();
        const double glCpuBefore = renderer.getGLCpuSeconds();
        const double cpuStart = threadSeconds();
        const double kernelStart = threadKernelSeconds();
        const auto start = std::chrono::steady_clock::now();
        director().stepFrame(kFrame);
        const auto stepped = std::chrono::steady_clock::now();
        const double cpu = threadSeconds() - cpuStart;
        const double kernel = threadKernelSeconds() - kernelStart;
        glFinish();
        const auto finished = std::chrono::steady_clock::now();
        engine::AutoreleasePool::shared().drain();
        if (!counted()) {
            return;
        }
        const double gl = renderer.getGLSeconds() - glBefore;
        const double glCpu = renderer.getGLCpuSeconds() - glCpuBefore;
        const double wall = std::chrono::duration<double>(stepped - start).count();
        const double finish = std::chrono::duration<double>(finished - stepped).count();
        m_engineCpu.push_back((cpu - glCpu) * 1e3);
        m_kernelSeconds += kernel;
        m_engineWall.push_back((wall - gl) * 1e3);
        m_raster.push_back((gl + finish) * 1e3);
        m_drawCalls.push_back(renderer.getDrawCalls());
    }
    void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            step([] { return false; });
        }
    }

    void report(benchmark::State& state, double load) {
        if (m_engineCpu.empty()) {
            state.SkipWithError("no frame of the moment was seen");
            return;
        }
        state.counters["frames"] = static_cast<double>(m_engineCpu.size());
        state.counters["engine_cpu_ms"] = percentile(m_engineCpu, 50);
        state.counters["engine_cpu_p90_ms"] = percentile(m_engineCpu, 90);
        state.counters["engine_cpu_p99_ms"] = percentile(m_engineCpu, 99);
        state.counters["engine_wall_ms"] = percentile(m_engineWall, 50);
        state.counters["raster_ms"] = percentile(m_raster, 50);
        state.counters["draw_calls"] = percentile(m_drawCalls, 50);
        state.counters["load"] = load;
        state.counters["kernel_s"] = m_kernelSeconds;
    }

private:
    static double percentile(std::vector<double> values, int percent) {
        std::sort(values.begin(), values.end());
        return values[std::min(values.size() - 1, values.size() * static_cast<std::size_t>(percent) / 100)];
    }

    std::vector<double> m_engineCpu;
    std::vector<double> m_engineWall;
    std::vector<double> m_raster;
    std::vector<double> m_drawCalls;
    double m_kernelSeconds = 0.0;
};

// A fresh game on the landscape 768x1280 surface, as the app sets itself up on launch, with
// no save of an earlier case.
bool startGame() {
    engine::Director& stage = director();
    stage.reset();
    engine::AutoreleasePool::shared().drain();
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::string missions = files.writablePath() + "AchievementData.bin";
    for (const std::string& path : {DataSource::userDataPath(), DataSource::userDataBackupPath(), missions}) {
        files.removeFile(path);
        files.removeFile(path + ".bk");
    }
    GameStart::resetGame();
    engine::AudioEngine::shared().reset();
    qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageEnglish);
    engine::Clock::setLocalOffset(0);
    engine::Clock::setTime(kMorning);
    RandomUtil::setRandomSeed(7);

    engine::GLView& view = engine::GLView::shared();
    view.setFrameSize(kWidth, kHeight);
    stage.setOpenGLView(&view);
    engine::Renderer& renderer = engine::Renderer::shared();
    if (!renderer.isReady() && !renderer.init(kWidth, kHeight)) {
        return false;
    }
    qorvex::QXResolutionHelper* helper = qorvex::QXResolutionHelper::sharedResolutionHelper();
    helper->fitResolution(view.getFrameSize());
    const engine::Size design = helper->getDesignResolution();
    view.setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);
    stage.setContentScaleFactor(helper->getFitContentScale());
    engine::String* folder = helper->getSearchPatch();
    files.setSearchPaths(GameApplication::searchPathsFor(
        folder ? folder->getCString() : "", helper->getFitResolutionType(), helper->getResolutionType()));
    files.addSearchPath(benchdata::sampleDataRoot() + "/");
    // The sheets must come from the 768x1280 art, or the figures are another class's.
    if (files.fullPathForFilename("Common/Common.plist").find("/768x1280/") == std::string::npos) {
        std::fprintf(stderr, "the 768x1280 art is not found under %s\n", BRIMVALE_RESOURCE_DIR);
        return false;
    }
    GameConfig::sharedGameConfig()->initGameConfig();
    DateUtil::sharedDateUtil()->setRequestServerTimeStatus(kRequestServerTimeStatusLoaded);
    LobbyLayer::setFirstLobbyEntry(false);
    return true;
}

void endGame() {
    director().reset();
    engine::AutoreleasePool::shared().drain();
    engine::AudioEngine::shared().reset();
    GameStart::resetGame();
}

// Starts the game for a case; false, with the case skipped, without a GL context or the art.
bool startGame(benchmark::State& state) {
    if (startGame()) {
        return true;
    }
    state.SkipWithError("no GL context or no 768x1280 art");
    return false;
}

// Skips a case whose scene could not be set up, and ends its game.
void skipCase(benchmark::State& state, const char* reason) {
    state.SkipWithError(reason);
    endGame();
}

LobbyLayer* openLobby(FrameCosts& costs) {
    // Today's wheel already turned: the lobby stays in front.
    player()->setDailyBonusNextTime(kMorning + 12 * 3600);
    director().runWithScene(LobbyLayer::scene(kLobbyFromWhereSplash, false));
    // The entering transition and the first textures.
    costs.stepFrames(120);
    engine::Scene* scene = director().getRunningScene();
    return scene ? dynamic_cast<LobbyLayer*>(scene->getChildByName(LobbyLayer::kName)) : nullptr;
}

void BM_LobbyFlingWithMiniSlots(benchmark::State& state) {
    const double load = loadAverage();
    if (!startGame(state)) {
        return;
    }
    FrameCosts costs;
    LobbyLayer* lobby = openLobby(costs);
    if (!lobby || !lobby->getMiniSlots() || !lobby->getTableView()) {
        skipCase(state, "no lobby");
        return;
    }
    MiniSlotsNode* mini = lobby->getMiniSlots();
    SlotsTableView* table = lobby->getTableView();
    engine::TouchDispatcher* touches = director().getTouchDispatcher();
    const int touchId = 1;
    for (auto _ : state) {
        for (int fling = 0; fling < 24; ++fling) {
            if (!mini->isSpinning()) {
                player()->setMiniSlotsFreeSpinTime(0);
                mini->spin();
            }
            // Six quick moves of 80 points, left then right by turns, and let go.
            const float from = fling % 2 == 0 ? 640.0f : 160.0f;
            const float to = fling % 2 == 0 ? 160.0f : 640.0f;
            touches->touchBegan(touchId, engine::Point(from, kRowY));
            for (int move = 1; move <= 6; ++move) {
                touches->touchMoved(touchId, engine::Point(from + (to - from) * move / 6.0f, kRowY));
                costs.stepFrames(1);
            }
            touches->touchEnded(touchId, engine::Point(to, kRowY));
            // The coast and the snap to a tile, until the carousel has rested for ten frames.
            int resting = 0;
            for (int frame = 0; frame < 180 && resting < 10; ++frame) {
                const float before = table->getContentOffset().x;
                bool moved = false;
                costs.step([&] {
                    moved = table->getContentOffset().x != before;
                    return moved && mini->isSpinning();
                });
                resting = moved ? 0 : resting + 1;
            }
        }
    }
    costs.report(state, load);
    endGame();
}

// Machine 5 (30 lines) on screen, the player rich; null when it cannot be built.
GameLayer* openMachine(FrameCosts& costs) {
    GameUser* user = player();
    user->unlockSlots(kSlotsType5);
    user->setCurrentSlotsType(kSlotsType5, true);
    user->setCoinsCount(1000000000LL);
    // No level-up popup stops the spins.
    user->setNextLevelMaxExp(1000000000000000LL);
    engine::Scene* scene = GameLayer::sceneWithSlotsType(kSlotsType5);
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    GameLayer* layer = dynamic_cast<GameLayer*>(scene->getChildren().front().get());
    director().runWithScene(scene);
    costs.stepFrames(60);
    return user->getLineCount() == 30 ? layer : nullptr;
}

bool reelsTurning(GameLayer* layer) {
    for (int reel = kReelTypeA; reel <= kReelTypeE; ++reel) {
        ReelSprite* sprite = layer->getReelSprite(reel);
        if (sprite && sprite->getReelStatus() != kReelStatusIdle) {
            return true;
        }
    }
    return false;
}

void BM_MachineSpinThirtyLines(benchmark::State& state) {
    const double load = loadAverage();
    if (!startGame(state)) {
        return;
    }
    FrameCosts costs;
    GameLayer* layer = openMachine(costs);
    if (!layer) {
        skipCase(state, "no machine 5 with 30 lines");
        return;
    }
    // Free spins one after another; the frames while a reel turns count.
    player()->freeSpin(100000);
    layer->spinButtonDidActive(nullptr);
    for (auto _ : state) {
        for (int frame = 0; frame < 1200; ++frame) {
            costs.step([&] { return reelsTurning(layer); });
        }
    }
    player()->freeSpin(-player()->getFreeSpinCount());
    costs.report(state, load);
    endGame();
}

// The first seed whose spin on the current machine pays ten times the line count or more
// (a super win), without a bonus or free spins; 0 when none is found.
unsigned int superWinSeed() {
    GameUser* user = player();
    Slots* slots = user->getCurrentSlots();
    const int lines = user->getLineCount();
    for (unsigned int seed = 1; seed <= 200000; ++seed) {
        RandomStream stream(seed);
        RandomStream::Binding binding(stream);
        engine::AutoreleasePool::shared().drain();
        SpinResult* result = slots->spin(lines, -1, -1, -1, -1, -1);
        if (result && !result->getBonusResult() && !result->getScatterResult() &&
            result->getWinCount() >= 10LL * lines) {
            return seed;
        }
    }
    return 0;
}

void BM_BigWinCelebration(benchmark::State& state) {
    const double load = loadAverage();
    if (!startGame(state)) {
        return;
    }
    FrameCosts costs;
    GameLayer* layer = openMachine(costs);
    const unsigned int seed = layer ? superWinSeed() : 0;
    if (seed == 0) {
        skipCase(state, "no super win found on machine 5");
        return;
    }
    // The celebration over the landed reels, its lines and the win banner after it.
    for (auto _ : state) {
        for (int win = 0; win < 2; ++win) {
            {
                RandomStream stream(seed);
                RandomStream::Binding binding(stream);
                layer->spinButtonDidActive(nullptr);
            }
            for (int frame = 0; frame < 600 && layer->getGameStatus() == kGameLayerStatusSpinning; ++frame) {
                costs.stepFrames(1);
            }
            for (int frame = 0; frame < 900 && layer->getEffectLayer() && !layer->isEffectDone(); ++frame) {
                costs.step([&] { return layer->getEffectLayer() != nullptr; });
            }
            for (int frame = 0; frame < 600 && layer->getGameStatus() != kGameLayerStatusIdle; ++frame) {
                costs.stepFrames(1);
            }
        }
    }
    costs.report(state, load);
    endGame();
}

StoreAlert* findStore(engine::Node* node) {
    if (!node) {
        return nullptr;
    }
    if (StoreAlert* store = dynamic_cast<StoreAlert*>(node)) {
        return store;
    }
    for (const auto& child : node->getChildren()) {
        if (StoreAlert* store = findStore(child.get())) {
            return store;
        }
    }
    return nullptr;
}

void BM_StoreOverLobby(benchmark::State& state) {
    const double load = loadAverage();
    if (!startGame(state)) {
        return;
    }
    FrameCosts costs;
    LobbyLayer* lobby = openLobby(costs);
    if (!lobby) {
        skipCase(state, "no lobby");
        return;
    }
    lobby->storeMenuItemAction(nullptr);
    StoreAlert* store = findStore(director().getRunningScene());
    if (!store) {
        skipCase(state, "no store");
        return;
    }
    for (auto _ : state) {
        // The show, then two seconds on each tab (each built on its first showing).
        const int tabs[] = {kStoreAlertTabTypeCoins, kStoreAlertTabTypeGems, kStoreAlertTabTypeBoosters,
                            kStoreAlertTabTypeCoins};
        for (int tab : tabs) {
            store->switchTab(tab);
            for (int frame = 0; frame < 120; ++frame) {
                costs.step([] { return true; });
            }
        }
    }
    costs.report(state, load);
    endGame();
}

BENCHMARK(BM_LobbyFlingWithMiniSlots)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MachineSpinThirtyLines)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigWinCelebration)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreOverLobby)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    engine::FileUtils::shared().setResourceRoot(std::string(BRIMVALE_RESOURCE_DIR) + "/");
    static benchdata::TempFolder writable("budget");
    engine::FileUtils::shared().setWritablePath(writable.path());
    // Outside services at a closed port of this machine.
    qorvex::BuildSettings::current().useClosedPort();
    GameStart::connectAreas();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

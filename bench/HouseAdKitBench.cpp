// The house-ad kit's two costs on the GL thread: reading a featured list of 200 games (the
// JSON, the checks of every entry, the sort) and writing and reading the kit's file with
// those 200 games, 50 clicked and 50 rewarded.
#include "app/GameStart.h"
#include "platform/QXAdKitHelper.h"
#include "platform/QXAdRequestManager.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Builds the JSON by hand, with every value, numbers and flags included, written as a string. Game
// 4, for example, gets AppType "1" (4 % 3) and IsNew "0" (4 % 2). Entry 0 takes no comma before
// it, and a count of 0 still gives a valid empty array.
std::string featuredList(int games) {
    std::string text = "{\"FeaturedGames\":[";
    for (int i = 0; i < games; ++i) {
        std::string id = "com.example.game" + std::to_string(i);
        text += std::string(i ? "," : "") + "{\"AppID\":\"" + id + "\",\"Name\":\"Game " + std::to_string(i) +
                "\",\"NameZh\":\"G\",\"BundleID\":\"" + id +
                "\",\"IconVersion\":\"2\",\"IconUrl\":" + "\"https://ads.example/icons/" + id +
                ".png\",\"AppUrl\":\"market://details?id=" + id + "\",\"Price\":\"1.99\",\"AppType\":\"" +
                std::to_string(i % 3) + "\",\"IsNew\":\"" + std::to_string(i % 2) +
                "\",\"IsOnlyChinese\":\"0\"}";
    }
    return text + "]}";
}

void BM_ParseFeaturedList(benchmark::State& state) {
    const std::string text = featuredList(200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(qorvex::QXAdRequestManager::parseFeatureList(text.data(), text.size()));
        // Draining inside the loop keeps the pool from growing pass by pass, and puts the release
        // of pooled objects into the measured time.
        engine::AutoreleasePool::shared().drain();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseFeaturedList)->Unit(benchmark::kMicrosecond);

void BM_SaveAndReadKitFile(benchmark::State& state) {
    // A writable array, not a pointer to a literal: mkdtemp overwrites the six X in place.
    char folder[] = "/tmp/brimvale-adkit-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::FileUtils::shared().setWritablePath(std::string(folder) + "/");
    const std::string text = featuredList(200);
    qorvex::QXAdKitHelper* kit = qorvex::QXAdKitHelper::sharedAdKitHelper();
    kit->didLoadFeatureList(qorvex::QXAdRequestManager::parseFeatureList(text.data(), text.size()));
    for (int i = 0; i < 50; ++i) {
        kit->clickedToInstallAdUnit(
            0, engine::cast<qorvex::QXAdUnit>(kit->getFeatureUnitList()->objectAtIndex(i)));
        // These ids have a prefix of their own, so none of them equals the id of a listed game.
        kit->getRewardedUnitIDs()->addObject(engine::String::create("com.example.old" + std::to_string(i)));
    }
    for (auto _ : state) {
        kit->save();
        GameStart::resetGame();
        // Fetched again after the reset, so the next pass saves through the current helper and not
        // through a pointer from before it.
        kit = qorvex::QXAdKitHelper::sharedAdKitHelper();
        engine::AutoreleasePool::shared().drain();
    }
    GameStart::resetGame();
    const std::string path = qorvex::QXAdKitHelper::dataFilePath();
    // rmdir removes only an empty folder, so the file and its .bk go first.
    unlink(path.c_str());
    unlink((path + ".bk").c_str());
    rmdir(folder);
}
BENCHMARK(BM_SaveAndReadKitFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

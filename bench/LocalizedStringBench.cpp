// Text lookups: a key of a loaded table, and a key of a table that has no file (remembered as
// missing, and looked for again on every lookup).
#include "SampleData.h"

#include "kit/QXLanguageHelper.h"
#include "kit/QXLocalizedString.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "kit/BuildSettings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void useSampleData() {
    engine::FileUtils::shared().setResourceRoot(benchdata::sampleDataRoot() + "/");
    engine::FileUtils::shared().setSearchPaths({"480x800", "Sound", "Font", "Android"});
    qorvex::QXLanguageHelper::setCurrentLanguage(qorvex::kQXLanguageEnglish);
}

void BM_LookupInLoadedTable(benchmark::State& state) {
    useSampleData();
    qorvex::QXLocalizedString* strings = qorvex::QXLocalizedString::sharedInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(strings->getLocalizedStringFromFile("Rate", nullptr));
    }
}
BENCHMARK(BM_LookupInLoadedTable);

void BM_LookupInMissingTable(benchmark::State& state) {
    useSampleData();
    qorvex::QXLocalizedString* strings = qorvex::QXLocalizedString::sharedInstance();
    int drained = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(strings->getLocalizedStringFromFile("Rate", "NoSuchTable"));
        if (++drained == 1000) {
            engine::AutoreleasePool::shared().drain();
            drained = 0;
        }
    }
    engine::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_LookupInMissingTable);

// The same with no retry delay: every lookup looks for the file again.
void BM_LookupInMissingTableEveryTime(benchmark::State& state) {
    qorvex::BuildSettings::current().missingTextTableRetrySeconds = 0.0;
    BM_LookupInMissingTable(state);
    qorvex::BuildSettings::restoreDefaults();
}
BENCHMARK(BM_LookupInMissingTableEveryTime);

} // namespace

BENCHMARK_MAIN();

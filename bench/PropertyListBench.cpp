// Property lists: reading a machine-sized configuration and a large one, writing a save-sized
// dictionary, and the path readers over a read configuration.
#include "kit/DictionaryPath.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Five reels of `length` symbols each, with a few settings beside them.
std::string reelConfig(int length) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                      "\t<key>LineCount</key>\n\t<integer>30</integer>\n"
                      "\t<key>Scale</key>\n\t<real>0.75</real>\n\t<key>Enabled</key>\n\t<true/>\n";
    for (const char* reel : {"Reel_A", "Reel_B", "Reel_C", "Reel_D", "Reel_E"}) {
        xml += std::string("\t<key>") + reel + "</key>\n\t<dict>\n\t\t<key>SymbolArray</key>\n\t\t<array>\n";
        for (int i = 0; i < length; ++i) {
            // Symbols run from 1 to 12 and start over, so a reel of 40 ends on 4.
            xml += "\t\t\t<integer>" + std::to_string(1 + i % 12) + "</integer>\n";
        }
        xml += "\t\t</array>\n\t</dict>\n";
    }
    return xml + "</dict>\n</plist>\n";
}

// The argument is the length of one reel and there are five, so the two sizes hold 200 and 100,000
// symbols. The text is built before the loop and only parsing and freeing are timed.
void BM_ParseReelConfig(benchmark::State& state) {
    const std::string xml = reelConfig(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::PropertyList::parse(xml.data(), xml.size()));
        engine::AutoreleasePool::shared().drain();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_ParseReelConfig)->Arg(40)->Arg(20000);

void BM_SerializeSaveDictionary(benchmark::State& state) {
    // The archive layer writes one long Base64 text under one key.
    engine::Dictionary* save = engine::Dictionary::create();
    // A run of one plain letter contains nothing that XML has to escape, which is also true of
    // Base64 text.
    save->setObject(engine::String::create(std::string(static_cast<std::size_t>(state.range(0)), 'Q')),
                    "kQXKeyedArchiverKey");
    std::string xml;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::PropertyList::serialize(save, xml));
    }
    // Counts only the characters of the value, 65,536 a pass, and leaves out the key and the tags
    // around it.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    engine::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_SerializeSaveDictionary)->Arg(64 * 1024);

void BM_IntAtPath(benchmark::State& state) {
    const std::string xml = reelConfig(40);
    engine::Dictionary* config =
        engine::cast<engine::Dictionary>(engine::PropertyList::parse(xml.data(), xml.size()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(intAtPath(config, "LineCount", 0));
        // This path goes down two levels, through the reel's dictionary to its array, while the
        // lookup above needs just one key.
        benchmark::DoNotOptimize(arrayAtPath(config, "Reel_C.SymbolArray", nullptr));
    }
    // Drained only after the loop: config is a plain pointer with no Ref behind it, so a drain
    // between lookups could free the dictionary still being read.
    engine::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_IntAtPath);

} // namespace

BENCHMARK_MAIN();

// Reading and writing a save tree the size of a long-played player's (six machines,
// 33 missions, 200 purchase records, about 30 KB of compact JSON), and writing a 5 MB table
// of samples that is mostly doubles, beside nlohmann-json parsing and printing the same text.
#include "SideBySide.h"

#include "kit/QXCoder.h"
#include "kit/QXJSON.h"
#include "kit/QXNumber.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"

#include <benchmark/benchmark.h>

#ifdef BRIMVALE_BENCH_NLOHMANN
#include <nlohmann/json.hpp>
#endif

#include <cstdio>
#include <string>

using qorvex::QXCoder;
using qorvex::QXNumber;

namespace {

engine::String* text(const std::string& value) {
    return engine::String::create(value);
}

// A saved object as the coder stores it.
engine::Dictionary* record(QXCoder* coder) {
    // The wrapper adds one level of nesting: the name under CodingClass, and the coder's fields
    // under CodingValue. Every machine, mission and purchase passes through here, as do the three
    // top-level objects of the save tree.
    engine::Dictionary* dictionary = engine::Dictionary::create();
    dictionary->setObject(engine::String::create("QXCoder"), "CodingClass");
    dictionary->setObject(coder->getEncodeDic(), "CodingValue");
    return dictionary;
}

// All values follow from the type, so each run builds the same tree while the machines still
// differ from each other. Types 1 to 3 come out unlocked, and 4, 5 and 1001 locked.
engine::Dictionary* machine(int type) {
    QXCoder* coder = QXCoder::create();
    coder->encodeIntForKey(type, "SlotsType");
    coder->encodeBoolForKey(type < 4, "Unlocked");
    coder->encodeIntForKey(40 + type, "BetIndex");
    coder->encodeIntForKey(25, "LineCount");
    coder->encodeInt64ForKey(1250000LL * type, "TotalWin");
    coder->encodeInt64ForKey(9000000LL + type, "TotalBet");
    coder->encodeIntForKey(1800 + type * 7, "SpinCount");
    coder->encodeIntForKey(type % 3, "FreeSpinLeft");
    coder->encodeIntForKey(3 * type, "BonusCount");
    // Dividing by 1000.0 keeps the fraction, which an integer division would drop: type 5 gives
    // 0.9481 and type 1001 gives 1.9441.
    coder->encodeDoubleForKey(0.9431 + type / 1000.0, "ReturnRate");
    engine::Array* reels = engine::Array::create();
    for (int reel = 0; reel < 5; ++reel) {
        // The remainder keeps every stop within 0 to 31. Type 2 gives 26, 1, 8, 15 and 22, the
        // second being 33 % 32.
        reels->addObject(QXNumber::create((type * 13 + reel * 7) % 32));
    }
    coder->encodeArrayForKey(reels, "LastStops");
    return record(coder);
}

// The status cycles through 1 to 4 with the id: mission 4 gets 1 and mission 33 gets 2, with a
// progress of 49,500.
engine::Dictionary* mission(int id) {
    QXCoder* coder = QXCoder::create();
    coder->encodeIntForKey(id, "AchievementID");
    coder->encodeIntForKey(1 + id % 4, "AchievementStatus");
    coder->encodeInt64ForKey(id * 1500LL, "Progress");
    return record(coder);
}

engine::Dictionary* purchase(int index) {
    QXCoder* coder = QXCoder::create();
    char transaction[32];
    // Each number is padded to four digits and the remainder stops it growing past them, so the
    // text has 18 characters and fits the 32-byte buffer. Index 199 gives GPA.3371-1393-2587.
    std::snprintf(transaction, sizeof transaction, "GPA.3371-%04d-%04d", index * 7 % 10000,
                  index * 13 % 10000);
    coder->encodeStringForKey(text("brimvale.coins" + std::to_string(1 + index % 6)), "ProductID");
    coder->encodeStringForKey(text(transaction), "TransactionID");
    // The LL suffixes make the sum 64-bit. Purchases lie 3,607 apart, so index 199 gives
    // 1,700,717,793.
    coder->encodeInt64ForKey(1700000000LL + index * 3607LL, "PurchaseTime");
    return record(coder);
}

engine::Dictionary* saveTree() {
    QXCoder* user = QXCoder::create();
    // The quotation marks inside the name have to be escaped in JSON, so the writers and readers
    // also go through their escape handling.
    user->encodeStringForKey(text("Player \"Lucky\" 7"), "Name");
    // This value does not fit in 32 bits, so it needs the 64-bit encoder.
    user->encodeInt64ForKey(2000000000123LL, "Coins");
    user->encodeIntForKey(10, "Gems");
    user->encodeIntForKey(57, "Level");
    user->encodeInt64ForKey(88123456LL, "Experience");
    user->encodeIntForKey(3, "BoosterX2");
    user->encodeIntForKey(2, "BoosterX3");
    user->encodeIntForKey(1, "BoosterX5");
    user->encodeIntForKey(0, "BoosterX10");
    user->encodeBoolForKey(true, "MusicOn");
    user->encodeBoolForKey(false, "NotificationOn");
    user->encodeFloatForKey(0.75f, "MusicVolume");
    user->encodeDoubleForKey(1700001234.5, "LastDailyBonus");
    user->encodeIntForKey(4, "FTUEStep");
    engine::Dictionary* machines = engine::Dictionary::create();
    for (int type : {1, 2, 3, 4, 5, 1001}) {
        machines->setObject(machine(type), std::to_string(type));
    }
    // The table goes straight into the coder's dictionary instead of through an encode method. It
    // must be there before the root is written out, and record() later wraps that same coder.
    user->getEncodeDic()->setObject(machines, "SlotsDataDic");

    QXCoder* missions = QXCoder::create();
    engine::Dictionary* missionTable = engine::Dictionary::create();
    for (int id = 1; id <= 33; ++id) {
        missionTable->setObject(mission(id), std::to_string(id));
    }
    missions->getEncodeDic()->setObject(missionTable, "AchievementDataDic");
    missions->encodeIntForKey(1234, "SpinCount");
    missions->encodeInt64ForKey(987654321LL, "CoinCount");

    QXCoder* purchases = QXCoder::create();
    // An array rather than a keyed table, so the purchases have no keys of their own and their
    // order is the order they are added in.
    engine::Array* records = engine::Array::create();
    for (int i = 0; i < 200; ++i) {
        records->addObject(purchase(i));
    }
    purchases->getEncodeDic()->setObject(records, "PurchasedInfos");

    engine::Dictionary* root = engine::Dictionary::create();
    root->setObject(record(user), "GameUser");
    root->setObject(record(missions), "AchievementController");
    root->setObject(record(purchases), "IAPInfo");
    return root;
}

// About 5 MB of compact JSON: 50,000 samples of four doubles of every size and an int.
engine::Dictionary* sampleTable() {
    engine::Array* samples = engine::Array::create();
    for (int i = 0; i < 50000; ++i) {
        engine::Dictionary* sample = engine::Dictionary::create();
        sample->setObject(QXNumber::create(i), "index");
        // The time grows by 0.37 a sample, so the last one is about 1700018499.63: ten digits
        // before the point and a fraction after it.
        sample->setObject(QXNumber::create(1700000000.0 + i * 0.37), "time");
        sample->setObject(QXNumber::create(0.9407 + (i % 997) * 1.3e-5), "return");
        // The minus applies to the int before the division, so sample 0 gives 0.0 and not -0.0.
        // Sample 1 gives about -0.142857, and most values have no short decimal form.
        sample->setObject(QXNumber::create(-i / 7.0), "drift");
        sample->setObject(QXNumber::create(static_cast<double>(i % 101) * 1234.5678), "coins");
        samples->addObject(sample);
    }
    engine::Dictionary* root = engine::Dictionary::create();
    root->setObject(engine::String::create("Slots_1001"), "machine");
    root->setObject(samples, "samples");
    return root;
}

// A tree and the compact JSON written from it. The Ref keeps the tree alive when the autorelease
// pool is drained between passes; the text is the input of the read benchmarks and the byte count
// behind the reported rates.
struct Fixture {
    engine::Ref<engine::Dictionary> tree;
    std::string text;
};

const Fixture& tableFixture() {
    // The lambda runs once, at the first call, and later calls return the same object. It is never
    // deleted, so the tree stays valid for every benchmark that uses it.
    static Fixture* made = [] {
        Fixture* fixture = new Fixture();
        fixture->tree = sampleTable();
        fixture->text = qorvex::QXJSON::create()->stringWithObject(fixture->tree)->getString();
        // Drops the temporaries left from building and writing the tree. This must come after the
        // tree is held by the Ref and the text copied into the std::string, or both could be freed
        // here.
        engine::AutoreleasePool::shared().drain();
        return fixture;
    }();
    return *made;
}

const Fixture& fixture() {
    static Fixture* made = [] {
        Fixture* fixture = new Fixture();
        fixture->tree = saveTree();
        fixture->text = qorvex::QXJSON::create()->stringWithObject(fixture->tree)->getString();
        engine::AutoreleasePool::shared().drain();
        return fixture;
    }();
    return *made;
}

void BM_QXJsonRead(benchmark::State& state) {
    // Taken before the loop, so building the fixture on first use is not timed.
    const std::string& text = fixture().text;
    for (auto _ : state) {
        engine::Object* tree = qorvex::QXJSON::create()->objectWithString(text.data(), text.size());
        benchmark::DoNotOptimize(tree);
        engine::AutoreleasePool::shared().drain(); // frees the tree, as the caller's frame does
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(std::to_string(text.size()) + " bytes of JSON");
}
BENCHMARK(BM_QXJsonRead);

void BM_QXJsonWrite(benchmark::State& state) {
    const Fixture& data = fixture();
    for (auto _ : state) {
        engine::String* text = qorvex::QXJSON::create()->stringWithObject(data.tree);
        benchmark::DoNotOptimize(text);
        // Draining inside the loop frees each pass's writer and text. Without it they would pile
        // up over the iterations, and the cost of freeing them would be missing from the time.
        engine::AutoreleasePool::shared().drain();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.text.size()));
}
BENCHMARK(BM_QXJsonWrite);

void BM_QXJsonWriteDoubles(benchmark::State& state) {
    const Fixture& data = tableFixture();
    for (auto _ : state) {
        engine::String* text = qorvex::QXJSON::create()->stringWithObject(data.tree);
        benchmark::DoNotOptimize(text);
        engine::AutoreleasePool::shared().drain();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.text.size()));
    state.SetLabel(std::to_string(data.text.size()) + " bytes of JSON");
}
BENCHMARK(BM_QXJsonWriteDoubles);

#ifdef BRIMVALE_BENCH_NLOHMANN
void BM_NlohmannParse(benchmark::State& state) {
    const std::string& text = fixture().text;
    for (auto _ : state) {
        // Declared inside the loop so that destroying the tree is timed too, as the drain is in
        // BM_QXJsonRead.
        nlohmann::json tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannParse);

void BM_NlohmannDump(benchmark::State& state) {
    // Parsed once outside the loop, so only the printing is timed. This json type sorts its keys,
    // so its output can order them differently from the fixture's text.
    const nlohmann::json tree = nlohmann::json::parse(fixture().text);
    for (auto _ : state) {
        std::string text = tree.dump();
        benchmark::DoNotOptimize(text);
    }
    // The rate counts the fixture's text, not the string just printed, so it rests on the same
    // number of bytes as BM_QXJsonWrite.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture().text.size()));
}
BENCHMARK(BM_NlohmannDump);

// The same, keeping keys in their order as the engine's dictionary does.
void BM_NlohmannOrderedParse(benchmark::State& state) {
    const std::string& text = fixture().text;
    for (auto _ : state) {
        nlohmann::ordered_json tree = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannOrderedParse);

void BM_NlohmannOrderedDump(benchmark::State& state) {
    const nlohmann::ordered_json tree = nlohmann::ordered_json::parse(fixture().text);
    for (auto _ : state) {
        std::string text = tree.dump();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture().text.size()));
}
BENCHMARK(BM_NlohmannOrderedDump);

void BM_NlohmannOrderedDumpDoubles(benchmark::State& state) {
    // The tree comes from the text QXJSON wrote, so both libraries print the same table of
    // samples.
    const nlohmann::ordered_json tree = nlohmann::ordered_json::parse(tableFixture().text);
    for (auto _ : state) {
        std::string text = tree.dump();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tableFixture().text.size()));
}
BENCHMARK(BM_NlohmannOrderedDumpDoubles);
#endif

} // namespace

int main(int argc, char** argv) {
    // Each pair names two benchmarks by the text of their registered names, so renaming a function
    // means changing it here too. The Nlohmann ones are registered only when
    // BRIMVALE_BENCH_NLOHMANN is defined. BM_NlohmannParse is in no pair.
    return sidebyside::runAndCompare(argc, argv,
                                     {{"BM_QXJsonWrite", "BM_NlohmannOrderedDump"},
                                      {"BM_QXJsonWriteDoubles", "BM_NlohmannOrderedDumpDoubles"},
                                      {"BM_QXJsonWrite", "BM_NlohmannDump"},
                                      {"BM_QXJsonRead", "BM_NlohmannOrderedParse"}});
}

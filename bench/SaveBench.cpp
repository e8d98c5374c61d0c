// DataSource::saveDataSource, which runs after every credit, spend and landed spin on the GL
// thread: the player archive (four models), the missions archive and the statistics archive,
// for a realistic player: six machines, all 33 missions with their counters, per-machine
// statistics and a number of purchase records (200 for the realistic player; the list grows
// by one per purchase, so the cost must grow linearly with it). Records that did not change
// since the last save are not encoded again; goal: under 2 ms with 800. The objects a save leaves to
// the autorelease pool are freed inside the timing, as the frame's end would.
#include "SampleData.h"

#include "config/IAPConfig.h"
#include "config/IAPProductCfg.h"
#include "model/AchievementController.h"
#include "model/DataSource.h"
#include "model/GameStatistics.h"
#include "model/GameUser.h"
#include "model/IAPInfo.h"
#include "model/IAPProduct.h"
#include "model/IAPPurchasedInfo.h"
#include "model/SlotsData.h"

#include "kit/QXDate.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/String.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const int kMachines[] = {1, 2, 3, 4, 5, 1001};

const benchdata::TempFolder& folder() {
    static benchdata::TempFolder shared("save");
    return shared;
}

// The game's player, set up once: level 24 with six machines, counted missions and statistics.
DataSource* player() {
    static DataSource* source = [] {
        engine::FileUtils::shared().setResourceRoot(benchdata::sampleDataRoot() + "/");
        engine::FileUtils::shared().setWritablePath(folder().path());

        DataSource* made = DataSource::sharedDataSource();
        GameUser* user = made->getGameUser();
        user->setLevel(24);
        user->setCoinsCount(48213377015LL);
        user->setCurrentLevelExp(123456);
        user->setGemsCount(317);
        user->setDailyBonusTime(1712482215);
        for (int type : kMachines) {
            user->unlockSlots(type);
            user->getSlotsDataWithType(type)->setBetIndex(type % 7);
            user->getSlotsDataWithType(type)->setFreeSpinCount(type % 11);
        }

        AchievementController* missions = AchievementController::sharedController();
        missions->setSpinCount(1234);
        missions->setDoubleUpCount(56);
        missions->setFreeSpinCount(210);
        missions->setBonusGameCount(31);
        missions->setUseBoosterCount(44);
        missions->setLevel(24);
        missions->setCoinCount(48213377015LL);
        missions->setSingleWinning(9000000);
        missions->setBuyCoinCount(16000000);

        GameStatistics* statistics = GameStatistics::getInstance();
        for (int type : kMachines) {
            statistics->statisticsSpinCount(type, 400 + type % 13);
            statistics->statisticsFreeSpinCount(type, 30 + type % 5);
            statistics->statisticsMiniGameCount(type, 4 + type % 3);
        }
        IAPInfo* purchases = made->getIAPInfo();
        purchases->setLastPaidDate(qorvex::QXDate::createWithSecondsSince1970(1712482215));
        purchases->setReportWeekPaidDate(qorvex::QXDate::createWithSecondsSince1970(1712400000));
        purchases->setReportMonthPaidDate(qorvex::QXDate::createWithSecondsSince1970(1712000000));
        engine::AutoreleasePool::shared().drain();
        return made;
    }();
    return source;
}

// Exactly `count` purchase records, of the catalogue's products in turn.
void setPurchases(DataSource* source, int count) {
    IAPInfo* purchases = source->getIAPInfo();
    engine::Dictionary* recorded = purchases->getPurchasedProducts();
    if (recorded) {
        recorded->removeAllObjects();
    }
    engine::Array* catalogue = IAPConfig::sharedIAPConfig()->getAllProductCfgs();
    for (int i = 0; i < count; ++i) {
        IAPProduct* product =
            IAPProduct::create(engine::cast<IAPProductCfg>(catalogue->objectAtIndex(i % catalogue->count())));
        char transaction[40];
        std::snprintf(transaction, sizeof transaction, "GPA.3372-%04d-%04d-%05d", i % 9973, (i * 31) % 9973,
                      i * 7919 % 99991);
        product->getPurchasedInfo()->setTransactionId(engine::String::create(transaction));
        purchases->addPurchasedProduct(product);
    }
    engine::AutoreleasePool::shared().drain();
}

void BM_SaveDataSource(benchmark::State& state) {
    DataSource* source = player();
    setPurchases(source, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DataSource::saveDataSource();
        engine::AutoreleasePool::shared().drain();
    }
    state.SetComplexityN(state.range(0));
    state.counters["records"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SaveDataSource)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Every record changed since the last save (each gets a new transaction text object, so all
// are encoded again): the cost a save pays when nothing can be kept.
void BM_SaveAllRecordsChanged(benchmark::State& state) {
    DataSource* source = player();
    setPurchases(source, static_cast<int>(state.range(0)));
    // Two text objects of the same id for every record, swapped in turn before each save.
    std::vector<std::pair<IAPPurchasedInfo*, engine::Ref<engine::String>>> others;
    for (const engine::Dictionary::Entry& entry : *source->getIAPInfo()->getPurchasedProducts()) {
        IAPPurchasedInfo* info = engine::cast<IAPProduct>(entry.object.get())->getPurchasedInfo();
        others.emplace_back(info, engine::String::create(info->getTransactionId()->getString()));
    }
    for (auto _ : state) {
        for (auto& other : others) {
            engine::Ref<engine::String> current = other.first->getTransactionId();
            other.first->setTransactionId(other.second.get());
            other.second = current;
        }
        DataSource::saveDataSource();
        engine::AutoreleasePool::shared().drain();
    }
    state.counters["records"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SaveAllRecordsChanged)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// The realistic player (200 records), repeated for its median.
void BM_SaveRealisticPlayer(benchmark::State& state) {
    DataSource* source = player();
    setPurchases(source, 200);
    for (auto _ : state) {
        DataSource::saveDataSource();
        engine::AutoreleasePool::shared().drain();
    }
}
BENCHMARK(BM_SaveRealisticPlayer)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The three archives of that save one by one.
void BM_SaveMissionsArchive(benchmark::State& state) {
    player();
    for (auto _ : state) {
        AchievementController::sharedController()->save();
        engine::AutoreleasePool::shared().drain();
    }
}
BENCHMARK(BM_SaveMissionsArchive)->Unit(benchmark::kMicrosecond);

void BM_SaveStatisticsArchive(benchmark::State& state) {
    player();
    for (auto _ : state) {
        GameStatistics::getInstance()->save();
        engine::AutoreleasePool::shared().drain();
    }
}
BENCHMARK(BM_SaveStatisticsArchive)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

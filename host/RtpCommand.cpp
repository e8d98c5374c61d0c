/*
 * Works out the return of one slot machine exactly and, on request, measures it by spinning the
 * machine many times. The arguments become an Options, the machine's own calculation an Analytic
 * and the spins a Simulated, and the last two go to either the table or the JSON printer. A null
 * Simulated pointer tells both printers that nothing was simulated. The machine has to be
 * initialised and pass the checks for playable reels and a countable number of stops before it is
 * analysed. The simulation shares its work between threads by batch, with an atomic counter to
 * hand out the batches.
 */
#include "RtpCommand.h"

#include "JsonReport.h"

#include "BatchEstimate.h"
#include "HostArguments.h"
#include "ProgressBar.h"

#include "kit/RandomStream.h"
#include "slots/Slots.h"
#include "slots/SlotsFactory.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Double.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

const char* const kRtpUsage =
    "usage: brimvale rtp MACHINE [--spins N] [--seed N] [--threads N] [--data DIR] [--json]\n"
    "The exact expected return of a machine of the data folder, in lines, scatter and bonus,\n"
    "as fractions of the stake (the scatter part in free spins per spin, each worth one stake).\n"
    "  --spins N  also simulate N spins and show their return beside it, with its 95% interval\n"
    "  --seed N   seed of the simulation's random numbers (default: the clock); a seed gives\n"
    "             the same figures whatever the number of threads\n"
    "  --threads N  threads that simulate (default: one per core)\n"
    "  --data DIR the data folder (default: the bundled sample data)\n"
    "  --json     one JSON object on standard output instead of the table\n";

namespace {

// The simulation's batches: enough for a steady interval, at most a million spins each.
constexpr long long kBatches = 1000;
constexpr long long kMostBatchSpins = 1000000;
// At a million spins a batch this limit makes at most a million batches, so a batch index fits the
// low 32 bits that batchSeed() leaves for it.
constexpr long long kMostSpins = 1000000000000LL;
constexpr long long kMostThreads = 256;

// Zero spins means no simulation, and a seed of -1 means that none was given. Neither value can be
// typed, since the parser takes spins from 1 and seeds from 0.
struct Options {
    int machine = 0;
    long long spins = 0;
    long long seed = -1;
    long long threads = 0; // 0: one per core
    std::string data;
    bool json = false;
};

// The first four are returns in stakes, with a free spin counted as one stake. bonusPrize stays 0
// when the machine has no bonus model.
struct Analytic {
    double line = 0, scatter = 0, bonus = 0, total = 0;
    double bonusChance = 0, bonusPrize = 0;
    bool hasBonusModel = false;
};

// winRate is a share of the spins played; the four rates after it are shares of the won spins.
struct Simulated {
    long long spins = 0;
    BatchEstimate line, scatter, bonus, total;
    double winRate = 0, bigWinRate = 0, megaWinRate = 0, superWinRate = 0, fiveOfAKindRate = 0;
    double seconds = 0;
};

// 0 on success, else the exit status after a message.
int parseOptions(int argc, char** argv, int first, Options& options) {
    bool haveMachine = false;
    for (int i = first; i < argc; ++i) {
        std::string argument = argv[i];
        std::string value;
        long long number = 0;
        if (argument == "--help" || argument == "-h") {
            // Help is no error, yet the command must stop: the negative status tells
            // runRtpCommand() to exit with 0.
            std::fputs(kRtpUsage, stdout);
            return -1;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--spins" || argument == "--seed" || argument == "--threads" ||
                   argument == "--data") {
            if (!hostargs::takeValue(argc, argv, i, value)) {
                return 2;
            }
            if (argument == "--data") {
                options.data = value;
            } else if (argument == "--spins") {
                if (!hostargs::parseInteger(value, 1, kMostSpins, options.spins)) {
                    std::fprintf(stderr,
                                 "brimvale rtp: --spins needs a number of spins from 1 to %lld, not '%s'\n",
                                 kMostSpins, value.c_str());
                    return 2;
                }
            } else if (argument == "--threads") {
                if (!hostargs::parseInteger(value, 1, kMostThreads, options.threads)) {
                    std::fprintf(stderr, "brimvale rtp: --threads needs a number from 1 to %lld, not '%s'\n",
                                 kMostThreads, value.c_str());
                    return 2;
                }
            } else if (!hostargs::parseInteger(value, 0, INT_MAX, options.seed)) {
                std::fprintf(stderr, "brimvale rtp: --seed needs a number from 0 to %d, not '%s'\n", INT_MAX,
                             value.c_str());
                return 2;
            }
        } else if (!argument.empty() && argument[0] != '-' && !haveMachine) {
            // This branch takes one machine number. A second one, or a word that starts with '-'
            // and is no known option, ends in the branch below as unexpected.
            if (!hostargs::parseInteger(argument, 1, INT_MAX, number)) {
                std::fprintf(stderr,
                             "brimvale rtp: MACHINE is a machine number such as 1 or 1001, not '%s'\n",
                             argument.c_str());
                return 2;
            }
            options.machine = static_cast<int>(number);
            haveMachine = true;
        } else {
            std::fprintf(stderr, "brimvale rtp: unexpected argument '%s'\n%s", argument.c_str(), kRtpUsage);
            return 2;
        }
    }
    if (!haveMachine) {
        std::fputs(kRtpUsage, stderr);
        return 2;
    }
    return 0;
}

// Reads one number from the machine's two-level table, first by symbol and then by key. If the
// table, the symbol's entry or the number comes back null, the figure is 0, so a caller can add
// figures up without checking.
double figure(const Slots* slots, int symbol, int key) {
    const engine::Dictionary* combination = slots->getRewardCombination();
    auto* figures =
        combination ? engine::cast<engine::Dictionary>(combination->objectForKey(symbol)) : nullptr;
    auto* value = figures ? engine::cast<engine::Double>(figures->objectForKey(key)) : nullptr;
    return value ? value->getValue() : 0.0;
}

// calculateCombination() comes first, before any figure is read from the machine. The total is a
// plain sum, which works because a free spin is valued at one stake.
Analytic analyse(Slots* slots) {
    Analytic figures;
    slots->calculateCombination();
    figures.line = slots->getSymbolExpectedReturn();
    figures.scatter = slots->getScatterExpectedReturn();
    figures.bonus = slots->getBonusExpectedReturn();
    figures.total = figures.line + figures.scatter + figures.bonus;
    // The chances stored for 3, 4 and 5 bonus symbols are added: 0.0100, 0.0020 and 0.0001 would
    // give 0.0121 a spin.
    for (int cells = 3; cells <= 5; ++cells) {
        figures.bonusChance += figure(slots, kSymbolTypeBonus, cells);
    }
    // A machine may have no bonus object, so it is tested before its expected prize is asked for.
    figures.hasBonusModel = slots->getBonus() != nullptr;
    figures.bonusPrize = figures.hasBonusModel ? slots->getBonus()->getBonusExpectedReturn() : 0.0;
    return figures;
}

// An empty whole gives 0 instead of a division by zero, as when no spin of a short simulation
// wins.
double rate(long long part, long long whole) {
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

// The seed of one batch: the simulation's seed and the batch's index, mixed (splitmix64) so
// that neighbouring batches draw unrelated sequences.
unsigned int batchSeed(long long seed, long long batch) {
    // The seed fills the upper 32 bits and the batch index the lower ones, so different batches of
    // one seed start from different values: seed 7 and batch 3 give 7 * 2^32 + 3 = 30064771075.
    // The arithmetic is unsigned, where overflow wraps and is well defined.
    unsigned long long z =
        (static_cast<unsigned long long>(seed) << 32) + static_cast<unsigned long long>(batch);
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // The upper half of the mixed value is kept, as the stream's seed is an unsigned int.
    return static_cast<unsigned int>(z >> 32);
}

// The spins in fixed batches, each drawn from its own stream seeded by its index, spread over
// the threads; the batches are summed in their order, so the figures depend on the seed
// alone. Every thread spins a machine of its own (its bonus model keeps play figures).
Simulated simulate(const Options& options, Slots* slots, long long seed) {
    const long long spins = options.spins;
    Simulated result;
    result.spins = spins;
    // One spin a batch below 1000 spins, then 1000 batches, then as many as keep a batch within a
    // million: 500 spins give 500 batches, 10 million give 1000 of 10000 spins, and 5 billion give
    // 5000 of a million. The thread count must stay out of this, or the same seed would give other
    // figures on another computer.
    const long long batches =
        std::max(std::min(spins, kBatches), (spins + kMostBatchSpins - 1) / kMostBatchSpins);
    // hardware_concurrency() may return 0 when the number of cores is unknown, hence the minimum
    // of one.
    long long threads = options.threads > 0
                            ? options.threads
                            : std::max(1LL, static_cast<long long>(std::thread::hardware_concurrency()));
    // A thread beyond the number of batches would find nothing to do.
    threads = std::min(threads, batches);

    // The caller's machine, already initialised, serves as number 0; the others are created and
    // initialised here, on one thread, before any worker starts.
    std::vector<engine::Ref<Slots>> machines{slots};
    while (static_cast<long long>(machines.size()) < threads) {
        engine::Ref<Slots> copy = Slots::createWithType(options.machine);
        copy->initSlots();
        machines.push_back(copy);
    }
    engine::AutoreleasePool::shared().drain();

    // One element for each batch, sized before the threads start and not resized after. A batch
    // index goes to one thread, so no two threads write the same element and no lock is needed.
    std::vector<SlotsWinCounters> counts(static_cast<std::size_t>(batches));
    std::atomic<long long> nextBatch{0};
    std::atomic<long long> done{0};
    const int lineCount = slots->getLineCount();
    auto work = [&](Slots* machine) {
        // The atomic increment hands out each index once. A thread that finishes early simply
        // takes the next batch, so which thread spins which batch varies from run to run without
        // changing the results.
        for (long long batch = nextBatch++; batch < batches; batch = nextBatch++) {
            // The remainder goes to the first batches, one spin each: 2500 spins in 1000 batches
            // give 500 batches of 3 and 500 of 2. The sizes add up to exactly the spins asked for,
            // which the progress loop below needs in order to end.
            const long long size = spins / batches + (batch < spins % batches ? 1 : 0);
            RandomStream random(batchSeed(seed, batch));
            machine->simulateSpins(size, lineCount, random, counts[static_cast<std::size_t>(batch)]);
            done += size;
        }
    };

    ProgressBar progress("spinning", spins);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    // Starts at 1, because machine 0 is left for this thread or for the extra worker started
    // below.
    for (long long i = 1; i < threads; ++i) {
        workers.emplace_back(work, machines[static_cast<std::size_t>(i)].get());
    }
    if (progress.isShown() && threads > 1) {
        // This thread draws the progress while the others spin.
        workers.emplace_back(work, machines[0].get());
        // Ends once the finished batches add up to all spins; done grows by whole batches, so the
        // bar moves in steps of a batch.
        while (done < spins) {
            progress.update(done);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    } else {
        // With no bar to draw from here, this thread does a worker's share itself, so the number
        // of spinning threads is the same in both branches.
        work(machines[0]);
    }
    // The counters may be read only after the joins: these make the workers' writes visible to
    // this thread.
    for (std::thread& worker : workers) {
        worker.join();
    }
    progress.update(spins);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Walked by index and not by order of finishing, since the rounding of floating-point sums
    // depends on their order. Each estimate gets a batch's stake together with its prize, as
    // batches can differ by a spin.
    SlotsWinCounters total;
    for (const SlotsWinCounters& batch : counts) {
        const double staked = static_cast<double>(batch.m_lCostCount);
        result.line.add(staked, static_cast<double>(batch.m_lPayLinePrize));
        result.scatter.add(staked, static_cast<double>(batch.m_lScatterPrize));
        result.bonus.add(staked, static_cast<double>(batch.m_lBonusPrize));
        result.total.add(staked, static_cast<double>(batch.m_lPrizeCount));
        total.m_lPlayCount += batch.m_lPlayCount;
        total.m_lWinCount += batch.m_lWinCount;
        total.m_lBigWinCount += batch.m_lBigWinCount;
        total.m_lMegaWinCount += batch.m_lMegaWinCount;
        total.m_lSuperWinCount += batch.m_lSuperWinCount;
        total.m_lFiveOfAKindCount += batch.m_lFiveOfAKindCount;
    }
    result.winRate = rate(total.m_lWinCount, total.m_lPlayCount);
    // The kinds of win are measured against the won spins, so they show how wins are made up and
    // not how often a spin brings one.
    result.bigWinRate = rate(total.m_lBigWinCount, total.m_lWinCount);
    result.megaWinRate = rate(total.m_lMegaWinCount, total.m_lWinCount);
    result.superWinRate = rate(total.m_lSuperWinCount, total.m_lWinCount);
    result.fiveOfAKindRate = rate(total.m_lFiveOfAKindCount, total.m_lWinCount);
    return result;
}

// Writes a number with a comma between groups of three digits, putting one wherever the digits
// still to come are a multiple of three: 1234567 becomes 1,234,567. The place right after a minus
// sign is left out, so -123456 becomes -123,456 and not -,123,456.
std::string grouped(long long value) {
    std::string digits = std::to_string(value);
    std::string text;
    int sign = value < 0 ? 1 : 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > static_cast<std::size_t>(sign) && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

// The difference is simulated minus analytic, so a plus means that the simulation paid more. It is
// also given in standard errors when there is an error to divide by: 0.96 against 0.95 with an
// error of 0.005 prints +0.010000 (+2.0 se).
void printRow(const char* name, double analytic, const BatchEstimate* simulated) {
    std::printf("  %-9s %10.6f", name, analytic);
    if (simulated) {
        double difference = simulated->value() - analytic;
        double error = simulated->standardError();
        std::printf("   %10.6f  +- %.6f   %+.6f", simulated->value(), simulated->halfWidth(), difference);
        if (error > 0) {
            std::printf(" (%+.1f se)", difference / error);
        }
    }
    std::printf("\n");
}

void printTable(const Options& options, Slots* slots, const Analytic& analytic, const Simulated* simulated) {
    std::string lengths;
    // The reels are numbered from 1, and their strip lengths are joined with slashes, such as
    // 30/32/32/32/30.
    for (int reel = 1; reel <= 5; ++reel) {
        lengths += (reel > 1 ? "/" : "") + std::to_string(slots->getReel(reel)->getSymbolCount());
    }
    std::printf("Slots_%d: %d lines, strips of %s cells, %s stop combinations\n", options.machine,
                slots->getLineCount(), lengths.c_str(), grouped(slots->getTotalCombination()).c_str());
    std::printf("Return per stake (scatter: free spins per spin, each worth one stake)\n\n");
    if (simulated) {
        std::printf("  %-9s %10s   %10s  %-13s   %s\n", "", "analytic", "simulated", "95% interval",
                    "difference");
    } else {
        std::printf("  %-9s %10s\n", "", "analytic");
    }
    printRow("lines", analytic.line, simulated ? &simulated->line : nullptr);
    printRow("scatter", analytic.scatter, simulated ? &simulated->scatter : nullptr);
    printRow("bonus", analytic.bonus, simulated ? &simulated->bonus : nullptr);
    printRow("total", analytic.total, simulated ? &simulated->total : nullptr);
    std::printf("\n");
    if (analytic.hasBonusModel) {
        std::printf("  bonus: chance %.6f a spin x expected prize %.4f stakes\n", analytic.bonusChance,
                    analytic.bonusPrize);
    } else {
        std::printf("  bonus: chance %.6f a spin, no bonus model (its game pays nothing)\n",
                    analytic.bonusChance);
    }
    if (simulated) {
        // The speed is printed as 0 when the clock measured no time, which avoids dividing by
        // zero; a million spins in 0.5 s print as 2,000,000.
        std::printf("  %s spins in %.2f s (%s spins per second)\n", grouped(simulated->spins).c_str(),
                    simulated->seconds,
                    grouped(simulated->seconds > 0 ? std::llround(simulated->spins / simulated->seconds) : 0)
                        .c_str());
        std::printf("  win rate %.4f of spins; of the won spins: big %.4f, mega %.4f, super %.4f, "
                    "five of a kind %.4f\n",
                    simulated->winRate, simulated->bigWinRate, simulated->megaWinRate,
                    simulated->superWinRate, simulated->fiveOfAKindRate);
    }
}

// The result of printing is passed up, so a report that could not be written ends the command with
// status 1. The "simulated" object is left out altogether when nothing was simulated.
bool printJson(const Options& options, Slots* slots, const Analytic& analytic, const Simulated* simulated) {
    JsonReport exact;
    exact.set("line", analytic.line)
        .set("scatter", analytic.scatter)
        .set("bonus", analytic.bonus)
        .set("total", analytic.total);
    JsonReport report;
    report.set("machine", options.machine).set("lines", slots->getLineCount()).set("analytic", exact);
    if (simulated) {
        // These are half widths: the interval runs from the simulated value minus this figure to
        // the value plus it.
        JsonReport interval;
        interval.set("line", simulated->line.halfWidth())
            .set("scatter", simulated->scatter.halfWidth())
            .set("bonus", simulated->bonus.halfWidth())
            .set("total", simulated->total.halfWidth());
        JsonReport figures;
        figures.set("spins", simulated->spins)
            .set("line", simulated->line.value())
            .set("scatter", simulated->scatter.value())
            .set("bonus", simulated->bonus.value())
            .set("total", simulated->total.value())
            .set("winRate", simulated->winRate)
            .set("bigWinRate", simulated->bigWinRate)
            .set("megaWinRate", simulated->megaWinRate)
            .set("superWinRate", simulated->superWinRate)
            .set("fiveOfAKindRate", simulated->fiveOfAKindRate)
            .set("interval95", interval);
        report.set("simulated", figures);
    }
    return report.print();
}

} // namespace

int runRtpCommand(int argc, char** argv, int first, const std::string& defaultData) {
    Options options;
    options.data = defaultData;
    int status = parseOptions(argc, argv, first, options);
    if (status != 0) {
        return status < 0 ? 0 : status;
    }
    // The data folder has to be set before the factory is asked for a machine, as the machine's
    // property list is looked up there.
    if (!hostargs::useDataFolder(options.data, "brimvale rtp")) {
        return 1;
    }

    engine::Ref<Slots> slots = SlotsFactory::sharedSlotsFactory()->getSlotsWithType(options.machine);
    if (!slots) {
        std::fprintf(stderr,
                     "brimvale rtp: no machine %d in %s (GameCfg/Slots_%d/Slots_%d.plist is missing or "
                     "unreadable)\n",
                     options.machine, options.data.c_str(), options.machine, options.machine);
        return 1;
    }
    slots->initSlots();
    if (!slots->isPlayable()) {
        std::fprintf(stderr, "brimvale rtp: machine %d cannot spin: a reel strip is missing or empty\n",
                     options.machine);
        return 1;
    }
    // A count of zero or less stands for one that does not fit: five strips of 10000 cells would
    // have 10^20 stops, beyond the 9.2 * 10^18 that a signed 64-bit number holds. It is refused
    // before the analysis.
    if (slots->getTotalCombination() <= 0) {
        std::fprintf(stderr, "brimvale rtp: machine %d has too many stop combinations to count in 64 bits\n",
                     options.machine);
        return 1;
    }
    const Analytic analytic = analyse(slots);
    Simulated simulated;
    if (options.spins > 0) {
        // Zero is a valid seed, so the test is for a negative one; the clock counts whole seconds
        // here.
        const long long seed = options.seed >= 0 ? options.seed : static_cast<long long>(std::time(nullptr));
        simulated = simulate(options, slots, seed);
    }
    const Simulated* shown = options.spins > 0 ? &simulated : nullptr;
    if (options.json) {
        return printJson(options, slots, analytic, shown) ? 0 : 1;
    }
    printTable(options, slots, analytic, shown);
    return 0;
}

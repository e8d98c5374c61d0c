/*
 * Plays the slot game without a screen for a set number of spins and reports what became of the
 * player's coins, gems, level and boosters. runSimCommand parses the options, sets the data
 * folder, then makes, sets and locks the save folder before it first asks for the shared
 * DataSource. Each spin goes through playOneSpin, which drives GameUser in a fixed order and adds
 * to one Summary, while SaveWatch notes save failures that the loop checks after the spin. After
 * the final save a second DataSource reads the files back, and the summary is printed as a table
 * or as JSON once coins, gems and level agree.
 */
#include "SimCommand.h"

#include "JsonReport.h"

#include "HostArguments.h"
#include "ProgressBar.h"
#include "SaveFolderLock.h"

#include "config/GameConfig.h"
#include "kit/RandomUtil.h"
#include "model/BetFactory.h"
#include "model/DataSource.h"
#include "model/DataSourceDelegate.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"
#include "model/SaveFiles.h"
#include "model/SlotsData.h"
#include "slots/Slots.h"
#include "slots/SlotsFactory.h"
#include "slots/SpinResult.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Numeric.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// A const at namespace scope is private to its file by default; the extern declaration in
// SimCommand.h, included above, gives this one external linkage.
const char* const kSimUsage =
    "usage: brimvale sim [--machine N] [--spins N] [--bet N|max] [--booster x2|x3|x5|x10]\n"
    "                    [--seed N] [--data DIR] [--save-dir DIR] [--json]\n"
    "Plays the game without a screen: the saved player (or a new one) plays N spins on a machine,\n"
    "with stakes, free spins, boosters, level-ups and bonus games, saving as the game saves.\n"
    "  --machine N   the machine (default: the one the player played last)\n"
    "  --spins N     spins to play (default 100); the run stops early when the coins run out\n"
    "  --bet N|max   the bet step of the machine, from 0 to the highest step the level opens\n"
    "                (default: the machine's saved step)\n"
    "  --booster K   switch a booster on (x2, x3, x5 or x10) for as long as the player has any\n"
    "  --seed N      seed of the game's random numbers (default: the clock)\n"
    "  --data DIR    the data folder (default: the bundled sample data)\n"
    "  --save-dir D  the writable folder of the player's saves (default: $XDG_DATA_HOME/brimvale\n"
    "                or ~/.local/share/brimvale); one run at a time per folder\n"
    "  --json        the summary as one JSON object\n";

namespace {

// The usage text states this number as well, so the two change together.
constexpr long long kDefaultSpins = 100;
// With 1 as the lower bound, this is the range given to the parser for --spins.
constexpr long long kMostSpins = 1000000000LL;
// Lies outside the range from 0 that --bet N is parsed with, so a typed number cannot be mistaken
// for max.
constexpr int kMaxBetStep = -1; // --bet max

// Several defaults mean "not given": machine 0 falls back to the last machine played, and an empty
// saveDir to defaultSaveFolder().
struct Options {
    int machine = 0;
    long long spins = kDefaultSpins;
    // --seed takes numbers from 0, so -1 marks that none was given; it is handed to setRandomSeed
    // as it is.
    long long seed = -1;
    // Needed because 0 is a real bet step: without the flag, --bet 0 would look the same as
    // keeping the saved step.
    bool hasBet = false;
    int bet = 0;
    int booster = kBoostersTypeNone;
    std::string data;
    std::string saveDir;
    bool json = false;
};

// A snapshot of the player, taken before the first spin, after the last one and again from the
// files read back. The booster slots are x2, x3, x5 and x10 in that order, and both printers rely
// on it.
struct Balances {
    long long coins = 0;
    int gems = 0;
    int level = 0;
    int boosters[4] = {};
};

// runSimCommand fills the fields about the setup and the two balances; playOneSpin adds to the
// counters and sums during the run.
struct Summary {
    int machine = 0;
    int lines = 0;
    // Both stakes are read once, after the bet step is set and before the first spin, so they
    // describe the start of the run.
    long long lineBet = 0;
    long long totalBet = 0;
    bool newPlayer = false;
    DataSource::LoadOutcome load = DataSource::LoadOutcome::NewPlayer;
    std::vector<std::string> keptAside;
    long long asked = 0;
    // Counts free spins too; the paid ones are played less freePlayed.
    long long played = 0;
    long long freePlayed = 0;
    bool outOfCoins = false;
    long long staked = 0;
    long long wonOnLines = 0;
    long long bonusGames = 0;
    long long wonInBonusGames = 0;
    long long levelUps = 0;
    long long levelBonuses = 0;
    long long freeSpinsWon = 0;
    long long boosterSpins = 0;
    // Raised by hand after each step that is taken to save; the DataSource does not report this
    // number.
    long long saves = 0;
    Balances start, end;
    int freeSpinsLeft = 0;
    std::string saveDir;
};

// An unknown name gives kBoostersTypeNone, which parseOptions treats as a bad value, so "no
// booster" is asked for by leaving the option out.
int boosterOfName(const std::string& name) {
    if (name == "x2" || name == "X2") {
        return kBoostersTypeX2;
    }
    if (name == "x3" || name == "X3") {
        return kBoostersTypeX3;
    }
    if (name == "x5" || name == "X5") {
        return kBoostersTypeX5;
    }
    if (name == "x10" || name == "X10") {
        return kBoostersTypeX10;
    }
    return kBoostersTypeNone;
}

// 0 on success, -1 after the help, else the exit status after a message.
int parseOptions(int argc, char** argv, int first, Options& options) {
    // takeValue gets i so that it can step onto the value; if i stayed put, the next pass would
    // take the value for an option. When an option is repeated, the last one wins.
    for (int i = first; i < argc; ++i) {
        std::string argument = argv[i];
        std::string value;
        long long number = 0;
        // Arguments are read from left to right, so a bad one before --help still ends with status
        // 2.
        if (argument == "--help" || argument == "-h") {
            std::fputs(kSimUsage, stdout);
            return -1;
        }
        if (argument == "--json") {
            options.json = true;
            continue;
        }
        // Tested before takeValue, so an unknown option is reported by its own name and not for
        // lacking a value. It also lets the last else below stand for --save-dir: a new option
        // with a value needs an entry here and a branch there.
        if (argument != "--machine" && argument != "--spins" && argument != "--bet" &&
            argument != "--booster" && argument != "--seed" && argument != "--data" &&
            argument != "--save-dir") {
            std::fprintf(stderr, "brimvale sim: unexpected argument '%s'\n%s", argument.c_str(), kSimUsage);
            return 2;
        }
        if (!hostargs::takeValue(argc, argv, i, value)) {
            return 2;
        }
        bool good = true;
        if (argument == "--machine") {
            good = hostargs::parseInteger(value, 1, INT_MAX, number);
            // The upper bound INT_MAX makes the cast fit. When parsing fails, the number stored
            // here does not matter, because the function returns 2 before anyone uses it.
            options.machine = static_cast<int>(number);
        } else if (argument == "--spins") {
            good = hostargs::parseInteger(value, 1, kMostSpins, options.spins);
        } else if (argument == "--bet") {
            options.hasBet = true;
            if (value == "max") {
                options.bet = kMaxBetStep;
            } else {
                good = hostargs::parseInteger(value, 0, INT_MAX, number);
                options.bet = static_cast<int>(number);
            }
        } else if (argument == "--booster") {
            options.booster = boosterOfName(value);
            good = options.booster != kBoostersTypeNone;
        } else if (argument == "--seed") {
            good = hostargs::parseInteger(value, 0, INT_MAX, options.seed);
        } else if (argument == "--data") {
            options.data = value;
        } else {
            options.saveDir = value;
            // An empty folder is refused here because later an empty saveDir means "not given",
            // and the run would quietly use the player's default folder.
            good = !value.empty();
        }
        if (!good) {
            std::fprintf(stderr, "brimvale sim: bad value '%s' for %s\n%s", value.c_str(), argument.c_str(),
                         kSimUsage);
            return 2;
        }
    }
    return 0;
}

// Notes the first save that fails; the run stops at the next check.
class SaveWatch : public DataSourceDelegate {
public:
    // The DataSource is handed this object's address, so the watch must live as long as saves can
    // fail; the destructor withdraws it.
    SaveWatch() { DataSource::setDelegate(this); }
    ~SaveWatch() override { DataSource::setDelegate(nullptr); }
    // A copy's destructor would withdraw the delegate while the first watch still waits for
    // failures.
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;
    void dataSourceSaveDidFail(const char* reason) override {
        // Keeps the first reason and ignores later ones. An empty m_sFailure means that no save
        // failed, so a null or empty reason must be replaced by some text or the failure would go
        // unnoticed.
        if (m_sFailure.empty()) {
            m_sFailure = reason && *reason ? reason : "cannot save the player";
        }
    }
    // False after a message when a save failed.
    bool fine() const {
        if (m_sFailure.empty()) {
            return true;
        }
        std::fprintf(stderr, "brimvale sim: the player could not be saved, so the run stops: %s\n",
                     m_sFailure.c_str());
        return false;
    }

private:
    std::string m_sFailure;
};

// These words are the value of "player" in the JSON summary. The switch has no default, so a
// compiler can warn when an outcome is added; the last return serves values outside the enum.
const char* loadName(DataSource::LoadOutcome load) {
    switch (load) {
    case DataSource::LoadOutcome::Saved:
        return "saved";
    case DataSource::LoadOutcome::Copy:
        return "copy";
    case DataSource::LoadOutcome::NewPlayer:
        return "new";
    case DataSource::LoadOutcome::Reset:
        return "reset";
    }
    return "new";
}

// Coins credited by the call, from the balance before and after.
template <class Credit> long long creditedCoins(GameUser* user, Credit credit) {
    // Measuring the balance counts what really arrived, not what was asked for. If 900 becomes
    // 1000, the result is 100; if the balance stays or falls, it is 0, so a total built from these
    // results does not shrink.
    const long long before = user->getCoinsCount();
    credit();
    const long long after = user->getCoinsCount();
    return after > before ? after - before : 0;
}

// Also used on the player read back from the files, so both sides of the final comparison are
// gathered in the same way.
Balances balancesOf(const GameUser* user) {
    Balances balances;
    balances.coins = user->getCoinsCount();
    balances.gems = user->getGemsCount();
    balances.level = user->getLevel();
    balances.boosters[0] = user->getBoosterX2Count();
    balances.boosters[1] = user->getBoosterX3Count();
    balances.boosters[2] = user->getBoosterX5Count();
    balances.boosters[3] = user->getBoosterX10Count();
    return balances;
}

// Words the condition for the message about a locked machine. Types without a case of their own
// are described by their price in gems.
std::string unlockTerms(const Slots* slots) {
    // The longest text has under 40 fixed characters and two ints of at most 11 characters each,
    // so it fits well within 160.
    char text[160];
    switch (slots->getUnlockType()) {
    case kSlotsUnlockTypeLevelOrGems:
        std::snprintf(text, sizeof text, "it opens at level %d or for %d gems", slots->getUnlockLevel(),
                      slots->getUnlockGems());
        break;
    case kSlotsUnlockTypeLevelOrCoins:
        std::snprintf(text, sizeof text, "it opens at level %d or for %d coins", slots->getUnlockLevel(),
                      slots->getUnlockCoins());
        break;
    case kSlotsUnlockTypeCoins:
        std::snprintf(text, sizeof text, "it opens for %d coins", slots->getUnlockCoins());
        break;
    default:
        std::snprintf(text, sizeof text, "it opens for %d gems", slots->getUnlockGems());
        break;
    }
    return text;
}

// The folder as a full path, made (with its parents, private to the user) and writable;
// false after a message.
bool prepareSaveFolder(std::string& folder) {
    // Rewritten in place, so the caller goes on with the full path.
    folder = hostargs::fullPath(folder);
    engine::FileUtils& files = engine::FileUtils::shared();
    // An existing folder skips the creation; the second directory test covers both ways of getting
    // here. Asking for write access now reports a read-only folder before a player is loaded or a
    // spin played.
    if ((!files.isDirectoryExist(folder) && !files.createDirectory(folder)) ||
        !files.isDirectoryExist(folder) || ::access(folder.c_str(), W_OK) != 0) {
        std::fprintf(stderr, "brimvale sim: cannot use %s as the save folder\n", folder.c_str());
        return false;
    }
    return true;
}

// One spin the way the game scene plays it: pay and draw, present a level-up (its alert pays
// the level bonus), credit the landed spin and save, then the bonus game's prize and the
// scatter's free spins. False when the coins do not cover the stake.
bool playOneSpin(GameUser* user, Slots* slots, Summary& summary) {
    // Stake, free-spin state and level are taken before spin() because they must describe the
    // state the spin starts from. Read afterwards, the last free spin could look like a paid one,
    // and the levels gained could not be worked out.
    const long long bet = user->getTotalBetCount();
    const bool free = user->getFreeSpinCount() > 0;
    const int levelBefore = user->getLevel();
    // Nothing has been counted yet, so a refused spin does not show up in played.
    if (user->spin() != kGameUserResultTypeDone) {
        return false;
    }
    ++summary.played;
    summary.freePlayed += free ? 1 : 0;
    // A free spin adds nothing to the stakes. The sum saturates because a long run can leave the
    // range: a billion spins at more than about 9.2 billion coins each would overflow a long long.
    summary.staked = engine::saturatingAdd(summary.staked, free ? 0 : bet);
    SpinResult* result = user->getSpinResult();
    // Asked of the spin's own result and not of the option, because the chosen booster lasts only
    // while the player has any.
    summary.boosterSpins += result->getUseBoostersType() != kBoostersTypeNone ? 1 : 0;

    // Settled before the landed spin is credited, so the level bonus and the line wins are
    // measured apart. A jump from level 4 to 6 adds 2 to levelUps and pays the bonus of level 6.
    if (user->isLevelUp()) {
        summary.levelUps += user->getLevel() - levelBefore;
        const long long levelBonus = GameConfig::sharedGameConfig()->getLevelBonus(user->getLevel());
        summary.levelBonuses = engine::saturatingAdd(
            summary.levelBonuses,
            creditedCoins(user, [&] { user->chargeProduct(levelBonus, kIAPProductTypeCoins); }));
        ++summary.saves;
        // Takes the level-up mark away once its bonus is paid; if it stayed set, the next spin
        // would pay the bonus again.
        user->clearLevelUp();
    }

    // This call credits the spin's win, so it runs once per spin, inside creditedCoins, which
    // needs the balance from just before it.
    summary.wonOnLines =
        engine::saturatingAdd(summary.wonOnLines, creditedCoins(user, [&] { user->updateSpinResult(true); }));
    ++summary.saves;

    // Counts the game as soon as the spin has started one; a prize follows only if the machine has
    // a Bonus object.
    if (result->getBonusResult()) {
        ++summary.bonusGames;
        // A result of 12 at a bet of 50 asks for 600 coins. bet holds the full stake on a free
        // spin too, so the prize does not drop to 0 there. The product is formed in double, since
        // multiplying large integers could overflow.
        if (Bonus* game = slots->getBonus()) {
            // The prize is in stakes of the spin that started the game.
            const long long coins = engine::toInt64(static_cast<double>(game->getARandomResult()) * bet);
            // Only what the credit took counts: a prize it refuses (below 0) is not won.
            summary.wonInBonusGames = engine::saturatingAdd(
                summary.wonInBonusGames,
                creditedCoins(user, [&] { user->chargeProduct(coins, kIAPProductTypeCoins); }));
            ++summary.saves;
        }
    }
    // Granted last: free was read at the top, so spins won here count as free from the next call
    // on.
    if (ScatterResult* scatter = result->getScatterResult()) {
        user->freeSpin(scatter->getFreeSpinCount());
        summary.freeSpinsWon = engine::saturatingAdd(summary.freeSpinsWon, scatter->getFreeSpinCount());
    }
    return true;
}

// Puts a comma where the digits still to come are a multiple of three: 1234567 becomes 1,234,567.
std::string grouped(long long value) {
    std::string digits = std::to_string(value);
    std::string text;
    // Shifts the start past a minus sign. For -123456 six digits remain at index 1, and without
    // the shift the text would be -,123,456.
    std::size_t sign = value < 0 ? 1 : 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > sign && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

// The strings made by grouped() live until the end of the printf call they are written in, so
// their c_str() pointers hold that long. Don't store such a pointer for a later call.
void printTable(const Summary& s) {
    std::printf("brimvale sim: machine %d, %d lines at %s a line (%s a spin)\n", s.machine, s.lines,
                grouped(s.lineBet).c_str(), grouped(s.totalBet).c_str());
    // Stands for the outcome Saved; the other three outcomes replace it below.
    const char* player = "from its save";
    if (s.load == DataSource::LoadOutcome::Copy) {
        player = "from the copy of its last good save";
    } else if (s.load == DataSource::LoadOutcome::NewPlayer) {
        player = "new";
    } else if (s.load == DataSource::LoadOutcome::Reset) {
        player = "new: the save could not be read";
    }
    std::printf("  player       %s, saved in %s\n", player, s.saveDir.c_str());
    // With 100 spins played and 12 of them free, the line shows 88 paid and 12 free.
    std::printf("  spins        %s of %s played: %s paid, %s free%s\n", grouped(s.played).c_str(),
                grouped(s.asked).c_str(), grouped(s.played - s.freePlayed).c_str(),
                grouped(s.freePlayed).c_str(),
                s.outOfCoins ? "; stopped: the coins do not cover the stake" : "");
    std::printf("  coins        %s -> %s (staked %s)\n", grouped(s.start.coins).c_str(),
                grouped(s.end.coins).c_str(), grouped(s.staked).c_str());
    std::printf("  wins         lines %s, %s bonus games %s, %s level bonuses %s\n",
                grouped(s.wonOnLines).c_str(), grouped(s.bonusGames).c_str(),
                grouped(s.wonInBonusGames).c_str(), grouped(s.levelUps).c_str(),
                grouped(s.levelBonuses).c_str());
    std::printf("  free spins   %s won, %s played, %d left\n", grouped(s.freeSpinsWon).c_str(),
                grouped(s.freePlayed).c_str(), s.freeSpinsLeft);
    std::printf("  level        %d -> %d\n", s.start.level, s.end.level);
    std::printf("  gems         %d; boosters x2 %d, x3 %d, x5 %d, x10 %d (%s spins with a booster)\n",
                s.end.gems, s.end.boosters[0], s.end.boosters[1], s.end.boosters[2], s.end.boosters[3],
                grouped(s.boosterSpins).c_str());
    // The claim at the end holds because runSimCommand gets here only after the files were read
    // back and compared.
    std::printf("  saves        %s written; the saved player reads back\n", grouped(s.saves).c_str());
}

// Numbers go out without grouping commas, so programs can read them. The name bonusGames occurs
// twice: at the top it is the number of games, inside "won" it is the coins they paid. The result
// of print() decides the exit status.
bool printJson(const Summary& s) {
    JsonReport coins, won, level, boosters;
    coins.set("start", s.start.coins).set("end", s.end.coins);
    won.set("lines", s.wonOnLines).set("bonusGames", s.wonInBonusGames).set("levelBonuses", s.levelBonuses);
    level.set("start", s.start.level).set("end", s.end.level);
    boosters.set("x2", s.end.boosters[0])
        .set("x3", s.end.boosters[1])
        .set("x5", s.end.boosters[2])
        .set("x10", s.end.boosters[3]);
    JsonReport report;
    report.set("machine", s.machine)
        .set("lines", s.lines)
        .set("lineBet", s.lineBet)
        .set("totalBet", s.totalBet)
        .set("newPlayer", s.newPlayer)
        .set("spins", s.asked)
        .set("played", s.played)
        .set("freeSpinsPlayed", s.freePlayed)
        .set("outOfCoins", s.outOfCoins)
        .set("coins", coins)
        .set("staked", s.staked)
        .set("won", won)
        .set("bonusGames", s.bonusGames)
        .set("freeSpinsWon", s.freeSpinsWon)
        .set("freeSpinsLeft", s.freeSpinsLeft)
        .set("level", level)
        .set("levelUps", s.levelUps)
        .set("gems", s.end.gems)
        .set("boosters", boosters)
        .set("boosterSpins", s.boosterSpins)
        .set("saves", s.saves)
        .set("player", loadName(s.load))
        .set("keptAside", s.keptAside)
        .set("saveDir", s.saveDir);
    return report.print();
}

} // namespace

// Testing the first character also turns down a variable that is set but empty. The folder need
// not exist yet, since prepareSaveFolder makes it.
std::string defaultSaveFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') {
        return std::string(dataHome) + "/brimvale";
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        return std::string(home) + "/.local/share/brimvale";
    }
    return "";
}

// The order of the setup steps matters, and each failed step returns with its own message. Locals
// go in reverse order on every return: the SaveWatch withdraws first, then the lock goes.
int runSimCommand(int argc, char** argv, int first, const std::string& defaultData) {
    Options options;
    // Put in before parsing, so --data simply overwrites it.
    options.data = defaultData;
    int status = parseOptions(argc, argv, first, options);
    if (status != 0) {
        // The help gives -1, which becomes exit status 0; a bad argument keeps its 2.
        return status < 0 ? 0 : status;
    }
    if (!hostargs::useDataFolder(options.data, "brimvale sim")) {
        return 1;
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    if (options.saveDir.empty()) {
        options.saveDir = defaultSaveFolder();
        if (options.saveDir.empty()) {
            std::fprintf(stderr,
                         "brimvale sim: no home folder known; name the save folder with --save-dir\n");
            return 1;
        }
    }
    if (!prepareSaveFolder(options.saveDir)) {
        return 1;
    }
    // Must come before sharedDataSource(), so that the player is looked for in this folder and
    // saved there.
    files.setWritablePath(options.saveDir);
    // Taken before the player is loaded: two runs that load from one folder would overwrite each
    // other's saves.
    SaveFolderLock lock;
    std::string reason;
    if (!lock.take(files.writablePath(), reason)) {
        std::fprintf(stderr, "brimvale sim: %s\n", reason.c_str());
        return 1;
    }
    // Set up before the DataSource is first used, so a save that fails during loading is noted
    // too.
    SaveWatch saves;

    Summary summary;
    summary.saveDir = files.writablePath();
    DataSource* source = DataSource::sharedDataSource();
    summary.load = source->getLoadOutcome();
    // A save that could not be read also counts as a new player here; "player" in the JSON still
    // tells the two cases apart.
    summary.newPlayer =
        summary.load == DataSource::LoadOutcome::NewPlayer || summary.load == DataSource::LoadOutcome::Reset;
    summary.keptAside = source->getKeptAsideFiles();
    // These notes go to stderr, so that stdout holds nothing but the summary and --json output
    // stays parseable.
    if (summary.load == DataSource::LoadOutcome::Reset) {
        std::fprintf(stderr,
                     "brimvale sim: the saved player in %s could not be read (every copy is damaged); "
                     "playing a new player\n",
                     summary.saveDir.c_str());
    } else if (summary.load == DataSource::LoadOutcome::Copy) {
        std::fprintf(stderr,
                     "brimvale sim: userdata.bin in %s could not be read; playing from the copy of the "
                     "last good save\n",
                     summary.saveDir.c_str());
    }
    for (const std::string& kept : summary.keptAside) {
        std::fprintf(stderr, "brimvale sim: kept %s aside\n", kept.c_str());
    }
    GameUser* user = source->getGameUser();
    summary.machine = options.machine > 0 ? options.machine : user->getLastSlotsType();

    // Null also when the player's last machine is not in the chosen data folder, so this can
    // happen without --machine.
    Slots* slots = SlotsFactory::sharedSlotsFactory()->getSlotsWithType(summary.machine);
    if (!slots) {
        std::fprintf(stderr, "brimvale sim: no machine %d in %s\n", summary.machine, options.data.c_str());
        return 1;
    }
    // Tested before the machine becomes current, so a locked machine does not end up as the
    // player's last one.
    if (user->isSlotsLocked(summary.machine)) {
        std::fprintf(stderr, "brimvale sim: machine %d is locked for this player (level %d): %s\n",
                     summary.machine, user->getLevel(), unlockTerms(slots).c_str());
        return 1;
    }
    // Entering the machine, as the lobby does: it becomes current and the game saves.
    user->setCurrentSlotsType(summary.machine, false);
    // A later run without --machine picks this one.
    user->setLastSlotsType(summary.machine);
    // When both have an error, the one of the bets is reported.
    const std::string fault = !BetFactory::sharedBetFactory()->getLoadError().empty()
                                  ? BetFactory::sharedBetFactory()->getLoadError()
                                  : slots->getLoadError();
    if (!fault.empty()) {
        std::fprintf(stderr, "brimvale sim: machine %d cannot be played: %s\n", summary.machine,
                     fault.c_str());
        return 1;
    }
    // Tested before a stake is taken.
    if (!slots->isPlayable()) {
        std::fprintf(stderr, "brimvale sim: machine %d cannot spin: a reel strip is missing or empty\n",
                     summary.machine);
        return 1;
    }
    // maxBet() and getMaxBetIndex() take no machine, so they depend on the current one set above.
    // A step that is too high is refused, not lowered: with steps 0 to 4 open, --bet 5 ends with
    // status 1, while --bet max is left to maxBet().
    if (options.hasBet) {
        if (options.bet == kMaxBetStep) {
            user->maxBet();
        } else if (options.bet > user->getMaxBetIndex()) {
            std::fprintf(stderr, "brimvale sim: bet step %d is not open at level %d (steps 0 to %d)\n",
                         options.bet, user->getLevel(), user->getMaxBetIndex());
            return 1;
        } else {
            user->getSlotsDataWithType(summary.machine)->setBetIndex(options.bet);
        }
    }
    if (options.booster != kBoostersTypeNone) {
        user->setUseBoostersType(options.booster);
    }
    // Writes the chosen machine, bet and booster before the first spin, so a folder that cannot
    // take a save ends the run with no spin played.
    DataSource::saveDataSource();
    ++summary.saves;
    if (!saves.fine()) {
        return 1;
    }

    summary.lines = user->getLineCount();
    summary.lineBet = user->getBetCount();
    summary.totalBet = user->getTotalBetCount();
    summary.asked = options.spins;
    // Taken after the setup and before the first stake, so the difference to end covers just the
    // spins.
    summary.start = balancesOf(user);
    // Seeded after loading and setup, so random numbers drawn there do not shift the sequence the
    // spins get. The cast fits, since --seed is parsed up to INT_MAX.
    RandomUtil::setRandomSeed(static_cast<int>(options.seed));
    {
        // The inner block ends the bar's life before the summary is printed.
        ProgressBar progress("playing", options.spins);
        for (long long spin = 0; spin < options.spins; ++spin) {
            // Running out of coins is a normal end: the final save, the check and the report still
            // follow, and the status can be 0.
            if (!playOneSpin(user, slots, summary)) {
                summary.outOfCoins = true;
                break;
            }
            if (!saves.fine()) {
                return 1;
            }
            // Empties the pool after each spin, or temporary objects would pile up over as many as
            // a billion of them. It has to wait until playOneSpin has returned, because that
            // function still uses the spin's result.
            engine::AutoreleasePool::shared().drain();
            progress.update(spin + 1);
        }
    }
    // Leaving the machine saves too.
    DataSource::saveDataSource();
    ++summary.saves;
    if (!saves.fine()) {
        return 1;
    }
    engine::AutoreleasePool::shared().drain();
    // Taken after the last save with no spin in between, so it can be compared with the files.
    summary.end = balancesOf(user);
    summary.freeSpinsLeft = user->getFreeSpinCount();

    // What was saved must read back as the player in memory.
    for (const char* name : SaveFiles::kArchives) {
        // The name is appended directly, so writablePath() has to end with a slash.
        if (!files.isFileExist(files.writablePath() + name)) {
            std::fprintf(stderr, "brimvale sim: %s was not written to %s\n", name, summary.saveDir.c_str());
            return 1;
        }
    }
    // A new object has to load from the files; the shared one would only give back the player in
    // memory.
    auto saved = std::make_unique<DataSource>();
    const Balances readBack = balancesOf(saved->getGameUser());
    // The outcome must be Saved: a player recovered from the copy fails the check even if its
    // numbers match.
    if (saved->getLoadOutcome() != DataSource::LoadOutcome::Saved || readBack.coins != summary.end.coins ||
        readBack.level != summary.end.level || readBack.gems != summary.end.gems) {
        std::fprintf(stderr, "brimvale sim: the saved player does not read back (coins %lld, level %d)\n",
                     readBack.coins, readBack.level);
        return 1;
    }
    if (options.json) {
        // A summary that could not be printed gives status 1, although the player is already
        // saved.
        return printJson(summary) ? 0 : 1;
    }
    printTable(summary);
    return 0;
}

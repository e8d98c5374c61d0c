/*
 * Plays the game from a list of steps, or hands it to a window, by calling the same renderer
 * natives the Java layer calls. The command first reads options and script, then prepares folders,
 * save lock, random seed, clock and services, and only after that starts the game. Player carries
 * out the steps in order: targets become design points, touches go out as pixels, and frame()
 * moves clock and game together. The player's numbers are compared after a step to print what it
 * moved, and a failing step ends the script. A scripted run closes by pausing the app, so the
 * player is saved.
 */
#include "PlayCommand.h"

#include "GameClock.h"
#include "HostArguments.h"
#include "JavaStandIn.h"
#include "PlayScript.h"
#include "PlayWindow.h"
#include "PlayerNumbers.h"
#include "PlayerReport.h"
#include "SaveFolderLock.h"
#include "SimCommand.h"

#include "app/RendererNatives.h"
#include "app/SplashLayer.h"
#include "kit/BuildSettings.h"
#include "kit/RandomUtil.h"
#include "model/DataSource.h"
#include "model/GameUser.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/services/EngineNatives.h"
#include "engine/services/HttpClient.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace {

const char* const kUsage =
    "usage: brimvale play [--script FILE] [--shots DIR] [--save-dir DIR] [--data DIR]\n"
    "                     [--resources DIR] [--size WxH] [--seed N] [--clock 'DATE TIME']\n"
    "                     [--offline] [--java] [--window]\n"
    "Runs the game through the natives its Java layer calls.\n"
    "  --script FILE  steps to play headless, one a line ('#' starts a comment):\n"
    "                   wait SECONDS | wait Nf       let time pass (seconds or frames)\n"
    "                   tap TARGET                   TARGET: a NAME, a path of tags and\n"
    "                                                names (256/menu/3) or a point (240,400)\n"
    "                   drag FROM TO [SECONDS]       press TARGET SECONDS (a long press)\n"
    "                   back | background | foreground | lose-context\n"
    "                   shot FILE.png | dump | quit\n"
    "                   clock +N[s|m|h|d]            move the game clock (no frame is stepped)\n"
    "                   until NAME SECONDS           frames until a node NAME is in the scene\n"
    "                   expect NAME | expect-not NAME\n"
    "                   repeat N [until NAME] ... end  the steps inside N times (blocks nest);\n"
    "                                                with until, stop once NAME is there\n"
    "                   mark                         remember the player's numbers\n"
    "                   change FIELD VALUE           FIELD moved by VALUE since the last mark\n"
    "                                                (or launch); FIELD: coins gems x2 x3 x5\n"
    "                                                x10 level spins bonus free; VALUE: +N -N\n"
    "                                                0 >0 <0 (N may use _: +1_000_000)\n"
    "                   billing prices|buy|fail      answer the last price request or purchase\n"
    "                   video ready|done             a rewarded video is ready; it was watched\n"
    "                 NAME: a node's name or its class as dump shows it (GameLayer)\n"
    "                 without a script the game starts, runs 2 s and quits\n"
    "  --shots DIR    where relative shot names are written (default: the working folder)\n"
    "  --save-dir D   the player's save folder, as for brimvale sim\n"
    "  --data DIR     the game's configuration and texts (default: the bundled sample data)\n"
    "  --resources D  the generated art, one folder per resolution (default: build/resources)\n"
    "  --size WxH     the surface in pixels (default 480x800)\n"
    "  --seed N       seed of the game's random numbers (default: the clock), for a replay\n"
    "  --clock 'YYYY-MM-DD HH:MM:SS'  the game clock's start, in UTC (default: the system\n"
    "                 time); it moves 1/60 s with every frame stepped\n"
    "  --offline      outside services point at a closed port of this machine, but the time\n"
    "                 server is answered by the host from the game clock\n"
    "  --java         run the app's Java stand-ins in a Java VM (for billing and video steps)\n"
    "  --window       show the game in a window (needs a display): the mouse is the finger,\n"
    "                 Escape the back key, closing the window quits\n"
    "Prints the player's numbers at launch and quit (\"player at launch: ...\"), and an\n"
    "\"account line N (STEP): ...\" line for every step that moves them.\n";

const jint kKeyBack = 4;
// Every touch is sent with this one pointer id, so a script plays with a single finger.
const jint kFinger = 1;

// Filled by parseOptions over the defaults here. Player keeps a reference to it, so it has to
// outlive the player.
struct Options {
    std::string script;
    std::string shots;
    std::string saveDir;
    std::string data;
    std::string resources;
    int width = 480;
    int height = 800;
    // Negative means no seed was given. The command line accepts only 0 to INT_MAX, so a user
    // cannot enter that value, and the later cast to int loses nothing.
    long long seed = -1;
    // Seconds since 1970 of the game clock's start; negative for the system time.
    long long clock = -1;
    bool offline = false;
    bool java = false;
    bool window = false;
};

// Returns 0 to go on, -1 when help was printed and 2 for a wrong argument. The caller turns -1
// into exit code 0, so asking for help counts as success.
int parseOptions(int argc, char** argv, int first, Options& options) {
    for (int i = first; i < argc; ++i) {
        const std::string argument = argv[i];
        std::string value;
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return -1;
        }
        if (argument == "--offline") {
            options.offline = true;
        } else if (argument == "--window") {
            options.window = true;
        } else if (argument == "--java") {
            options.java = true;
        } else if (argument == "--script" || argument == "--shots" || argument == "--save-dir" ||
                   argument == "--data" || argument == "--resources" || argument == "--size" ||
                   argument == "--seed" || argument == "--clock") {
            if (!hostargs::takeValue(argc, argv, i, value)) {
                return 2;
            }
            if (argument == "--script") {
                options.script = value;
            } else if (argument == "--shots") {
                options.shots = value;
            } else if (argument == "--save-dir") {
                options.saveDir = value;
            } else if (argument == "--data") {
                options.data = value;
            } else if (argument == "--resources") {
                options.resources = value;
            } else if (argument == "--clock") {
                if (!GameClock::parse(value, options.clock)) {
                    std::fprintf(stderr,
                                 "brimvale play: --clock wants 'YYYY-MM-DD HH:MM:SS' (UTC, from 1970)\n");
                    return 2;
                }
            } else if (argument == "--seed") {
                if (!hostargs::parseInteger(value, 0, INT_MAX, options.seed)) {
                    std::fprintf(stderr, "brimvale play: --seed wants a number from 0 to %d\n", INT_MAX);
                    return 2;
                }
            } else {
                // Only --size gets here. "480x800" splits at index 3 into "480" and "800". The
                // missing 'x' is tested first, so the substr calls never work from npos.
                const std::size_t x = value.find('x');
                long long width = 0;
                long long height = 0;
                if (x == std::string::npos || !hostargs::parseInteger(value.substr(0, x), 16, 4096, width) ||
                    !hostargs::parseInteger(value.substr(x + 1), 16, 4096, height)) {
                    std::fprintf(stderr, "brimvale play: --size wants WxH, each 16 to 4096 pixels\n");
                    return 2;
                }
                options.width = static_cast<int>(width);
                options.height = static_cast<int>(height);
            }
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    return 0;
}

// A design point (origin at the lower left) as a surface pixel (origin at the top left).
engine::Point toPixels(const engine::Point& point) {
    const engine::GLView& view = engine::GLView::shared();
    const engine::Rect& port = view.getViewPortRect();
    const float x = port.origin.x + point.x * view.getScaleX();
    const float y = port.origin.y + point.y * view.getScaleY();
    // The y axis is flipped against the whole frame, not the view port. With a frame 800 high,
    // scale 1 and a port starting at 0, design y 100 becomes pixel y 700.
    return engine::Point(x, view.getFrameSize().height - y);
}

// The node's class as `dump` shows it, kept per class.
const std::string& kindOf(const engine::Node* node) {
    // A search asks for the class of node after node, so kindName() runs once per class and the
    // text is kept. References into an unordered_map stay valid when it grows, which lets the
    // function return one.
    static std::unordered_map<std::type_index, std::string> kinds;
    // Dereferencing gives the node's dynamic type, so a derived class gets its own entry. The node
    // must not be null.
    const std::type_index type(typeid(*node));
    auto found = kinds.find(type);
    if (found == kinds.end()) {
        std::string kind = node->kindName();
        const std::string prefix = "engine::";
        // Only a leading prefix is cut: "engine::Scene" is matched as "Scene", while a class
        // without the prefix keeps its full name.
        if (kind.compare(0, prefix.size(), prefix) == 0) {
            kind.erase(0, prefix.size());
        }
        found = kinds.emplace(type, std::move(kind)).first;
    }
    return found->second;
}

// The first node, depth first, whose name or class (as `dump` shows it) is `name`.
engine::Node* findByName(engine::Node* node, const std::string& name) {
    if (!node) {
        return nullptr;
    }
    // The node itself is tested before its children, so when a parent and a child both match, the
    // parent wins.
    if (node->getName() == name || kindOf(node) == name) {
        return node;
    }
    for (const engine::Ref<engine::Node>& child : node->getChildren()) {
        if (engine::Node* found = findByName(child.get(), name)) {
            return found;
        }
    }
    return nullptr;
}

// The point a target names: "x,y", a path "a/b/3" from the running scene, or a node name.
bool resolveTarget(const std::string& target, engine::Point& point, std::string& error) {
    // A comma settles that the target is a point, so a node whose name contains one cannot be
    // reached by that name.
    const std::size_t comma = target.find(',');
    if (comma != std::string::npos) {
        char* end = nullptr;
        const float x = std::strtof(target.c_str(), &end);
        // The number has to end right at the comma. In "240,400" parsing stops at index 3, where
        // the comma is; in "24a,400" it stops at index 2 and the target is refused.
        if (end != target.c_str() + comma) {
            error = "not a point: " + target;
            return false;
        }
        const char* rest = target.c_str() + comma + 1;
        const float y = std::strtof(rest, &end);
        // The first test catches a missing y, as in "240,", and the second catches anything left
        // behind the number, as in "240,400px".
        if (end == rest || *end != '\0') {
            error = "not a point: " + target;
            return false;
        }
        point = engine::Point(x, y);
        return true;
    }
    engine::Node* node = engine::Director::shared().getRunningScene();
    if (target.find('/') == std::string::npos) {
        node = findByName(node, target);
    } else {
        std::istringstream keys(target);
        // Each piece goes down exactly one level, unlike the deep search for a bare name.
        // "256/menu/3" takes the child tagged 256, its child named "menu", then that one's child
        // tagged 3. A piece that reads as an integer is always taken as a tag, never as a name.
        // The loop stops at the first piece without a match.
        for (std::string key; node && std::getline(keys, key, '/');) {
            long long tag = 0;
            node = hostargs::parseInteger(key, -2147483647LL, 2147483647LL, tag)
                       ? node->getChildByTag(static_cast<int>(tag))
                       : node->getChildByName(key);
        }
    }
    // Also reached when no scene is running, since both ways of looking up pass a null node
    // through.
    if (!node) {
        error = "no node " + target + " in the running scene";
        return false;
    }
    const engine::Size size = node->getContentSize();
    // A node is aimed at through its centre, taken in its own space and converted to world space,
    // so the positions of its parents are accounted for. A node 100 by 40 is hit at its local (50,
    // 20).
    point = node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
    return true;
}

bool inScene(const std::string& name) {
    return findByName(engine::Director::shared().getRunningScene(), name) != nullptr;
}

// One frame of the game, and its time on the game clock.
void frame() {
    // The clock moves before the render call, so the game already sees the new time within this
    // frame.
    GameClock::advance(engine::Director::shared().getAnimationInterval());
    Java_com_qorvex_engine_EngineRenderer_nativeRender(nullptr, nullptr);
}

void frames(int count) {
    // Checked before each frame, so nothing more is rendered once the game has ended, and fewer
    // frames than asked may run.
    for (int i = 0; i < count && !engine::Director::shared().hasEnded(); ++i) {
        frame();
    }
}

// Takes any of the begin, move and end natives, which share this signature. They are called as
// plain functions with no Java environment or class, and expect pixels, hence the conversion.
void touch(void (*native)(JNIEnv*, jclass, jint, jfloat, jfloat), const engine::Point& design) {
    const engine::Point pixel = toPixels(design);
    native(nullptr, nullptr, kFinger, pixel.x, pixel.y);
}

// A change step's expected move, as written.
std::string expectedMove(const PlayStep& step) {
    switch (step.compare) {
    case PlayStep::Compare::Above:
        return ">0";
    case PlayStep::Compare::Below:
        return "<0";
    // An exact move (+N, -N or 0) is written out from its amount below the switch.
    case PlayStep::Compare::Equal:
        break;
    }
    return PlayerNumbers::signedText(step.amount);
}

std::string secondsText(float seconds) {
    char text[32];
    // %g drops trailing zeros, so 2.0 reads "2" and 1.5 reads "1.5".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return text;
}

// Runs script steps and keeps two sets of the player's numbers: one that `change` measures from
// and one that the account lines measure from. launched() has to come before the first step, or
// both would start from numbers that were never read.
class Player {
public:
    explicit Player(const Options& options) : m_options(options) {}

    // The numbers the first `change` compares with, and the account lines start from.
    void launched() {
        m_mark = PlayerNumbers::read();
        m_last = m_mark;
    }

    bool shot(const std::string& name, std::string& error) {
        std::string path = name;
        // With --shots out, "a.png" is written to "out/a.png", while a name starting with '/' is
        // used as it stands.
        if (!m_options.shots.empty() && !name.empty() && name[0] != '/') {
            path = m_options.shots + "/" + name;
        }
        if (!engine::Renderer::shared().saveFrame(path)) {
            error = "cannot write " + path;
            return false;
        }
        std::printf("shot %s\n", path.c_str());
        return true;
    }

    // Runs the steps in order; false when one fails. `quit` is set by the quit step or when
    // the game ended.
    bool runAll(const std::vector<PlayStep>& steps, bool& quit) {
        for (const PlayStep& step : steps) {
            if (!run(step, quit)) {
                return false;
            }
            // Checked after each step. Setting `quit` when the game has ended makes the enclosing
            // repeat blocks stop too. The remaining steps are skipped and the run still counts as
            // a success.
            if (quit || engine::Director::shared().hasEnded()) {
                quit = true;
                return true;
            }
        }
        return true;
    }

    // One step, then its account line when it moved the player's numbers.
    bool run(const PlayStep& step, bool& quit) {
        std::string error;
        const bool done = perform(step, quit, error);
        // The steps inside a repeat have already gone through run() and printed their own lines,
        // so the block itself prints none. Other steps are accounted for even when they fail, so a
        // move made before the failure still shows.
        if (step.kind != PlayStep::Kind::Repeat) {
            account(step);
        }
        // A repeat whose body failed returns with an empty error, because the inner step has
        // already been reported with its own line number.
        if (!done && !error.empty()) {
            std::fprintf(stderr, "brimvale play: line %d: %s\n", step.line, error.c_str());
        }
        return done;
    }

private:
    // Measures from the previous step, not from the mark. If two taps after a mark cost 50 coins
    // each, each gets a line for 50, while a `change` after them sees 100.
    void account(const PlayStep& step) {
        const PlayerNumbers now = PlayerNumbers::read();
        const std::string moves = now.movesSince(m_last);
        if (!moves.empty()) {
            std::printf("account line %d (%s): %s\n", step.line, step.text.c_str(), moves.c_str());
        }
        // Updated whether or not anything moved, so no move is reported twice.
        m_last = now;
    }

    // The body runs before the target is looked for, so a node that is already there does not
    // prevent the first round. With a target, running out of rounds is a failure; without one it
    // is the normal end.
    bool repeat(const PlayStep& step, bool& quit, std::string& error) {
        for (long long round = 0; round < step.amount; ++round) {
            if (!runAll(step.body, quit)) {
                return false;
            }
            if (!step.target.empty() && inScene(step.target)) {
                return true;
            }
            // Ends the remaining rounds after a quit. With a target still missing this is a
            // success, because the rounds did not run out.
            if (quit) {
                return true;
            }
        }
        if (!step.target.empty()) {
            error = "no " + step.target + " after " + std::to_string(step.amount) + " rounds";
            return false;
        }
        return true;
    }

    bool until(const PlayStep& step, std::string& error) {
        // The scene is searched before a frame is stepped, so a node that is already there costs
        // no time. With a limit of 60 frames it is searched up to 61 times, the last time after
        // the 60th frame.
        for (int i = 0; !inScene(step.target); ++i) {
            // A game that ends while waiting fails the step, since the node can no longer appear.
            if (i == step.frames || engine::Director::shared().hasEnded()) {
                error = "no " + step.target + " after " + secondsText(step.seconds) + " s";
                return false;
            }
            frame();
        }
        return true;
    }

    bool change(const PlayStep& step, std::string& error) {
        // The mark is left as it is, so several `change` steps in a row can test different fields
        // against the same starting point.
        const long long move = PlayerNumbers::read().value(step.target) - m_mark.value(step.target);
        // The exact comparison is the default, replaced for >0 and <0. If coins went from 1000 to
        // 1250 the move is 250: "+250" and ">0" hold, "0" and "<0" do not.
        bool held = move == step.amount;
        if (step.compare == PlayStep::Compare::Above) {
            held = move > 0;
        } else if (step.compare == PlayStep::Compare::Below) {
            held = move < 0;
        }
        if (!held) {
            error = step.target + " moved by " + PlayerNumbers::signedText(move) + ", expected " +
                    expectedMove(step);
        }
        return held;
    }

    bool answerJava(const PlayStep& step, std::string& error) {
        // The Java VM is started only with --java, so these steps are refused before they reach
        // it.
        if (!m_options.java) {
            error = step.text + " needs --java";
            return false;
        }
        bool answered = false;
        if (step.kind == PlayStep::Kind::Billing) {
            // Anything but "prices" or "buy" is answered as a failed purchase, just as any video
            // word but "ready" finishes the video.
            answered = step.target == "prices" ? JavaStandIn::answerPrices(error)
                       : step.target == "buy"  ? JavaStandIn::completePurchase(error)
                                               : JavaStandIn::failPurchase(error);
        } else {
            answered = step.target == "ready" ? JavaStandIn::setVideoReady(true, error)
                                              : JavaStandIn::finishVideo(error);
        }
        if (answered) {
            // One frame is stepped before run() reads the numbers, so what the game does with the
            // answer in that frame counts towards this step's account line.
            frame();
        }
        return answered;
    }

    bool perform(const PlayStep& step, bool& quit, std::string& error) {
        engine::Point from;
        engine::Point to;
        switch (step.kind) {
        case PlayStep::Kind::Wait:
            frames(step.frames);
            return true;
        case PlayStep::Kind::Tap:
            if (!resolveTarget(step.target, from, error)) {
                return false;
            }
            // Finger down and up are sent with no frame between them, then one frame lets the game
            // react. A press is the step that keeps the finger down over frames.
            touch(Java_com_qorvex_engine_EngineRenderer_nativeTouchesBegin, from);
            touch(Java_com_qorvex_engine_EngineRenderer_nativeTouchesEnd, from);
            frame();
            return true;
        case PlayStep::Kind::Drag: {
            // Both ends are resolved before the finger goes down. An unknown target therefore
            // leaves no touch open, and the end point stays put even if its node moves during the
            // drag.
            if (!resolveTarget(step.target, from, error) || !resolveTarget(step.to, to, error)) {
                return false;
            }
            // One move per frame at 60 frames a second, rounded to the nearest: 0.5 s gives 30
            // moves. A drag of 0 s still gets one, so the finger reaches the end before it lifts.
            const int moves = std::max(1, static_cast<int>(step.seconds * 60.0f + 0.5f));
            touch(Java_com_qorvex_engine_EngineRenderer_nativeTouchesBegin, from);
            for (int i = 1; i <= moves; ++i) {
                // t runs from 1/moves up to exactly 1, so the last move lands on the end point. A
                // drag over 300 units in 30 moves advances 10 units a frame.
                const float t = static_cast<float>(i) / static_cast<float>(moves);
                touch(Java_com_qorvex_engine_EngineRenderer_nativeTouchesMove,
                      engine::Point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
                frame();
            }
            touch(Java_com_qorvex_engine_EngineRenderer_nativeTouchesEnd, to);
            frame();
            return true;
        }
        case PlayStep::Kind::Press:
            if (!resolveTarget(step.target, from, error)) {
                return false;
            }
            touch(Java_com_qorvex_engine_EngineRenderer_nativeTouchesBegin, from);
            // The finger rests for the rounded number of frames, 60 for 1 s. It is lifted
            // afterwards even if the game ended early and fewer frames ran.
            frames(static_cast<int>(step.seconds * 60.0f + 0.5f));
            touch(Java_com_qorvex_engine_EngineRenderer_nativeTouchesEnd, from);
            frame();
            return true;
        case PlayStep::Kind::Back:
            Java_com_qorvex_engine_EngineRenderer_nativeKeyDown(nullptr, nullptr, kKeyBack);
            frame();
            return true;
        case PlayStep::Kind::Background:
            Java_com_qorvex_engine_EngineRenderer_nativeOnPause(nullptr, nullptr);
            return true;
        case PlayStep::Kind::Foreground:
            Java_com_qorvex_engine_EngineRenderer_nativeOnResume(nullptr, nullptr);
            return true;
        case PlayStep::Kind::LoseContext:
            // The surface is set up again with the native and size used at launch, and the step
            // fails unless the renderer is ready afterwards.
            engine::Renderer::shared().loseContext();
            Java_com_qorvex_engine_EngineRenderer_nativeInit(nullptr, nullptr, m_options.width,
                                                             m_options.height);
            if (!engine::Renderer::shared().isReady()) {
                error = "the GL context could not be made again";
                return false;
            }
            return true;
        case PlayStep::Kind::Shot:
            return shot(step.target, error);
        case PlayStep::Kind::Dump:
            std::fputs(engine::Director::shared().dumpRunningScene().c_str(), stdout);
            return true;
        case PlayStep::Kind::Quit:
            // Only raises the flag; runAll() stops after this step's account line has been dealt
            // with.
            quit = true;
            return true;
        case PlayStep::Kind::Clock:
            // The amount is in seconds, so an hour is 3600. The clock jumps in one go and no frame
            // is rendered for the time passed over.
            GameClock::advance(static_cast<double>(step.amount));
            return true;
        case PlayStep::Kind::Until:
            return until(step, error);
        case PlayStep::Kind::Expect:
        case PlayStep::Kind::ExpectNot:
            // One comparison serves both kinds: it fails when the node's presence differs from
            // what is wanted, so a node that is there fails `expect-not` and a missing one fails
            // `expect`.
            if (inScene(step.target) != (step.kind == PlayStep::Kind::Expect)) {
                error = step.kind == PlayStep::Kind::Expect ? "no " + step.target + " in the running scene"
                                                            : step.target + " is in the running scene";
                return false;
            }
            return true;
        case PlayStep::Kind::Repeat:
            return repeat(step, quit, error);
        case PlayStep::Kind::Mark:
            // Moves only the starting point of later `change` steps; the account lines go on from
            // the previous step.
            m_mark = PlayerNumbers::read();
            return true;
        case PlayStep::Kind::Change:
            return change(step, error);
        case PlayStep::Kind::Billing:
        case PlayStep::Kind::Video:
            return answerJava(step, error);
        }
        // Each case above returns, so this is reached only by a kind the switch does not list.
        error = "cannot run \"" + step.text + "\"";
        return false;
    }

    const Options& m_options;
    PlayerNumbers m_mark;
    PlayerNumbers m_last;
};

// The host stands in for the time server: its addresses are answered from the game clock, in
// the reply the game's time helper reads.
void answerTimeServer(const qorvex::BuildSettings& settings) {
    // The addresses are copied because the answering function is kept by the HTTP client and
    // outlives this call. They are read once, so later changes to the settings would not be
    // noticed.
    const std::string secure = settings.serverTimeHttpsUrl;
    const std::string plain = settings.serverTimeHttpUrl;
    engine::HttpClient::shared().setLocalAnswer([secure, plain](const std::string& url, std::string& body) {
        // Only a request for exactly one of the two addresses is answered; for others, false says
        // that there is no local answer.
        if (url != secure && url != plain) {
            return false;
        }
        // The game clock counts seconds and the reply milliseconds, so 1000.25 s is sent as
        // 1000250.
        const long long milliseconds = static_cast<long long>(engine::Clock::preciseSeconds() * 1000.0);
        body = "{\"servertimestamp\": " + std::to_string(milliseconds) + "}";
        return true;
    });
}

// Reads and parses the whole script before the game starts, so a mistake in its last line is
// reported without a step having been played. It prints its own message, and the caller only sets
// the exit code.
bool readScript(const std::string& file, std::vector<PlayStep>& steps) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "brimvale play: cannot read %s\n", file.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!parsePlayScript(text.str(), steps, error)) {
        std::fprintf(stderr, "brimvale play: %s: %s\n", file.c_str(), error.c_str());
        return false;
    }
    return true;
}

void reportPlayer(const char* when) {
    for (const std::string& line : PlayerReport::lines()) {
        std::printf("player at %s: %s\n", when, line.c_str());
    }
}

// The end of a run: the app goes to the background as on the phone, which saves the player.
void quitGame(const std::string& saveDir) {
    // A script may have left the app in the background already; the pause is then not sent a
    // second time.
    if (!engine::Application::isInBackground()) {
        Java_com_qorvex_engine_EngineRenderer_nativeOnPause(nullptr, nullptr);
    }
    // Read after the pause, so the lines show the numbers as they stand once the app has gone to
    // the background.
    reportPlayer("quit");
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    std::printf("player level %d, %lld coins, saved in %s\n", user->getLevel(), user->getCoinsCount(),
                saveDir.c_str());
}

void reportScene() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    // A next scene matters only while the splash is still up, so its absence is mentioned only
    // here.
    if (scene && findByName(scene, SplashLayer::kName)) {
        std::printf("scene: splash%s\n",
                    SplashLayer::hasNextScene()
                        ? ""
                        : " (no next scene is registered in this build: the splash stays)");
    } else {
        std::printf("scene: %s\n", scene ? "past the splash" : "none");
    }
}

} // namespace

// Returns 0 on success, 1 when the set-up or a step fails, and 2 for wrong arguments or a bad
// script. The order of the set-up matters: whatever the game reads while starting has to be in
// place before nativeInit.
int runPlayCommand(int argc, char** argv, int first, const std::string& defaultData,
                   const std::string& defaultResources) {
    Options options;
    options.data = defaultData;
    options.resources = defaultResources;
    const int status = parseOptions(argc, argv, first, options);
    if (status != 0) {
        return status < 0 ? 0 : status;
    }
    std::vector<PlayStep> steps;
    if (!options.script.empty() && !readScript(options.script, steps)) {
        return 2;
    }
    // 120 frames of 1/60 s make the 2 s the usage text promises. A window needs no such step,
    // because its branch returns before any steps are run.
    if (options.script.empty() && !options.window) {
        PlayStep wait;
        wait.frames = 120;
        steps.push_back(wait);
    }
    // The art is found through the app's own search folders under the resource root; the
    // configuration and texts come after them, from the data folder.
    if (!hostargs::useDataFolder(options.data, "brimvale play") ||
        !hostargs::useDataFolder(options.resources, "brimvale play")) {
        return 1;
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    if (options.saveDir.empty()) {
        options.saveDir = defaultSaveFolder();
        if (options.saveDir.empty()) {
            std::fprintf(stderr,
                         "brimvale play: no home folder known; name the save folder with --save-dir\n");
            return 1;
        }
    }
    options.saveDir = hostargs::fullPath(options.saveDir);
    if (!files.createDirectory(options.saveDir) || !files.isDirectoryExist(options.saveDir)) {
        std::fprintf(stderr, "brimvale play: cannot make the save folder %s\n", options.saveDir.c_str());
        return 1;
    }
    if (!options.shots.empty() && !files.createDirectory(options.shots)) {
        std::fprintf(stderr, "brimvale play: cannot make the shots folder %s\n", options.shots.c_str());
        return 1;
    }
    // Has to come before the lock, which is taken on the folder this path names.
    files.setWritablePath(options.saveDir);
    // Held by this local until the function returns, so it still covers the save made when the
    // game quits.
    SaveFolderLock lock;
    std::string reason;
    if (!lock.take(files.writablePath(), reason)) {
        std::fprintf(stderr, "brimvale play: %s\n", reason.c_str());
        return 1;
    }
    // Set before the game starts, so that numbers drawn during launch can be replayed as well.
    if (options.seed >= 0) {
        RandomUtil::setRandomSeed(static_cast<int>(options.seed));
    }
    GameClock::start(options.clock);
    if (options.java) {
        std::string error;
        if (!JavaStandIn::start(error)) {
            std::fprintf(stderr, "brimvale play: --java: %s\n", error.c_str());
            return 1;
        }
    }
    if (options.offline) {
        qorvex::BuildSettings& settings = qorvex::BuildSettings::current();
        // Comes before answerTimeServer(), which copies the addresses out of these settings and
        // must see their final values.
        settings.useClosedPort();
        answerTimeServer(settings);
    }

    // Shared by both ways of running. The scripted run calls it after nativeInit, so the data
    // folder joins the search paths once the game has started, and the player is reported only
    // then.
    const auto launched = [&] {
        files.addSearchPath(options.data);
        reportPlayer("launch");
    };
    // The window takes over the whole run with the same launch and quit work, so the script loop
    // and the scene report below belong to headless runs.
    if (options.window) {
        return runPlayWindow(options.width, options.height, launched,
                             [&] { quitGame(files.writablePath()); });
    }

    Java_com_qorvex_engine_EngineRenderer_nativeInit(nullptr, nullptr, options.width, options.height);
    if (!engine::Renderer::shared().isReady()) {
        std::fprintf(stderr, "brimvale play: no GL ES 2.0 context\n");
        return 1;
    }
    launched();
    Player player(options);
    // The first marks are read once the data folder is in place, and before any step can move the
    // numbers.
    player.launched();
    bool quit = false;
    // A failed step sets the exit code but does not return at once: the scene is still reported
    // and the player still saved.
    const int result = player.runAll(steps, quit) ? 0 : 1;
    reportScene();
    quitGame(files.writablePath());
    // No frame follows, so whatever is still waiting in the pool is released here, after the last
    // use of the game's objects.
    engine::AutoreleasePool::shared().drain();
    return result;
}

#include "PlayCommand.h"

#include "HostArguments.h"
#include "PlayScript.h"
#include "PlayWindow.h"
#include "SaveFolderLock.h"
#include "SimCommand.h"

#include "app/RendererNatives.h"
#include "app/SplashLayer.h"
#include "kit/BuildSettings.h"
#include "kit/RandomUtil.h"
#include "model/DataSource.h"
#include "model/GameUser.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/services/EngineNatives.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "usage: brimvale play [--script FILE] [--shots DIR] [--save-dir DIR] [--data DIR]\n"
    "                     [--resources DIR] [--size WxH] [--seed N] [--offline] [--window]\n"
    "Runs the game through the natives its Java layer calls.\n"
    "  --script FILE  steps to play headless, one a line:\n"
    "                   wait SECONDS | wait Nf       let time pass (seconds or frames)\n"
    "                   tap TARGET                   TARGET: a node name, a path of tags and\n"
    "                                                names (256/menu/3) or a point (240,400)\n"
    "                   drag FROM TO [SECONDS]       press TARGET SECONDS (a long press)\n"
    "                   back | background | foreground | lose-context\n"
    "                   shot FILE.png | dump | quit\n"
    "                 without a script the game starts, runs 2 s and quits\n"
    "  --shots DIR    where relative shot names are written (default: the working folder)\n"
    "  --save-dir D   the player's save folder, as for brimvale sim\n"
    "  --data DIR     the game's configuration and texts (default: the bundled sample data)\n"
    "  --resources D  the generated art, one folder per resolution (default: build/resources)\n"
    "  --size WxH     the surface in pixels (default 480x800)\n"
    "  --seed N       seed of the game's random numbers (default: the clock), for a replay\n"
    "  --offline      outside services point at a closed port of this machine\n"
    "  --window       show the game in a window (needs a display): the mouse is the finger,\n"
    "                 Escape the back key, closing the window quits\n";

const jint kKeyBack = 4;
const jint kFinger = 1;

struct Options {
    std::string script;
    std::string shots;
    std::string saveDir;
    std::string data;
    std::string resources;
    int width = 480;
    int height = 800;
    long long seed = -1;
    bool offline = false;
    bool window = false;
};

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
        } else if (argument == "--script" || argument == "--shots" || argument == "--save-dir" ||
                   argument == "--data" || argument == "--resources" || argument == "--size" ||
                   argument == "--seed") {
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
            } else if (argument == "--seed") {
                if (!hostargs::parseInteger(value, 0, INT_MAX, options.seed)) {
                    std::fprintf(stderr, "brimvale play: --seed wants a number from 0 to %d\n", INT_MAX);
                    return 2;
                }
            } else {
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
    return engine::Point(x, view.getFrameSize().height - y);
}

engine::Node* findByName(engine::Node* node, const std::string& name) {
    if (!node) {
        return nullptr;
    }
    if (node->getName() == name) {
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
    const std::size_t comma = target.find(',');
    if (comma != std::string::npos) {
        char* end = nullptr;
        const float x = std::strtof(target.c_str(), &end);
        if (end != target.c_str() + comma) {
            error = "not a point: " + target;
            return false;
        }
        const char* rest = target.c_str() + comma + 1;
        const float y = std::strtof(rest, &end);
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
        for (std::string key; node && std::getline(keys, key, '/');) {
            long long tag = 0;
            node = hostargs::parseInteger(key, -2147483647LL, 2147483647LL, tag)
                       ? node->getChildByTag(static_cast<int>(tag))
                       : node->getChildByName(key);
        }
    }
    if (!node) {
        error = "no node " + target + " in the running scene";
        return false;
    }
    const engine::Size size = node->getContentSize();
    point = node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
    return true;
}

void frame() {
    Java_com_qorvex_engine_EngineRenderer_nativeRender(nullptr, nullptr);
}

void frames(int count) {
    for (int i = 0; i < count && !engine::Director::shared().hasEnded(); ++i) {
        frame();
    }
}

void touch(void (*native)(JNIEnv*, jclass, jint, jfloat, jfloat), const engine::Point& design) {
    const engine::Point pixel = toPixels(design);
    native(nullptr, nullptr, kFinger, pixel.x, pixel.y);
}

class Player {
public:
    explicit Player(const Options& options) : m_options(options) {}

    bool shot(const std::string& name) {
        std::string path = name;
        if (!m_options.shots.empty() && !name.empty() && name[0] != '/') {
            path = m_options.shots + "/" + name;
        }
        if (!engine::Renderer::shared().saveFrame(path)) {
            std::fprintf(stderr, "brimvale play: cannot write %s\n", path.c_str());
            return false;
        }
        std::printf("shot %s\n", path.c_str());
        return true;
    }

    // False when the script must stop with an error; `quit` is set by the quit step.
    bool run(const PlayStep& step, bool& quit) {
        std::string error;
        engine::Point from;
        engine::Point to;
        switch (step.kind) {
        case PlayStep::Kind::Wait:
            frames(step.frames);
            return true;
        case PlayStep::Kind::Tap:
            if (!resolveTarget(step.target, from, error)) {
                break;
            }
            touch(Java_com_qorvex_engine_EngineRenderer_nativeTouchesBegin, from);
            touch(Java_com_qorvex_engine_EngineRenderer_nativeTouchesEnd, from);
            frame();
            return true;
        case PlayStep::Kind::Drag: {
            if (!resolveTarget(step.target, from, error) || !resolveTarget(step.to, to, error)) {
                break;
            }
            const int moves = std::max(1, static_cast<int>(step.seconds * 60.0f + 0.5f));
            touch(Java_com_qorvex_engine_EngineRenderer_nativeTouchesBegin, from);
            for (int i = 1; i <= moves; ++i) {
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
                break;
            }
            touch(Java_com_qorvex_engine_EngineRenderer_nativeTouchesBegin, from);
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
            engine::Renderer::shared().loseContext();
            Java_com_qorvex_engine_EngineRenderer_nativeInit(nullptr, nullptr, m_options.width,
                                                             m_options.height);
            if (!engine::Renderer::shared().isReady()) {
                error = "the GL context could not be made again";
                break;
            }
            return true;
        case PlayStep::Kind::Shot:
            return shot(step.target);
        case PlayStep::Kind::Dump:
            std::fputs(engine::Director::shared().dumpRunningScene().c_str(), stdout);
            return true;
        case PlayStep::Kind::Quit:
            quit = true;
            return true;
        }
        std::fprintf(stderr, "brimvale play: line %d: %s\n", step.line, error.c_str());
        return false;
    }

private:
    const Options& m_options;
};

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

// The end of a run: the app goes to the background as on the phone, which saves the player.
void quitGame(const std::string& saveDir) {
    if (!engine::Application::isInBackground()) {
        Java_com_qorvex_engine_EngineRenderer_nativeOnPause(nullptr, nullptr);
    }
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    std::printf("player level %d, %lld coins, saved in %s\n", user->getLevel(), user->getCoinsCount(),
                saveDir.c_str());
}

void reportScene() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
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
    files.setWritablePath(options.saveDir);
    SaveFolderLock lock;
    std::string reason;
    if (!lock.take(files.writablePath(), reason)) {
        std::fprintf(stderr, "brimvale play: %s\n", reason.c_str());
        return 1;
    }
    if (options.seed >= 0) {
        RandomUtil::setRandomSeed(static_cast<int>(options.seed));
    }
    if (options.offline) {
        qorvex::BuildSettings& settings = qorvex::BuildSettings::current();
        settings.serverTimeHttpsUrl = "https://127.0.0.1:9/";
        settings.serverTimeHttpUrl = "http://127.0.0.1:9/";
        settings.houseAdHttpsRoot = "https://127.0.0.1:9";
        settings.houseAdHttpRoot = "http://127.0.0.1:9";
    }

    const auto launched = [&] { files.addSearchPath(options.data); };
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
    bool quit = false;
    int result = 0;
    for (const PlayStep& step : steps) {
        if (!player.run(step, quit)) {
            result = 1;
            break;
        }
        if (quit || engine::Director::shared().hasEnded()) {
            break;
        }
    }
    reportScene();
    quitGame(files.writablePath());
    engine::AutoreleasePool::shared().drain();
    return result;
}

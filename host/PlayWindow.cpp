/*
 * Plays the game live in a desktop window: mouse, keyboard and window events become calls of the
 * engine's natives, and each frame is read back and copied into an SDL texture. The engine starts
 * first, then the launched callback runs, then the window opens, and the loop goes on until the
 * window is closed or the director has ended. A pass handles the waiting events, moves the game
 * clock, draws, shows the picture and sleeps out the rest of its time. Without SDL2, a stub
 * reports the lack and fails.
 */
#include "PlayWindow.h"

#include "GameClock.h"

#include "app/RendererNatives.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/Renderer.h"
#include "engine/services/EngineNatives.h"

#include <cstdio>
#include <cstdlib>

#ifdef BRIMVALE_HAS_SDL2
#include <SDL.h>
#endif

#ifdef BRIMVALE_HAS_SDL2

namespace {

// One touch id for begin, move and end, since the mouse stands for a single finger.
const jint kFinger = 1;
// Android's key code for the back key.
const jint kKeyBack = 4;

// Owns the SDL window, renderer and texture. It is a local of runPlayWindow, so each return there
// releases them; handles that were not created stay null and are skipped.
class Window {
public:
    ~Window() {
        // The texture goes before its renderer, since destroying a renderer also frees its
        // textures, and the renderer goes before its window.
        if (m_pTexture) {
            SDL_DestroyTexture(m_pTexture);
        }
        if (m_pRenderer) {
            SDL_DestroyRenderer(m_pRenderer);
        }
        if (m_pWindow) {
            SDL_DestroyWindow(m_pWindow);
        }
        SDL_Quit();
    }

    // A window needs a display; SDL would otherwise fall back to drawing nowhere.
    bool hasDisplay() const {
        // A variable that is set but empty counts as not set. One of the three below is enough.
        const auto set = [](const char* name) {
            const char* value = std::getenv(name);
            return value && *value;
        };
        if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
            std::fprintf(stderr, "brimvale play: no display for a window (DISPLAY is not set); "
                                 "play headless with --script\n");
            return false;
        }
        return true;
    }

    bool open(int width, int height) {
        // Both hints must be in place before SDL starts: the first picks the software renderer,
        // the second keeps SDL from presenting the window surface through GL.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "brimvale play: no display for a window (%s)\n", SDL_GetError());
            return false;
        }
        m_pWindow =
            SDL_CreateWindow("Brimvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
        // SDL's own renderer stays off GL: the game's context is the engine's, on this thread.
        m_pRenderer = m_pWindow ? SDL_CreateRenderer(m_pWindow, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        m_pTexture = m_pRenderer ? SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_RGBA32,
                                                     SDL_TEXTUREACCESS_STREAMING, width, height)
                                 : nullptr;
        // Each creation depends on the one before, so a failure at any stage leaves the texture
        // null and this one test covers all three.
        if (!m_pTexture) {
            std::fprintf(stderr, "brimvale play: cannot open a window (%s)\n", SDL_GetError());
            return false;
        }
        return true;
    }

    void show(const engine::Image* frame) {
        // Without a frame the window keeps its last picture.
        if (!frame) {
            return;
        }
        // Needs a successful open and a frame at least as large as the texture. The pitch is four
        // bytes a pixel, so a frame 480 wide has rows of 1920 bytes.
        SDL_UpdateTexture(m_pTexture, nullptr, frame->getRgba().data(), frame->getWidth() * 4);
        SDL_RenderClear(m_pRenderer);
        SDL_RenderCopy(m_pRenderer, m_pTexture, nullptr, nullptr);
        SDL_RenderPresent(m_pRenderer);
    }

private:
    SDL_Window* m_pWindow = nullptr;
    SDL_Renderer* m_pRenderer = nullptr;
    SDL_Texture* m_pTexture = nullptr;
};

} // namespace

int runPlayWindow(int width, int height, const std::function<void()>& launched,
                  const std::function<void()>& quit) {
    Window window;
    if (!window.hasDisplay()) {
        return 1;
    }
    // The engine's context first: SDL's video start-up would otherwise take the EGL display.
    Java_com_qorvex_engine_EngineRenderer_nativeInit(nullptr, nullptr, width, height);
    if (!engine::Renderer::shared().isReady()) {
        std::fprintf(stderr, "brimvale play: no GL ES 2.0 context\n");
        return 1;
    }
    // Runs once the engine has its context but before the window exists.
    launched();
    if (!window.open(width, height)) {
        return 1;
    }
    // True between a left press and its release, so plain mouse movement sends no touch and a
    // release without a press is ignored.
    bool down = false;
    bool running = true;
    while (running && !engine::Director::shared().hasEnded()) {
        const Uint32 start = SDL_GetTicks();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_QUIT:
                // The rest of this pass still runs, so one more frame is drawn before the loop
                // ends.
                running = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    down = true;
                    // Window and surface are created with the same size, so mouse positions pass
                    // on without scaling.
                    Java_com_qorvex_engine_EngineRenderer_nativeTouchesBegin(
                        nullptr, nullptr, kFinger, static_cast<jfloat>(event.button.x),
                        static_cast<jfloat>(event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (down) {
                    Java_com_qorvex_engine_EngineRenderer_nativeTouchesMove(
                        nullptr, nullptr, kFinger, static_cast<jfloat>(event.motion.x),
                        static_cast<jfloat>(event.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && down) {
                    down = false;
                    Java_com_qorvex_engine_EngineRenderer_nativeTouchesEnd(
                        nullptr, nullptr, kFinger, static_cast<jfloat>(event.button.x),
                        static_cast<jfloat>(event.button.y));
                }
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE) {
                    Java_com_qorvex_engine_EngineRenderer_nativeKeyDown(nullptr, nullptr, kKeyBack);
                }
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                    Java_com_qorvex_engine_EngineRenderer_nativeOnPause(nullptr, nullptr);
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                           event.window.event == SDL_WINDOWEVENT_SHOWN) {
                    Java_com_qorvex_engine_EngineRenderer_nativeOnResume(nullptr, nullptr);
                }
                break;
            default:
                break;
            }
        }
        // The clock moves by one animation interval, not by measured time, so a slow pass moves it
        // no further than a quick one.
        GameClock::advance(engine::Director::shared().getAnimationInterval());
        Java_com_qorvex_engine_EngineRenderer_nativeRender(nullptr, nullptr);
        engine::Ref<engine::Image> frame = engine::Renderer::shared().readPixels();
        window.show(frame);
        // Drained once a pass, after the frame's pixels have been shown.
        engine::AutoreleasePool::shared().drain();
        const Uint32 spent = SDL_GetTicks() - start;
        // The test keeps the unsigned subtraction from wrapping: 5 ms spent gives a delay of 11,
        // and 20 ms gives none.
        if (spent < 16) {
            SDL_Delay(16 - spent);
        }
    }
    // Reached only through the end of the loop; the early returns above do not call quit.
    quit();
    return 0;
}

#else

// Keeps the same signature, so callers build with or without SDL2. Neither callback is run.
int runPlayWindow(int width, int height, const std::function<void()>& launched,
                  const std::function<void()>& quit) {
    (void)width;
    (void)height;
    (void)launched;
    (void)quit;
    std::fprintf(
        stderr,
        "brimvale play: this build has no SDL2; install libsdl2-dev (scripts/deps.sh) for --window\n");
    return 1;
}

#endif

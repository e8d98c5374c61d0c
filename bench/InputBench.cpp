// Cost of the input path on a busy screen: 30 popups (a swallowing layer at -147 and an
// 8-item menu at -148 each) over a scene of 2,000 sprites.
//   BM_Tap: one tap on a button of the top popup (began, 10 moves, ended); goal < 20 us.
//   BM_RegisterPopup: showing and removing one more popup (both handlers registered on
//     entering and removed on leaving); goal < 10 us.
//   BM_LayoutLabel: laying out a 200-glyph bitmap-font label wrapped to 300 points and
//     centred (its text alternates between two of the same length); goal < 50 us.
//   BM_ParseFont / BM_CachedFont: reading a 256-glyph ".fnt" text (goal < 1 ms), then
//     finding it in the cache.
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true for medians.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/runtime/BitmapFontCache.h"
#include "engine/runtime/BitmapFontConfiguration.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/LabelBMFont.h"
#include "engine/runtime/Layer.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/TouchDispatcher.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace engine;

namespace {

class SwallowingLayer : public Layer {
public:
    static SwallowingLayer* create() {
        SwallowingLayer* layer = new SwallowingLayer();
        layer->init();
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchPriority(-147);
        layer->setTouchEnabled(true);
        return autoreleased(layer);
    }
    bool onTouchBegan(Touch*) override { return true; }
};

Node* box(float width, float height) {
    Node* node = Node::create();
    node->setContentSize(Size(width, height));
    return node;
}

// A popup: the layer with its menu of 8 buttons in a column.
Layer* makePopup() {
    Layer* popup = SwallowingLayer::create();
    std::vector<MenuItem*> items;
    for (int i = 0; i < 8; ++i) {
        items.push_back(MenuItemSprite::create(box(120, 40), box(120, 40)));
    }
    Menu* menu = Menu::createWithItems(items);
    menu->alignItemsVertically();
    menu->setTouchPriority(-148);
    popup->addChild(menu);
    return popup;
}

struct Screen {
    Screen() {
        view = GLView::create();
        view->setFrameSize(480, 800);
        view->setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
        Director::shared().setOpenGLView(view);
        Director::shared().reset();
        scene = Scene::create();
        for (int i = 0; i < 2000; ++i) {
            Sprite* sprite = Sprite::create();
            sprite->setPosition(static_cast<float>(i % 480), static_cast<float>(i % 800));
            scene->addChild(sprite);
        }
        for (int i = 0; i < 30; ++i) {
            scene->addChild(makePopup(), 2500);
        }
        Director::shared().runWithScene(scene);
        Director::shared().stepFrame(1.0f / 60);
    }
    ~Screen() {
        Director::shared().reset();
        AutoreleasePool::shared().drain();
    }
    Ref<GLView> view;
    Ref<Scene> scene;
};

void BM_Tap(benchmark::State& state) {
    Screen screen;
    TouchDispatcher* touches = Director::shared().getTouchDispatcher();
    // The top button of the column, at the window's centre plus its offset.
    const Point at(240, 400 + 80);
    for (auto _ : state) {
        touches->touchBegan(1, at);
        for (int i = 0; i < 10; ++i) {
            touches->touchMoved(1, Point(at.x + static_cast<float>(i) * 0.5f, at.y));
        }
        touches->touchEnded(1, at);
    }
    AutoreleasePool::shared().drain();
}
BENCHMARK(BM_Tap);

void BM_RegisterPopup(benchmark::State& state) {
    Screen screen;
    Ref<Layer> popup = makePopup();
    for (auto _ : state) {
        screen.scene->addChild(popup, 2500);
        popup->removeFromParentAndCleanup(false);
    }
}
BENCHMARK(BM_RegisterPopup);

std::string fontText() {
    std::string text =
        "info face=\"Bench\" size=32\ncommon lineHeight=36 base=29 scaleW=1024 scaleH=1024 pages=1\n"
        "page id=0 file=\"Bench.png\"\nchars count=256\n";
    char line[160];
    for (int id = 0; id < 256; ++id) {
        std::snprintf(
            line, sizeof line,
            "char id=%d x=%d y=%d width=30 height=34 xoffset=1 yoffset=2 xadvance=31 page=0 chnl=15\n", id,
            (id % 32) * 32, (id / 32) * 36);
        text += line;
    }
    text += "kernings count=64\n";
    for (int i = 0; i < 64; ++i) {
        std::snprintf(line, sizeof line, "kerning first=%d second=%d amount=-1\n", 65 + i % 26, 97 + i % 26);
        text += line;
    }
    return text;
}

void BM_ParseFont(benchmark::State& state) {
    const std::string text = fontText();
    for (auto _ : state) {
        Ref<BitmapFontConfiguration> font = BitmapFontConfiguration::createWithText(text, "Font/Bench.fnt");
        benchmark::DoNotOptimize(font.get());
        AutoreleasePool::shared().drain();
    }
}
BENCHMARK(BM_ParseFont)->Unit(benchmark::kMicrosecond);

void BM_CachedFont(benchmark::State& state) {
    const std::string path = "/tmp/brimvale_bench_font.fnt";
    if (FILE* file = std::fopen(path.c_str(), "w")) {
        const std::string text = fontText();
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    BitmapFontCache::shared().purge();
    BitmapFontCache::shared().fontForFile(path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(BitmapFontCache::shared().fontForFile(path));
    }
    BitmapFontCache::shared().purge();
    std::remove(path.c_str());
}
BENCHMARK(BM_CachedFont);

void BM_LayoutLabel(benchmark::State& state) {
    const std::string path = "/tmp/brimvale_bench_label.fnt";
    if (FILE* file = std::fopen(path.c_str(), "w")) {
        const std::string text = fontText();
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    std::string first;
    std::string second;
    while (first.size() < 200) {
        first += "spin ";
        second += "reel ";
    }
    first.resize(200);
    second.resize(200);
    Ref<LabelBMFont> label = LabelBMFont::create(first, path, 300.0f, TextHAlignment::Center);
    label->setString(second);
    bool flip = false;
    for (auto _ : state) {
        label->setString(flip ? first : second);
        flip = !flip;
    }
    state.counters["lines"] = static_cast<double>(label->lineCount());
    label = nullptr;
    AutoreleasePool::shared().drain();
    BitmapFontCache::shared().purge();
    std::remove(path.c_str());
}
BENCHMARK(BM_LayoutLabel)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

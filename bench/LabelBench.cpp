// Labels: a full layout of a 200-glyph bitmap-font label wrapped to a width (glyph building,
// wrapping, building again, centring), the same layout with the label then drawn, and one
// frame of a counting label whose text does not change (it must make no glyph sprite and
// lay nothing out) beside one whose text does.
#include "SampleData.h"

#include "tests/ui/DigitSheet.h"
#include "tests/ui/TestFont.h"
#include "ui/AnimateLabel.h"
#include "ui/QXLabelBMFont.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/TextureCache.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const float kFrame = 1.0f / 60.0f;

void startDirector() {
    static engine::Ref<engine::GLView> view;
    if (!view) {
        view = engine::GLView::create();
        view->setFrameSize(480, 800);
        view->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::ShowAll);
    }
    engine::Director::shared().setOpenGLView(view);
    engine::Director::shared().reset();
}

const std::string& fontFile() {
    static benchdata::TempFolder folder("label");
    static const std::string path = testfont::writeFont(folder.path());
    return path;
}

// 200 glyphs of words three to eight letters long, shifted by `seed`.
std::string words(int seed) {
    std::string text;
    int length = 3;
    while (text.size() < 200) {
        for (int i = 0; i < length && text.size() < 200; ++i) {
            text += static_cast<char>('a' + (seed + static_cast<int>(text.size()) * 7) % 26);
        }
        if (text.size() < 200) {
            text += ' ';
        }
        length = length == 8 ? 3 : length + 1;
    }
    return text;
}

void BM_WrappedLabelLayout(benchmark::State& state) {
    startDirector();
    const std::string texts[2] = {words(0), words(5)};
    engine::Ref<QXLabelBMFont> label =
        QXLabelBMFont::create(texts[0].c_str(), fontFile().c_str(), 240, kQXTextAlignmentCenter);
    std::size_t i = 0;
    for (auto _ : state) {
        label->setString(texts[++i % 2].c_str());
        benchmark::DoNotOptimize(label->getContentSize());
    }
    state.counters["lines"] = static_cast<double>(label->getLineCount());
    state.counters["glyphs"] = static_cast<double>(label->getGlyphContainer()->getChildrenCount());
    label = nullptr;
    engine::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_WrappedLabelLayout);

// A new text laid out, then one frame drawn at 480 x 800. The time is the engine's side (the
// layout, the director's step and the drawing pass: visit, transforms, batching) without the
// time inside GL calls; the software rasteriser's share is reported apart.
void BM_WrappedLabelLayoutAndDraw(benchmark::State& state) {
    startDirector();
    // One rasteriser thread: the machine is shared, and the figure is the engine's side.
    setenv("LP_NUM_THREADS", "1", 0);
    engine::Renderer& renderer = engine::Renderer::shared();
    if (!renderer.init(480, 800)) {
        state.SkipWithError("no GL context");
        return;
    }
    // The font's page: every glyph opaque.
    engine::TextureCache::shared().addImage(
        engine::Image::createWithRgba(512, 64, std::vector<unsigned char>(512 * 64 * 4, 255), false),
        fontFile().substr(0, fontFile().rfind('/') + 1) + "TestFont.png");
    const std::string texts[2] = {words(0), words(5)};
    engine::Scene* scene = engine::Scene::create();
    QXLabelBMFont* label =
        QXLabelBMFont::create(texts[0].c_str(), fontFile().c_str(), 240, kQXTextAlignmentCenter);
    label->setPosition(engine::Point(240, 400));
    scene->addChild(label);
    engine::Director::shared().runWithScene(scene);
    engine::Director::shared().stepFrame(kFrame);
    glFinish();

    std::vector<double> raster;
    std::size_t i = 0;
    for (auto _ : state) {
        const double glBefore = renderer.getGLSeconds();
        const auto start = std::chrono::steady_clock::now();
        label->setString(texts[++i % 2].c_str());
        engine::Director::shared().stepFrame(kFrame);
        const auto stepped = std::chrono::steady_clock::now();
        glFinish();
        const auto finished = std::chrono::steady_clock::now();
        const double gl = renderer.getGLSeconds() - glBefore;
        state.SetIterationTime(std::chrono::duration<double>(stepped - start).count() - gl);
        raster.push_back(std::chrono::duration<double, std::micro>(finished - stepped).count() + gl * 1e6);
    }
    std::sort(raster.begin(), raster.end());
    state.counters["draw_pass_us"] = renderer.getLastDrawSeconds() * 1e6;
    state.counters["gl_and_raster_median_us"] = raster[raster.size() / 2];
    state.counters["draw_calls"] = renderer.getDrawCalls();
    engine::Director::shared().reset();
    engine::TextureCache::shared().removeAllTextures();
    engine::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_WrappedLabelLayoutAndDraw)->UseManualTime();

// One frame of a count from 1,000,000 to 1,999,999 over a long time, written "1M" (unchanged)
// or in full with separators (a new text every frame); a count that ends starts again.
void BM_CountingLabelFrame(benchmark::State& state) {
    const bool shortForm = state.range(0) == 1;
    // Not drawn: the frame is the count's.
    engine::Renderer::shared().loseContext();
    startDirector();
    digitsheet::addDigitSheet();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    engine::Director::shared().stepFrame(kFrame);
    AnimateLabel* label = AnimateLabel::create("0", digitsheet::kDigitPrefix, "Test/digits.png");
    scene->addChild(label);
    label->setLabelFormat(kLabelFormatWholeNumber);
    label->setAbbreviation(shortForm, 4, 7, false);
    label->setDuration(1e6f);
    label->updateLabelNumber(1000000, false);
    label->updateLabelNumber(1000000, 1999999, true);
    engine::Director::shared().stepFrame(kFrame);
    const unsigned int layouts = label->getLayoutCount();
    const std::size_t sprites = label->getGlyphSpriteCount();
    for (auto _ : state) {
        engine::Director::shared().stepFrame(kFrame);
        if (!label->isCounting()) {
            label->updateLabelNumber(1000000, 1999999, true);
        }
    }
    state.counters["layouts"] = static_cast<double>(label->getLayoutCount() - layouts);
    state.counters["new_sprites"] = static_cast<double>(label->getGlyphSpriteCount() - sprites);
    engine::Director::shared().reset();
    digitsheet::removeDigitSheet();
    engine::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_CountingLabelFrame)->Arg(1)->Arg(0);

} // namespace

BENCHMARK_MAIN();

#pragma once

// Tests that draw: a real GL ES 2.0 context (EGL on Mesa's software rasteriser) of a small
// frame, with the design resolution equal to the frame, a director started afresh for every
// test and the draw list recorded. Pixels are read back from the last frame drawn.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/TextureCache.h"
#include "support/ShotFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

class DrawingFixture : public testing::Test {
protected:
    static const int kWidth = 64;
    static const int kHeight = 64;

    void SetUp() override {
        m_view = testsupport::startDrawing(kWidth, kHeight);
        ASSERT_NE(m_view, nullptr);
        engine::Renderer& renderer = engine::Renderer::shared();
        renderer.setRecording(true);
        renderer.setClearColor(engine::Color4B(0, 0, 0, 255));
        m_scene = engine::Scene::create();
        director().runWithScene(m_scene);
    }
    void TearDown() override {
        director().reset();
        engine::TextureCache::shared().removeAllTextures();
        engine::AutoreleasePool::shared().drain();
    }

    static engine::Director& director() { return engine::Director::shared(); }
    static engine::Renderer& renderer() { return engine::Renderer::shared(); }
    // Steps one frame (which draws it) and reads it back.
    engine::Image* frame() {
        director().stepFrame(1.0f / 60.0f);
        m_frame = renderer().readPixels();
        return m_frame;
    }
    // The pixel of the last frame at (x, y) in points from the lower left, as 0xRRGGBBAA.
    unsigned int pixel(int x, int y) const { return m_frame ? m_frame->pixelAt(x, kHeight - 1 - y) : 0; }

    // A texture of one colour (0xRRGGBBAA), cached under the key.
    static engine::Texture2D* solid(const std::string& key, int width, int height, unsigned int rgba,
                                    bool premultiplied = false) {
        std::vector<unsigned char> bytes;
        for (int i = 0; i < width * height; ++i) {
            for (int shift = 24; shift >= 0; shift -= 8) {
                bytes.push_back(static_cast<unsigned char>(rgba >> shift));
            }
        }
        return engine::TextureCache::shared().addImage(
            engine::Image::createWithRgba(width, height, bytes, premultiplied), key);
    }

    engine::Ref<engine::GLView> m_view;
    engine::Ref<engine::Scene> m_scene;
    engine::Ref<engine::Image> m_frame;
};

} // namespace testsupport

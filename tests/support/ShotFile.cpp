/*
 * Prepares the view, director and renderer for drawing at a given size, and saves frames as PNG
 * files.
 */
#include "support/ShotFile.h"

#include "support/Environment.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/Renderer.h"

#include <filesystem>
#include <vector>

namespace testsupport {

engine::Ref<engine::GLView> startDrawing(int width, int height) {
    engine::Ref<engine::GLView> view = engine::GLView::create();
    view->setFrameSize(width, height);
    view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::ShowAll);
    engine::Director::shared().setOpenGLView(view);
    engine::Director::shared().reset();
    engine::Renderer& renderer = engine::Renderer::shared();
    // The renderer is shared between calls, so one that is ready at the right size is reused. If
    // init fails the result is null, though the director already has the new view.
    if (!renderer.isReady() || renderer.getWidth() != width || renderer.getHeight() != height) {
        if (!renderer.init(width, height)) {
            return nullptr;
        }
    }
    return view;
}

std::string saveShot(const engine::Image* frame, const std::string& fileName) {
    if (!frame) {
        return std::string();
    }
    const std::string binary = environment("BRIMVALE_BINARY_DIR");
    const std::filesystem::path folder = std::filesystem::path(binary.empty() ? "." : binary) / "shots";
    std::error_code error;
    // With an error code given, a folder that cannot be made does not throw here; the result of
    // the save decides.
    std::filesystem::create_directories(folder, error);
    std::vector<unsigned char> opaque = frame->getRgba();
    // Pixels are four bytes with alpha last, at indices 3, 7, 11 and so on. Only the copy changes.
    for (std::size_t i = 3; i < opaque.size(); i += 4) {
        opaque[i] = 255;
    }
    engine::Image* picture =
        engine::Image::createWithRgba(frame->getWidth(), frame->getHeight(), opaque, false);
    const std::string path = (folder / fileName).string();
    return picture && picture->saveToPng(path) ? path : std::string();
}

} // namespace testsupport

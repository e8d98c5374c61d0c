#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/GLView.h"

#include <string>

namespace engine {
class Image;
}

namespace testsupport {

// A GL view of the frame's size, the design resolution equal to it, a fresh director and a
// renderer of that size (started again only when its size differs).
engine::Ref<engine::GLView> startDrawing(int width, int height);

// Writes a frame read back from the renderer as an opaque PNG (the blending leaves the
// frame's alpha anywhere) into the build's shots folder, $BRIMVALE_BINARY_DIR/shots, or
// ./shots outside ctest. Gives the path written, or empty on failure.
std::string saveShot(const engine::Image* frame, const std::string& fileName);

} // namespace testsupport

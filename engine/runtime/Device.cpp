/*
 * Keeps one process-wide screen density and turns inches into design points through the view's
 * scale.
 */
#include "engine/runtime/Device.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"

namespace engine {

namespace {
float g_dpi = Device::kDefaultDPI;
} // namespace

float Device::getDPI() {
    return g_dpi;
}

void Device::setDPI(float dpi) {
    if (dpi > 0.0f) {
        g_dpi = dpi;
    }
}

float Device::pointsForInches(float inches) {
    float scale = 1.0f;
    if (const GLView* view = Director::shared().getOpenGLView()) {
        scale = (view->getScaleX() + view->getScaleY()) / 2.0f;
    }
    // At 160 DPI and a mean scale of 2, one inch gives 80 points.
    return scale > 0.0f ? inches * g_dpi / scale : inches * g_dpi;
}

} // namespace engine

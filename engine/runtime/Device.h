#pragma once

namespace engine {

// What the engine knows of the device: its screen density, for distances given in inches.
class Device {
public:
    static constexpr float kDefaultDPI = 160.0f;
    // Dots per inch of the screen (160 until the platform sets it; values not above 0 are
    // ignored).
    static float getDPI();
    static void setDPI(float dpi);
    // Design points covering `inches` on the screen of the running GL view: inches x DPI
    // device pixels, divided by the mean of the view's x and y scale.
    static float pointsForInches(float inches);
};

} // namespace engine

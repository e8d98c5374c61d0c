#pragma once

namespace qorvex {

// A second set of random numbers over the same C generator, with its own seeding flag.
// Ends: every range, integer or float, includes its lower end and excludes its upper end
// (RandomUtil's integer ranges include both).
class QXRandomHelper {
public:
    // Seeds from the clock (whole seconds) unless this class seeded already; true.
    static bool initialize();

    // True for rand() x 2^-31 >= 0.5.
    static bool randomBool();
    // In [0, 1).
    static float random0_1();
    // In [0, 100).
    static float randomPercent();
    // From min(a, b) up to, not including, max(a, b); that number when they are equal.
    static int randomIntBetween(int a, int b);
    // From centre - radius up to, not including, centre + radius (saturated at the int range).
    static int randomIntRange(int centre, int radius);
    // From 0 up to, not including, n; for a negative n from n up to, not including, 0; 0 for 0.
    static int randomInt(int n);
    // From min(a, b) up to, not including, max(a, b); that number when they are equal.
    static float randomFloatBetween(float a, float b);
    // From centre - radius up to, not including, centre + radius.
    static float randomFloatRange(float centre, float radius);
    // From 0 up to, not including, x.
    static float randomFloat(float x);
};

} // namespace qorvex

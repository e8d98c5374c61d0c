#pragma once

// The game's random numbers, over the C generator (srand/rand), seeded from the clock on the
// first draw. Ends: integer ranges include both ends; float draws include the lower end and
// stay below the upper one (QXRandomHelper's integer ranges exclude the upper end too).
class RandomUtil {
public:
    // Seeds from the clock (whole seconds) unless the generator was seeded already; true.
    static bool lazyInitialize();
    // Seeds with the value, or from the clock for a negative one. Later draws do not reseed.
    static void setRandomSeed(int seed);

    // True for 5 of the 10 remainders of rand() % 10.
    static bool alternative();
    // A fraction in [0, 1) (not a percentage).
    static float randomPercent();
    // From 0 up to, not including, x.
    static float randomFloat(float x);
    // 0 to n, both included (n to 0 for a negative n).
    static int randomInt(int n);
    // From a up to, not including, b.
    static float randomRangeFloat(float a, float b);
    // From centre - radius up to, not including, centre + radius.
    static float randomRoundFloat(float centre, float radius);
    // a to b, both included (b to a when b < a).
    static int randomRangeInt(int a, int b);
    // centre - radius to centre + radius, both included (saturated at the int range).
    static int randomRoundInt(int centre, int radius);
};

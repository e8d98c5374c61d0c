// Texts of the string tables used as printf formats: the conversions read from a format, and
// the check that a text takes exactly the arguments its key declares.
#include "kit/TextFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qorvex::formatTakesExactly;
using qorvex::readFormatConversions;

// Flags, width and precision are dropped but the length modifier stays: "%-5.2f" reads as "%f" and
// "%lld" as itself. "%%" takes no argument, so it is not listed.
TEST(TextFormatTest, ReadsTheConversionsOfAFormat) {
    struct Case {
        const char* format;
        bool readable;
        std::vector<std::string> conversions;
    };
    const Case cases[] = {
        {"Get %d Coins", true, {"%d"}},
        {"%s:%s", true, {"%s", "%s"}},
        {"100%% sure, %-5.2f and %lld", true, {"%f", "%lld"}},
        {"no conversion", true, {}},
        {"%n", false, {}},
        {"%*d", false, {}},
        {"%.*f", false, {}},
        {"%1$s", false, {}},
        {"cut off %", false, {}},
        {"%l", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> found;
        EXPECT_EQ(readFormatConversions(c.format, &found), c.readable) << c.format;
        // For an unreadable format only the false result is fixed; what the list then holds is
        // left open.
        if (c.readable) {
            EXPECT_EQ(found, c.conversions) << c.format;
        }
    }
}

// The match is stricter than printf needs. "%i" is refused where "%d" is declared, although both
// take an int, and "Skip" is refused because it would drop the argument. Expected conversions are
// written one after another, in the order of the arguments.
TEST(TextFormatTest, ATextMustTakeExactlyItsKeysArguments) {
    struct Case {
        const char* text;
        const char* expected;
        bool fits;
    };
    const Case cases[] = {
        {"Skip for %d gems", "%d", true},
        {"Skip for %i gems", "%d", false},
        {"Skip %s for %d", "%d", false},
        {"Skip", "%d", false},
        {"%d then %d", "%d%d", true},
        {"%d%%", "%d", true},
        {"Level %d, %s", "%d%s", true},
        {"%s", "", false},
        {"plain", "", true},
        {"%n", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatTakesExactly(c.text, c.expected), c.fits) << c.text << " / " << c.expected;
    }
}

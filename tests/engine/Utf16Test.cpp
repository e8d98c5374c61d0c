/*
 * Checks the conversion between UTF-8 and UTF-16 against tables of exact expected text.
 * Well-formed text has to survive in both directions. Broken input is tested one way only, because
 * a replacement character no longer tells what it replaced. Table rows carry a name that is
 * printed on failure.
 */
#include "engine/services/Utf16.h"

#include <gtest/gtest.h>

#include <string>

using engine::Utf16;

namespace {

// The NUL row gives its length of 3 on both sides, since a string built from the bare literal
// would end at "a".
TEST(Utf16Test, WellFormedUtf8CrossesBothWays) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"ascii", "Coins", u"Coins"},
        {"two bytes", "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"three bytes", "\xE9\x87\x91\xE5\xB8\x81", u"\u91D1\u5E01"},
        {"four bytes", "\xF0\x9F\x8E\xB0!", u"\U0001F3B0!"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"empty", "", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16::fromUtf8(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(Utf16::toUtf8(c.utf16), c.utf8) << c.name;
    }
}

// A sequence that starts well and is cut short counts as one bad part, so F0 9F 8E at the end
// gives one U+FFFD. In E0 80 AF the second byte cannot follow the lead, so each of the three bytes
// is replaced by itself.
TEST(Utf16Test, MalformedUtf8GivesOneReplacementPerBadPart) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"invalid lead bytes", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut at the end", "ok\xF0\x9F\x8E", u"ok\uFFFD"},
        {"cut before ascii", "\xE9\x87z", u"\uFFFDz"},
        {"cut before a new lead", "\xE9\xC3\xA9", u"\uFFFD\u00E9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16::fromUtf8(c.utf8), c.utf16) << c.name;
    }
}

// A high surrogate followed by another high is replaced alone, and the second one can still pair:
// D83C D83C DF30 gives EF BF BD, then U+1F330 as F0 9F 8C B0.
TEST(Utf16Test, UnpairedSurrogatesBecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {"lone high at the end", u"a\xD83C", "a\xEF\xBF\xBD"},
        {"lone low", u"\xDF30z", "\xEF\xBF\xBDz"},
        {"high before ascii", u"\xD83Cz", "\xEF\xBF\xBDz"},
        {"reversed pair", u"\xDF30\xD83C", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"pair after lone high", u"\xD83C\xD83C\xDF30", "\xEF\xBF\xBD\xF0\x9F\x8C\xB0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16::toUtf8(c.utf16), c.utf8) << c.name;
    }
}

TEST(Utf16Test, NullInputGivesEmptyText) {
    // The length is not zero here, so null itself has to be recognised before any unit is read.
    EXPECT_EQ(Utf16::fromUtf8(nullptr, 5), u"");
    EXPECT_EQ(Utf16::toUtf8(nullptr, 5), "");
}

} // namespace

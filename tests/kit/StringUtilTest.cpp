/*
 * Checks the string helpers with tables of inputs and expected results: replacing, cutting into
 * pieces, and URL coding. The two cutters are tested apart because they treat empty pieces
 * differently: tokenize can put a placeholder in their place or skip them, while split keeps them
 * except after a final separator. Null and empty arguments are among the split cases. The URL
 * cases fix which characters are escaped and which escapes the decoder leaves as they are.
 */
#include "kit/StringUtil.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

// In "x...y" the first two dots become one and the search goes on behind it. The third dot alone
// does not match "..", so the result is "x..y". An empty search text changes nothing.
TEST(StringUtil, ReplaceAllDistinctNeverSearchesInsertedText) {
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    } cases[] = {
        {"a.b.c", ".", "/", "a/b/c"}, {"aaa", "a", "aa", "aaaaaa"}, // replace_all would never end here
        {"a..b", "..", ".", "a.b"},   {"x...y", "..", ".", "x..y"}, // the inserted "." is not joined with the
                                                                    // rest
        {"abc", "", "z", "abc"},      {"", "a", "b", ""},           {"abab", "ab", "", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(replace_all_distinct(text, c.from, c.to), c.result) << c.text;
    }
}

// Each character of the delimiters cuts by itself, so ",;" splits at either. The last argument,
// "-", stands in for an empty piece unless empty ones are skipped: "a,,b," gives a, -, b, -. An
// empty text or an empty delimiter set gives no pieces at all.
TEST(StringUtil, Tokenize) {
    const struct {
        const char* text;
        const char* delimiters;
        bool skipEmpty;
        Pieces pieces;
    } cases[] = {
        {"a,b;c", ",;", false, {"a", "b", "c"}},
        {"a,,b,", ",", false, {"a", "-", "b", "-"}},
        {"a,,b,", ",", true, {"a", "b"}},
        {",a", ",", false, {"-", "a"}},
        {",", ",", true, {}},
        {"", ",", false, {}},
        {"abc", "", false, {}},
        {"abc", ",", false, {"abc"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tokenize(c.text, c.delimiters, c.skipEmpty, "-"), c.pieces) << c.text;
    }
}

// The separator is matched as a whole, so "::" makes one cut in "a::b". Leading and inner empty
// pieces stay, but "a,b," ends with "b".
TEST(StringUtil, SplitIntoStringObjects) {
    const struct {
        const char* text;
        const char* separator;
        Pieces pieces;
    } cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b"}},
        {",a", ",", {"", "a"}},
        {"a::b", "::", {"a", "b"}},
        {"abc", ",", {"abc"}},
        {"", ",", {}},
        {"abc", "", {}},
        {nullptr, ",", {}},
        {"abc", nullptr, {}},
    };
    for (const auto& c : cases) {
        engine::Array* pieces = split(c.text, c.separator);
        // Even null arguments must give an array, an empty one, so a caller can loop over the
        // result without a check.
        ASSERT_NE(pieces, nullptr);
        Pieces texts;
        for (engine::Object* piece : *pieces) {
            texts.push_back(engine::cast<engine::String>(piece)->getString());
        }
        EXPECT_EQ(texts, c.pieces) << (c.text ? c.text : "(null)");
    }
}

TEST(StringUtil, UrlCoding) {
    EXPECT_EQ(UrlEncode("a b"), "a%20b");
    EXPECT_EQ(UrlEncode("\xD0\x9C!"), "%D0%9C!");
    EXPECT_EQ(UrlEncode("a+b/c?d=e&f"), "a+b/c?d=e&f");
    // The decoder reads "+" as a space and takes hex digits in either case. An escape that is cut
    // short or has a wrong digit stays as text.
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"a+b", "a b"},
        {"a%20b", "a b"},
        {"%D0%9c", "\xD0\x9C"},
        {"%41%7A%39", "%41%7A%39"}, // letters and digits stay escaped
        {"%21%24%26%27%28%29%2A%2B%2C%2D%2E%2F%3A%3B%3D%3F%5F%40",
         "%21%24%26%27%28%29%2A%2B%2C%2D%2E%2F%3A%3B%3D%3F%5F%40"},
        {"%22%23%25%3C", "\"#%<"},
        {"%", "%"},
        {"%4", "%4"},
        {"%G1", "%G1"},
        {"100%", "100%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlDecode(c.text), c.decoded) << c.text;
    }
    // This case stands outside the table because a C string would end at the zero byte and look
    // empty. The expected string has a length of one.
    EXPECT_EQ(UrlDecode("%00"), std::string(1, '\0'));
}

} // namespace

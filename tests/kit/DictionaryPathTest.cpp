/*
 * Checks how texts are split and replaced, and how values in nested dictionaries are read and
 * written through a path such as "a/b/c". With no separator given, both "." and "/" part the keys;
 * with one given, only that one does. Reads hand back the caller's default when the walk fails or
 * the value has no fitting form. Writes create the dictionaries they lack and answer false when
 * nothing can be stored. Many checks compare pointers, so they show that the stored object itself
 * comes back.
 */
#include "kit/DictionaryPath.h"
#include "kit/StringUtil.h"

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Pieces = std::vector<std::string>;

// {"a": {"b": {"c": 7}, "x.y": 1, "x": {"y": 2}, "n": 3}, "top": "t"}
Dictionary* nested() {
    Dictionary* b = Dictionary::create();
    b->setObject(Integer::create(7), "c");
    Dictionary* x = Dictionary::create();
    x->setObject(Integer::create(2), "y");
    Dictionary* a = Dictionary::create();
    a->setObject(b, "b");
    // This key sits beside a dictionary "x" that holds "y", so a result of 1 or 2 tells whether
    // the dot was read as part of the key or as a step.
    a->setObject(Integer::create(1), "x.y");
    a->setObject(x, "x");
    a->setObject(Integer::create(3), "n");
    Dictionary* root = Dictionary::create();
    root->setObject(a, "a");
    root->setObject(String::create("t"), "top");
    return root;
}

// -999 marks an object that is not an Integer. It differs from the fallback of -1 used below, so a
// dictionary or text handed out by mistake cannot pass for the fallback.
int intOf(Object* object) {
    Integer* integer = cast<Integer>(object);
    return integer ? integer->getValue() : -999;
}

} // namespace

TEST(StringUtil, Split) {
    struct Case {
        std::string text, separator;
        Pieces pieces;
    };
    const Case cases[] = {
        {"a/b", "/", {"a", "b"}},
        {"/a", "/", {"-", "a"}},
        {"a/", "/", {"a", "-"}},
        {"a//b", "/", {"a", "-", "b"}},
        {"/", "/", {"-", "-"}},
        {"abc", "/", {"abc"}},
        {"", "/", {}},
        {"a/b", "", {}},
        {"a::b::", "::", {"a", "b", "-"}},
        {"a:::b", "::", {"a", ":b"}},
    };
    for (const Case& c : cases) {
        // The third argument fills each empty part, which keeps the parts' positions: "a//b" gives
        // three pieces. An empty text or an empty separator gives no pieces at all. Matches are
        // taken from the left without overlap, so "a:::b" splits at the first two colons and
        // leaves ":b".
        EXPECT_EQ(split(c.text, c.separator, "-"), c.pieces) << c.text << " by " << c.separator;
    }
}

TEST(StringUtil, ReplaceAll) {
    struct Case {
        std::string text, from, to, result;
    };
    // Because changes can form new matches, the rows go through several steps: "aaaa" becomes
    // "aaa", "aa", then "a", and "xaab" becomes "xab", then "xb". An empty search text changes
    // nothing.
    const Case cases[] = {
        {"a.b.c", ".", "/", "a/b/c"},
        {"...", ".", "", ""},
        {"aaaa", "aa", "a", "a"}, // searched from the start again after each change
        {"abcbc", "bc", "", "a"},
        {"xaab", "ab", "b", "xb"}, // a match that starts before the last change
        {"none", ".", "/", "none"},
        {"a.b", "", "/", "a.b"},
        {"a.b.", ".", "..", "a..b.."}, // would never end: each one replaced once
    };
    for (const Case& c : cases) {
        // The text is changed in place and also returned, so each row works on a copy and checks
        // both.
        std::string text = c.text;
        EXPECT_EQ(replace_all(text, c.from, c.to), c.result) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(DictionaryPath, ObjectAtPathWalksAndFallsBack) {
    Dictionary* root = nested();
    // No number in the tree is -1, so that result can only come from the fallback.
    Integer* fallback = Integer::create(-1);
    struct Case {
        const char* path;
        const char* separator;
        int expected;
    };
    // Empty parts at the start or in the middle are passed over, as in "/a//b/c". A path that is
    // empty or only "/" does not give the root; it gives the fallback, and so does an empty
    // separator.
    const Case cases[] = {
        {"a/b/c", nullptr, 7},
        {"a.b.c", nullptr, 7},
        {"a.b/c", nullptr, 7},
        {"/a//b/c", nullptr, 7},
        {"a/b/c/", nullptr, -1}, // a trailing "/" wants a dictionary before it
        {"a/x.y", nullptr, 2},   // "." is always a step without a separator
        {"a/x.y", "/", 1},       // with "/" given, "x.y" is one key
        {"a.n", ".", 3},
        {"a/n", ".", -1}, // with "." given, "a/n" is one key
        {"a::b::c", "::", 7},
        {"a/n/more", nullptr, -1}, // a number in the middle of the path
        {"a/missing", nullptr, -1},
        {"", nullptr, -1},
        {"/", nullptr, -1},
        {"a/b/c", "", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(intOf(objectAtPath(root, c.path, c.separator, fallback)), c.expected) << c.path;
    }
    EXPECT_EQ(objectAtPath(nullptr, "a", fallback), fallback);
    EXPECT_EQ(objectAtPath(root, "nothing", nullptr), nullptr);
    // A trailing empty part gives the dictionary itself, and needs one there.
    EXPECT_EQ(objectAtPath(root, "a/b/", nullptr), dictionaryAtPath(root, "a/b", nullptr));
    // "n" holds a number, so the trailing "/" finds no dictionary to give.
    EXPECT_EQ(objectAtPath(root, "a/n/", fallback), fallback);
    EXPECT_EQ(objectAtPath(root, "top", nullptr)->isKindOf<String>(), true);
}

// One dictionary holds a value of each kind, and each row reads the same entry through all the
// readers. Any number but zero is true, while of the texts only "1" is. Texts are read up to the
// first character that is not part of a number, so "12abc" gives 12 and "true" gives 0, not the
// default.
TEST(DictionaryPath, TypedReadersConvertEveryKind) {
    Dictionary* root = Dictionary::create();
    root->setObject(Bool::create(true), "bool");
    root->setObject(Integer::create(-3), "int");
    root->setObject(Float::create(1.5f), "float");
    root->setObject(Double::create(2.9), "double");
    root->setObject(Double::create(-2.9), "negative");
    // Out of range for int and float: the int reader stops at INT_MAX and the float reader gives
    // infinity, while the double reader keeps the value.
    root->setObject(Double::create(1e300), "huge");
    root->setObject(Double::create(-1e300), "tiny");
    root->setObject(String::create("12abc"), "text");
    root->setObject(String::create("true"), "trueText");
    root->setObject(String::create("1"), "oneText");
    root->setObject(String::create(""), "emptyText");
    // Eleven digits are too many for an int, so this text reads as INT_MAX too.
    root->setObject(String::create("99999999999"), "longText");
    root->setObject(Array::create(), "array");
    root->setObject(Dictionary::create(), "dict");

    struct Case {
        const char* path;
        bool asBool;
        int asInt;
        float asFloat;
        double asDouble;
        // Null skips the text check, as for the two values of size 1e300, whose decimal text has
        // more than 300 digits.
        const char* asText;
    };
    // Defaults: false/true, 42, 0.25, 0.75, "def".
    const Case cases[] = {
        {"bool", true, 1, 1.0f, 1.0, "1"},
        {"int", true, -3, -3.0f, -3.0, "-3"},
        {"float", true, 1, 1.5f, 1.5, "1.500000"},
        {"double", true, 2, 2.9f, 2.9, "2.900000"},
        {"negative", true, -2, -2.9f, -2.9, "-2.900000"},
        {"huge", true, INT_MAX, HUGE_VALF, 1e300, nullptr},
        {"tiny", true, INT_MIN, -HUGE_VALF, -1e300, nullptr},
        {"text", false, 12, 12.0f, 12.0, "12abc"},
        {"trueText", false, 0, 0.0f, 0.0, "true"},
        {"oneText", true, 1, 1.0f, 1.0, "1"},
        {"emptyText", false, 0, 0.0f, 0.0, ""},
        {"longText", false, INT_MAX, 99999999999.0f, 99999999999.0, "99999999999"},
        {"array", false, 42, 0.25f, 0.75, "def"},
        {"dict", false, 42, 0.25f, 0.75, "def"},
        {"missing", false, 42, 0.25f, 0.75, "def"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boolAtPath(root, c.path, false), c.asBool) << c.path;
        EXPECT_EQ(intAtPath(root, c.path, 42), c.asInt) << c.path;
        EXPECT_EQ(floatAtPath(root, c.path, 0.25f), c.asFloat) << c.path;
        EXPECT_EQ(doubleAtPath(root, c.path, 0.75), c.asDouble) << c.path;
        if (c.asText) {
            EXPECT_EQ(stringAtPath(root, c.path, "def")->getString(), c.asText) << c.path;
        }
    }
    // In the table the default was false, which is also the answer for most texts. Only a default
    // of true shows that a missing entry hands back the default.
    EXPECT_TRUE(boolAtPath(root, "missing", true));
    EXPECT_TRUE(boolAtPath(nullptr, "bool", true));
    EXPECT_EQ(intAtPath(nullptr, "int", 5), 5);
    // The string found is handed out itself; a default is a new string each time.
    EXPECT_EQ(stringAtPath(root, "text", nullptr), root->objectForKey("text"));
    // Even with a null default the result is an empty string and not null, so callers can use it
    // without a check.
    String* fallback = stringAtPath(root, "missing", nullptr);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->getString(), "");
    EXPECT_NE(stringAtPath(root, "missing", "x"), stringAtPath(root, "missing", "x"));
}

TEST(DictionaryPath, PropertyListValuesReadRight) {
    const std::string text = "<plist><dict><key>Cfg</key><dict>"
                             "<key>On</key><true/><key>Off</key><false/><key>Lines</key><integer>30</integer>"
                             "<key>Scale</key><real>0.5</real><key>Pos</key><string>{12, -3.5}</string>"
                             "<key>Strip</key><array><integer>1</integer></array>"
                             "</dict></dict></plist>";
    // The list is parsed from memory, so the readers meet the value types the parser makes and not
    // ones chosen by the test.
    Dictionary* root = cast<Dictionary>(PropertyList::parse(text.data(), text.size()));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(boolAtPath(root, "Cfg.On", false));
    EXPECT_FALSE(boolAtPath(root, "Cfg/Off", true));
    EXPECT_EQ(intAtPath(root, "Cfg.Lines", 0), 30);
    // 0.5 has an exact binary form, so plain equality holds here.
    EXPECT_EQ(floatAtPath(root, "Cfg.Scale", 0), 0.5f);
    EXPECT_EQ(stringAtPath(root, "Cfg.Lines", "")->getString(), "30");
    EXPECT_EQ(pointAtPath(root, "Cfg.Pos", Point(1, 1)), Point(12, -3.5f));
    // A missing entry gives the default point, unlike the next line, where an entry exists but its
    // text cannot be read as a point.
    EXPECT_EQ(pointAtPath(root, "Cfg.Missing", Point(1, 1)), Point(1, 1));
    EXPECT_EQ(pointAtPath(root, "Cfg.Lines", Point(1, 1)), Point(0, 0)); // "30" is not a point text
    Array* fallbackArray = Array::create();
    EXPECT_EQ(arrayAtPath(root, "Cfg.Strip", nullptr)->count(), 1u);
    EXPECT_EQ(arrayAtPath(root, "Cfg.Lines", fallbackArray), fallbackArray);
    EXPECT_EQ(arrayAtPath(root, "Cfg", nullptr), nullptr);
    EXPECT_NE(dictionaryAtPath(root, "Cfg", nullptr), nullptr);
    EXPECT_EQ(dictionaryAtPath(root, "Cfg.Strip", nullptr), nullptr);
}

// Covers the writing side: the last part of the path is the key, and each part before it must be a
// dictionary or be absent, in which case one is made.
TEST(DictionaryPath, SetObjectAtPathMakesTheWay) {
    Dictionary* root = Dictionary::create();
    Integer* value = Integer::create(5);
    EXPECT_TRUE(setObjectAtPath(root, value, "x/y/z"));
    // Read back with dots though it was written with slashes: both name the same place.
    Dictionary* y = dictionaryAtPath(root, "x.y", nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->objectForKey("z"), value);

    // The last key is replaced whatever it held.
    String* other = String::create("o");
    // This puts a text where the dictionary "y" was, and the next block relies on it as the
    // obstacle.
    EXPECT_TRUE(setObjectAtPath(root, other, "x.y"));
    EXPECT_EQ(objectAtPath(root, "x/y", nullptr), other);

    // A value in the way stops the walk and stores nothing.
    EXPECT_FALSE(setObjectAtPath(root, value, "x/y/q"));
    EXPECT_EQ(objectAtPath(root, "x/y", nullptr), other);
    // The root still holds only "x", so the failed write left no stray key behind.
    EXPECT_EQ(root->count(), 1u);

    // Separators: given, empty (the whole path is the key), and trailing empty parts.
    EXPECT_TRUE(setObjectAtPath(root, value, "s.t", "/"));
    EXPECT_EQ(root->objectForKey("s.t"), value);
    EXPECT_TRUE(setObjectAtPath(root, value, "u/v", ""));
    EXPECT_EQ(root->objectForKey("u/v"), value);
    // Writing and reading treat a trailing separator differently. Here the empty part becomes the
    // key "" inside a new dictionary "w", whereas objectAtPath would answer "w/" with the
    // dictionary itself.
    EXPECT_TRUE(setObjectAtPath(root, value, "w/"));
    EXPECT_EQ(dictionaryAtPath(root, "w", nullptr)->objectForKey(""), value);

    // An empty path, a null value and a null root are each refused with false.
    EXPECT_FALSE(setObjectAtPath(root, value, ""));
    EXPECT_FALSE(setObjectAtPath(root, nullptr, "k"));
    EXPECT_FALSE(setObjectAtPath(nullptr, value, "k"));
    // A dictionary with integer keys takes no text key.
    Dictionary* numbered = Dictionary::create();
    numbered->setObject(value, 1);
    EXPECT_FALSE(setObjectAtPath(numbered, value, "k"));
}

// The arguments after the root are pairs of key and value, and each key is itself a path, so "a.b"
// makes a dictionary "a".
TEST(DictionaryPath, SetKeyValuesStopsAtTheFirstNull) {
    Dictionary* root = Dictionary::create();
    EXPECT_TRUE(setKeyValues(root, String::create("a.b"), Integer::create(1), String::create("c"),
                             Integer::create(2), nullptr));
    EXPECT_EQ(intAtPath(root, "a/b", 0), 1);
    EXPECT_EQ(intAtPath(root, "c", 0), 2);

    // A null value or a key that is not a string ends the list (with true).
    EXPECT_TRUE(setKeyValues(root, String::create("d"), nullptr, String::create("e"), Integer::create(3)));
    EXPECT_TRUE(setKeyValues(root, Integer::create(9), Integer::create(3), String::create("f"),
                             Integer::create(4), nullptr));
    EXPECT_TRUE(setKeyValues(root, String::create("g")));
    EXPECT_EQ(root->objectForKey("e"), nullptr);
    EXPECT_EQ(root->objectForKey("f"), nullptr);
    EXPECT_EQ(root->objectForKey("g"), nullptr);

    // A pair that cannot be stored ends it with false; the pairs before it stay.
    EXPECT_FALSE(setKeyValues(root, String::create("h"), Integer::create(5), String::create("c.x"),
                              Integer::create(6), String::create("i"), Integer::create(7), nullptr));
    EXPECT_EQ(intAtPath(root, "h", 0), 5);
    EXPECT_EQ(root->objectForKey("i"), nullptr);
    EXPECT_FALSE(setKeyValues(nullptr, String::create("k"), Integer::create(1), nullptr));
}

/*
 * Pins down how the engine's value objects read, copy, compare and print. Text is tested for its
 * bytes and the numbers it yields, wrappers and containers for what a clone keeps, and geometry
 * for its brace notation. The equality tests build one nested shape through a shared helper and
 * vary a single leaf at a time, so a wrong answer points to the kind of difference that was
 * missed.
 */
#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Geometry.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace engine;

TEST(String, HoldsBytesIncludingNul) {
    const char bytes[] = {'a', '\0', 'b'};
    // The length is passed because a scan for the terminator would stop after the first byte.
    String* text = String::createWithData(bytes, 3);
    EXPECT_EQ(text->length(), 3u);
    EXPECT_EQ(text->getString(), std::string(bytes, 3));
    EXPECT_EQ(String::create(static_cast<const char*>(nullptr))->length(), 0u);
    EXPECT_EQ(String::createWithFormat("%d-%s", 7, "x")->getString(), "7-x");
}

// A number is read from the front of the text and the rest is ignored, so "12abc" gives 12.
// Integer readings cut towards zero, -2.9 to -2, and clamp at the limits of their type: 3000000000
// becomes INT_MAX as an int but fits in 64 bits. The bool reading is not just a test for a
// non-zero number, as "true" reads as 0 yet is true.
TEST(String, NumberReadings) {
    struct Case {
        const char* text;
        int asInt;
        long long asInt64;
        double asDouble;
        bool asBool;
    };
    const Case cases[] = {
        {"", 0, 0, 0.0, false},
        {"0", 0, 0, 0.0, false},
        {"false", 0, 0, 0.0, false},
        {"true", 0, 0, 0.0, true},
        {"12abc", 12, 12, 12.0, true},
        {"-2.9", -2, -2, -2.9, true},
        {"3000000000", INT_MAX, 3000000000LL, 3e9, true},
        {"-99999999999999999999999", INT_MIN, LLONG_MIN, -1e23, true},
    };
    for (const Case& c : cases) {
        String* text = String::create(c.text);
        EXPECT_EQ(text->intValue(), c.asInt) << c.text;
        EXPECT_EQ(text->int64Value(), c.asInt64) << c.text;
        EXPECT_DOUBLE_EQ(text->doubleValue(), c.asDouble) << c.text;
        EXPECT_EQ(text->boolValue(), c.asBool) << c.text;
    }
    // 1e300 fits a double but is far beyond the largest float, about 3.4e38. The float reading
    // goes to infinity here, where the integer readings clamp.
    EXPECT_TRUE(std::isinf(String::create("1e300")->floatValue()));
}

TEST(Values, CloneKeepsTheValue) {
    // Reading through the cast also requires the clone to be of the same kind as its source.
    EXPECT_EQ(cast<Bool>(Bool::create(true)->clone())->getValue(), true);
    EXPECT_EQ(cast<Double>(Double::create(2.5)->clone())->getValue(), 2.5);
}

namespace {

// {"a": [1, 2.5, "x", true], "b": {"c": -0.0}} with the leaves given.
Dictionary* tree(Object* one, Object* half, Object* zero) {
    Dictionary* inner = Dictionary::create();
    inner->setObject(zero, "c");
    Array* list = Array::create();
    list->addObject(one);
    list->addObject(half);
    list->addObject(String::create("x"));
    list->addObject(Bool::create(true));
    Dictionary* root = Dictionary::create();
    // Key order counts in sameTree, so "a" goes in before "b" in each tree built here.
    root->setObject(list, "a");
    root->setObject(inner, "b");
    return root;
}

} // namespace

TEST(Values, SameTreeIsTheDeepEqualityOfClone) {
    Dictionary* original = tree(Integer::create(1), Double::create(2.5), Double::create(-0.0));
    EXPECT_TRUE(sameTree(original, original->clone()));
    EXPECT_TRUE(sameTree(nullptr, nullptr));
    EXPECT_FALSE(sameTree(original, nullptr));
    // With == a NaN never equals itself and -0.0 equals 0.0. sameTree answers the other way in
    // both cases, so it cannot rest on a plain == of the values.
    EXPECT_TRUE(sameTree(Double::create(std::nan("")), Double::create(std::nan(""))));
    struct Case {
        const char* change;
        Dictionary* other;
    } cases[] = {
        {"an integer as a double", tree(Double::create(1.0), Double::create(2.5), Double::create(-0.0))},
        {"a double as a float", tree(Integer::create(1), Float::create(2.5f), Double::create(-0.0))},
        {"another value", tree(Integer::create(2), Double::create(2.5), Double::create(-0.0))},
        {"a nested zero of the other sign",
         tree(Integer::create(1), Double::create(2.5), Double::create(0.0))},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(sameTree(original, c.other)) << c.change;
        // Asked both ways round, because a comparison led by the kind of its first argument could
        // be right in one direction only.
        EXPECT_FALSE(sameTree(c.other, original)) << c.change;
    }
    // The children are the very objects of the original, which leaves the order of the keys as the
    // only difference.
    Dictionary* reordered = Dictionary::create();
    reordered->setObject(original->objectForKey("b"), "b");
    reordered->setObject(original->objectForKey("a"), "a");
    EXPECT_FALSE(sameTree(original, reordered)) << "keys in another order";
    Dictionary* byNumber = Dictionary::create();
    byNumber->setObject(String::create("x"), 1);
    Dictionary* byText = Dictionary::create();
    byText->setObject(String::create("x"), "1");
    EXPECT_FALSE(sameTree(byNumber, byText)) << "integer keys against text keys";
    // Both are empty, so no element can tell them apart and the kind of container has to decide.
    EXPECT_FALSE(sameTree(Array::create(), Dictionary::create()));
}

TEST(Geometry, TextForms) {
    EXPECT_EQ(pointFromString("{3,-4.5}"), Point(3, -4.5f));
    EXPECT_EQ(pointFromString(" { 1 , 2 } "), Point(1, 2));
    EXPECT_EQ(pointFromString("1,2"), Point());
    // Text with a part missing gives the default point, not one with x = 1.
    EXPECT_EQ(pointFromString("{1}"), Point());
    EXPECT_EQ(sizeFromString("{10,20}"), Size(10, 20));
    EXPECT_EQ(rectFromString("{{1,2},{3,4}}"), Rect(1, 2, 3, 4));
    EXPECT_EQ(stringFromPoint(Point(1.5f, 2)), "{1.5,2}");
    // The far edges belong to the rectangle: (10, 10) is inside, x = 10.5 is not.
    EXPECT_TRUE(Rect(0, 0, 10, 10).containsPoint(Point(10, 10)));
    EXPECT_FALSE(Rect(0, 0, 10, 10).containsPoint(Point(10.5f, 10)));
}

/*
 * Checks the readers that take an array, an index and a default, and the shuffle that returns a
 * new array. The two reader tests share sample(), where the place of a value decides its kind, so
 * the bare indexes in the expectations depend on the order in which it adds them. The shuffle test
 * builds its own array of nine numbers, seeds the random generator first and compares elements by
 * pointer.
 */
#include "kit/ArrayUtil.h"
#include "kit/RandomUtil.h"

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <set>

namespace {

engine::Array* sample() {
    engine::Array* array = engine::Array::create();
    array->addObject(engine::Bool::create(true));
    array->addObject(engine::Integer::create(-3));
    array->addObject(engine::Double::create(2.9));
    array->addObject(engine::String::create("12abc"));
    array->addObject(engine::String::create("{3,4}"));
    array->addObject(engine::Array::create());
    array->addObject(engine::Dictionary::create());
    return array;
}

// Numbers and texts convert into one another, but an array or dictionary has no scalar form: slot
// 5 read as an int gives the default 7.
TEST(ArrayUtil, ReadersConvertLikeThePathReaders) {
    engine::Array* array = sample();
    EXPECT_EQ(objectAtArray(array, 1, nullptr), array->objectAtIndex(1));
    EXPECT_TRUE(boolAtArray(array, 0, false));
    EXPECT_TRUE(boolAtArray(array, 1, false));
    EXPECT_FALSE(boolAtArray(array, 3, true)); // only the text "1" is true
    // The fraction is cut off, not rounded: 2.9 gives 2.
    EXPECT_EQ(intAtArray(array, 2, 0), 2);
    EXPECT_EQ(intAtArray(array, 3, 0), 12);
    EXPECT_EQ(intAtArray(array, 5, 7), 7);
    EXPECT_DOUBLE_EQ(doubleAtArray(array, 1, 0), -3.0);
    EXPECT_FLOAT_EQ(floatAtArray(array, 2, 0), 2.9f);
    EXPECT_STREQ(stringAtArray(array, 1, "")->getCString(), "-3");
    EXPECT_STREQ(stringAtArray(array, 2, "")->getCString(), "2.900000");
    EXPECT_EQ(pointAtArray(array, 4, engine::Point(9, 9)), engine::Point(3, 4));
    EXPECT_EQ(arrayAtArray(array, 5, nullptr), array->objectAtIndex(5));
    // Slot 6 is a dictionary, and a container of the other kind counts as no array.
    EXPECT_EQ(arrayAtArray(array, 6, nullptr), nullptr);
    EXPECT_EQ(dictionaryAtArray(array, 6, nullptr), array->objectAtIndex(6));
}

TEST(ArrayUtil, OutOfRangeGivesTheDefault) {
    engine::Array* array = sample();
    engine::String* fallback = engine::String::create("fallback");
    // 7 is the first index past the seven elements. The last value is the smallest int, written as
    // a subtraction because 2147483648 does not fit an int.
    for (int index : {-1, 7, 1000, -2147483647 - 1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(objectAtArray(array, index, fallback), fallback);
        EXPECT_EQ(intAtArray(array, index, 5), 5);
        EXPECT_TRUE(boolAtArray(array, index, true));
        EXPECT_STREQ(stringAtArray(array, index, "d")->getCString(), "d");
        EXPECT_EQ(pointAtArray(array, index, engine::Point(1, 2)), engine::Point(1, 2));
    }
    EXPECT_EQ(objectAtArray(nullptr, 0, fallback), fallback);
    EXPECT_EQ(floatAtArray(nullptr, 0, 1.5f), 1.5f);
}

TEST(ArrayUtil, ShuffleKeepsTheElements) {
    EXPECT_EQ(shuffleArray_Fisher_Yates(nullptr), nullptr);
    EXPECT_EQ(shuffleArray_Fisher_Yates(engine::Array::create())->count(), 0u);

    RandomUtil::setRandomSeed(7);
    engine::Array* array = engine::Array::create();
    for (int i = 0; i < 9; ++i) {
        array->addObject(engine::Integer::create(i));
    }
    // A fair shuffle may return the old order once, so a move in any of the five rounds is enough.
    bool moved = false;
    for (int round = 0; round < 5; ++round) {
        engine::Array* shuffled = shuffleArray_Fisher_Yates(array);
        ASSERT_NE(shuffled, array);
        ASSERT_EQ(shuffled->count(), 9u);
        // With the count already known to be nine, equal sets of nine different pointers mean that
        // no element was lost, doubled or copied.
        std::set<engine::Object*> elements(shuffled->begin(), shuffled->end());
        EXPECT_EQ(elements, std::set<engine::Object*>(array->begin(), array->end()));
        for (std::size_t i = 0; i < 9; ++i) {
            moved = moved || shuffled->objectAtIndex(i) != array->objectAtIndex(i);
        }
    }
    EXPECT_TRUE(moved);
    // The source keeps its order.
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(engine::cast<engine::Integer>(array->objectAtIndex(i))->getValue(), static_cast<int>(i));
    }
}

} // namespace

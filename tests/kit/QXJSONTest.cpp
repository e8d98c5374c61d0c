/*
 * Tests the class that joins JSON reading and writing behind one object with shared settings and
 * one error trace. A call returns null on failure, stores the last error of the trace in the
 * optional out-parameter and keeps the whole trace for errorTrace. Much of the test is about what
 * stays unchanged when a later call succeeds, so the order of the calls within a test matters.
 */
#include "kit/QXJSON.h"
#include "kit/QXError.h"
#include "kit/QXNumber.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <string>

using namespace qorvex;

TEST(QXJSON, ReadsAndWritesThroughItsParserAndWriter) {
    QXJSON* json = QXJSON::create();
    EXPECT_EQ(json->maxDepth(), 512u);
    const char* text = "{\"b\":[1,2.500000,\"x\"],\"a\":{\"c\":null}}";
    engine::Object* tree = json->objectWithString(text);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(json->errorTrace(), nullptr);
    engine::String* written = json->stringWithObject(tree);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->getString(), text);

    EXPECT_FALSE(json->humanReadable());
    json->setHumanReadable(true);
    EXPECT_TRUE(json->humanReadable());
    EXPECT_EQ(json->stringWithObject(json->objectWithString("[1]"))->getString(), "[\n  1\n]");
}

TEST(QXJSON, HandsOutTheOutermostErrorOnFailureOnly) {
    QXJSON* json = QXJSON::create();
    QXError* error = nullptr;
    EXPECT_EQ(json->objectWithString("[\"\\u12\"]", &error), nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), 3);
    EXPECT_STREQ(error->localizedDescription(), "Expected value while parsing array");
    ASSERT_NE(json->errorTrace(), nullptr);
    // A bad hex digit adds three errors on its way out of the string and the array adds the
    // fourth, which is the one handed out.
    EXPECT_EQ(json->errorTrace()->count(), 4u);
    EXPECT_EQ(json->errorTrace()->lastObject(), error);

    // Success leaves the out-parameter and the trace of the last failure as they were.
    QXError* untouched = error;
    EXPECT_NE(json->objectWithString("[]", &untouched), nullptr);
    EXPECT_EQ(untouched, error);
    ASSERT_NE(json->errorTrace(), nullptr);
    EXPECT_EQ(json->errorTrace()->count(), 4u);
    EXPECT_EQ(json->errorTrace()->lastObject(), error);

    EXPECT_EQ(json->objectWithString(nullptr, &error), nullptr);
    EXPECT_EQ(error->code(), 12);
    EXPECT_STREQ(error->localizedDescription(), "Json string is NULL");

    const std::string withNul("[1]\0", 4);
    EXPECT_NE(json->objectWithString(withNul.c_str(), &error), nullptr);
    // The same bytes give two results: as a C string the text ends at the NUL, while with length 4
    // the NUL is garbage after the array.
    EXPECT_EQ(json->objectWithString(withNul.data(), withNul.size(), &error), nullptr);
    EXPECT_EQ(error->code(), 10);
    EXPECT_NE(json->objectWithString(withNul.data(), 3), nullptr);

    engine::Array* array = engine::Array::create();
    array->addObject(engine::Integer::create(1));
    EXPECT_EQ(json->stringWithObject(array, &error), nullptr);
    EXPECT_EQ(error->code(), 4);
    EXPECT_STREQ(error->localizedDescription(), "Not valid type for JSON");
    // The writer takes QXNumber but not engine::Integer: one error for the element, then code 4
    // for the whole text.
    EXPECT_EQ(json->errorTrace()->count(), 2u);
    untouched = error;
    engine::String* text = json->stringWithObject(engine::Array::create(), &untouched);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(untouched, error);
    EXPECT_EQ(json->errorTrace()->count(), 2u);
    EXPECT_EQ(json->errorTrace()->lastObject(), error);
}

TEST(QXJSON, ItsDepthLimitGovernsReadingAndWriting) {
    QXJSON* json = QXJSON::create();
    json->setMaxDepth(1);
    QXError* error = nullptr;
    EXPECT_EQ(json->objectWithString("[[1]]", &error), nullptr);
    EXPECT_EQ(error->code(), 3);
    // Index 0 holds the innermost cause, code 7 for the depth, while the out-parameter above got
    // the array's code 3.
    EXPECT_EQ(engine::cast<QXError>(json->errorTrace()->objectAtIndex(0))->code(), 7);
    engine::Array* nested = engine::Array::create();
    nested->addObject(engine::Array::create());
    EXPECT_EQ(json->stringWithObject(nested), nullptr);
    EXPECT_EQ(engine::cast<QXError>(json->errorTrace()->objectAtIndex(0))->code(), 7);

    json->setMaxDepth(0);
    // With the limit at 0, 1000 levels pass, well beyond the default of 512.
    std::string deep = std::string(1000, '[') + std::string(1000, ']');
    engine::Object* tree = json->objectWithString(deep.c_str());
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(json->stringWithObject(tree), nullptr);
}

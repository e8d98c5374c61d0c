/*
 * Parses JSON text into engine objects and checks both the values and the refusals. A refused text
 * gives null and fills the error; the parsed objects are autoreleased, so each test drains the
 * pool last.
 */
#include "engine/base/JsonReader.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(JsonReaderTest, ReadsValuesIntoEngineObjects) {
    Dictionary* root = cast<Dictionary>(JsonReader::parse(
        R"({"name": "Caf\u00e9 \ud83d\ude00\n", "n": -1.5e2, "on": true, "list": [1, null, "x"], "gone": null})"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(cast<String>(root->objectForKey("name"))->getString(), "Caf\xC3\xA9 \xF0\x9F\x98\x80\n");
    EXPECT_EQ(cast<Double>(root->objectForKey("n"))->getValue(), -150.0);
    EXPECT_TRUE(cast<Bool>(root->objectForKey("on"))->getValue());
    EXPECT_EQ(cast<Array>(root->objectForKey("list"))->count(), 2u) << "null elements are skipped";
    EXPECT_EQ(root->objectForKey("gone"), nullptr);
    AutoreleasePool::shared().drain();
}

TEST(JsonReaderTest, RefusesMalformedText) {
    // One level beyond the limit is refused, while exactly kMaxDepth nested arrays still parse,
    // which pins the limit from both sides.
    std::string deep(JsonReader::kMaxDepth + 1, '[');
    deep += std::string(JsonReader::kMaxDepth + 1, ']');
    std::string deepest(JsonReader::kMaxDepth, '[');
    deepest += std::string(JsonReader::kMaxDepth, ']');
    EXPECT_NE(JsonReader::parse(deepest), nullptr);
    for (const std::string& text :
         {std::string(""), std::string("{"), std::string("[1,]"), std::string("{\"a\" 1}"), std::string("01"),
          std::string("1."), std::string("\"\\x\""), std::string("\"\\ud800\""), std::string("\"a\nb\""),
          std::string("1e999"), std::string("[] x"), std::string("nul"), std::string("null"), deep}) {
        // Fresh for each text, so an earlier message cannot satisfy the check.
        std::string error;
        EXPECT_EQ(JsonReader::parse(text, &error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    AutoreleasePool::shared().drain();
}

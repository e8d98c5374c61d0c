/*
 * Pins down the JSON reader: which objects a text becomes, what it tolerates, and the exact errors
 * it reports. The helpers feed a text to a parser and turn the result into plain strings, numbers
 * or code and message pairs, which the tables of cases then compare. A trace lists the innermost
 * cause first, followed by what the enclosing containers add while the failure travels outwards.
 * Several tests reuse one parser on purpose, so that anything left over from an earlier read would
 * show.
 */
#include "kit/QXJsonParser.h"
#include "kit/QXError.h"
#include "kit/QXNull.h"
#include "kit/QXNumber.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace qorvex;

namespace {

using Trace = std::vector<std::pair<int, std::string>>;

// Copies the error objects into plain pairs, so that a whole trace is compared at once, order and
// length included. A parser without errors has a null trace, which becomes an empty vector here.
// The error domain is checked on the way and left out of the pairs.
Trace traceOf(const QXJsonParser* parser) {
    Trace trace;
    if (engine::Array* errors = parser->errorTrace()) {
        for (engine::Object* item : *errors) {
            QXError* error = engine::cast<QXError>(item);
            EXPECT_STREQ(error->domain(), "QXJsonErrorDomain");
            trace.emplace_back(error->code(), error->localizedDescription());
        }
    }
    return trace;
}

// Used for failure messages, where one error reads like: 3 "Expected 'true'"; with the innermost
// first.
std::string describe(const Trace& trace) {
    std::string text;
    for (const auto& error : trace) {
        text += std::to_string(error.first) + " \"" + error.second + "\"; ";
    }
    return text;
}

// Passes the length, so NUL bytes inside the text reach the parser. The overload that takes a C
// string would stop at the first one.
engine::Object* read(QXJsonParser* parser, const std::string& text) {
    return parser->objectWithString(text.data(), text.size());
}

// The single string inside a one-element array.
std::string stringIn(const char* json) {
    QXJsonParser* parser = QXJsonParser::create();
    engine::Array* array = engine::cast<engine::Array>(parser->objectWithString(json));
    // The count is checked before the element is fetched. The failure is recorded with ADD_FAILURE
    // because an ASSERT macro can't be used in a function that returns a value; thus a case that
    // expects the empty string still fails when the text isn't read.
    if (!array || array->count() != 1) {
        ADD_FAILURE() << json << ": " << describe(traceOf(parser));
        return std::string();
    }
    engine::String* text = engine::cast<engine::String>(array->objectAtIndex(0));
    EXPECT_NE(text, nullptr) << json;
    return text ? text->getString() : std::string();
}

// Gives null when the text isn't read as an array or its first element isn't a QXNumber, so
// callers assert on the result before they use it. Each call makes its own parser.
QXNumber* numberIn(const std::string& json) {
    engine::Array* array =
        engine::cast<engine::Array>(QXJsonParser::create()->objectWithString(json.c_str()));
    return array ? engine::cast<QXNumber>(array->objectAtIndex(0)) : nullptr;
}

} // namespace

TEST(QXJsonParser, ReadsEveryKindIntoEngineObjects) {
    QXJsonParser* parser = QXJsonParser::create();
    engine::Object* root = parser->objectWithString(
        " {\"name\" : \"Ada\",\n\t\"coins\":5000000000, \"rate\":1.5,\"on\":true,\"off\":false,\"none\":null,"
        "\"list\":[1,[],{}],\"empty\":{}}\r\n");
    ASSERT_NE(root, nullptr) << describe(traceOf(parser));
    EXPECT_EQ(parser->errorTrace(), nullptr);
    engine::Dictionary* dictionary = engine::cast<engine::Dictionary>(root);
    ASSERT_NE(dictionary, nullptr);
    std::vector<std::string> keys;
    for (const auto& entry : *dictionary) {
        keys.push_back(entry.stringKey);
    }
    // The dictionary is walked in the order of the text. Sorted keys would begin with "coins", so
    // this fails if the order of insertion is lost.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"name", "coins", "rate", "on", "off", "none", "list", "empty"}));
    EXPECT_EQ(engine::cast<engine::String>(dictionary->objectForKey("name"))->getString(), "Ada");
    QXNumber* coins = engine::cast<QXNumber>(dictionary->objectForKey("coins"));
    // 5000000000 is above the int limit of 2147483647, so the number becomes an Int64 by its size.
    EXPECT_EQ(coins->valueType(), kQXNumberValueTypeInt64);
    EXPECT_EQ(coins->int64Value(), 5000000000LL);
    EXPECT_EQ(engine::cast<QXNumber>(dictionary->objectForKey("rate"))->valueType(), kQXNumberValueTypeFloat);
    QXNumber* on = engine::cast<QXNumber>(dictionary->objectForKey("on"));
    EXPECT_EQ(on->valueType(), kQXNumberValueTypeBool);
    EXPECT_TRUE(on->boolValue());
    EXPECT_FALSE(engine::cast<QXNumber>(dictionary->objectForKey("off"))->boolValue());
    // A JSON null is stored as a QXNull object, which keeps the key in the dictionary and tells it
    // apart from an absent key, for which there is no object.
    EXPECT_TRUE(dictionary->objectForKey("none")->isKindOf<QXNull>());
    engine::Array* list = engine::cast<engine::Array>(dictionary->objectForKey("list"));
    ASSERT_EQ(list->count(), 3u);
    EXPECT_TRUE(engine::cast<engine::Array>(list->objectAtIndex(1))->empty());
    EXPECT_TRUE(engine::cast<engine::Dictionary>(list->objectAtIndex(2))->empty());
    EXPECT_TRUE(engine::cast<engine::Dictionary>(dictionary->objectForKey("empty"))->empty());

    EXPECT_TRUE(parser->objectWithString("[]")->isKindOf<engine::Array>());
    EXPECT_TRUE(parser->objectWithString("{}")->isKindOf<engine::Dictionary>());
}

TEST(QXJsonParser, ToleratesWhatTheFormatLeavesOpen) {
    QXJsonParser* parser = QXJsonParser::create();
    // Members and elements need no comma between them.
    engine::Dictionary* members =
        engine::cast<engine::Dictionary>(parser->objectWithString("{\"a\":1 \"b\":2}"));
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(members->count(), 2u);
    engine::Array* elements = engine::cast<engine::Array>(parser->objectWithString("[1 2 true\"x\"]"));
    ASSERT_NE(elements, nullptr);
    // The elements are 1, 2, true and "x"; the last two touch without even a space. Leaving commas
    // out is accepted, whereas a comma before the closing bracket is an error in the table of the
    // next test.
    EXPECT_EQ(elements->count(), 4u);
    // A later equal key replaces the value in the first one's place.
    engine::Dictionary* twice =
        engine::cast<engine::Dictionary>(parser->objectWithString("{\"a\":1,\"b\":2,\"a\":3}"));
    ASSERT_EQ(twice->count(), 2u);
    EXPECT_EQ(twice->entries()[0].stringKey, "a");
    EXPECT_EQ(engine::cast<QXNumber>(twice->objectForKey("a"))->intValue(), 3);
    // Every C space, the vertical tab and form feed too.
    EXPECT_NE(parser->objectWithString("\v\f [ 1 ,\t2 ] \n"), nullptr);
    // The empty key and a key with an escape.
    engine::Dictionary* keys =
        engine::cast<engine::Dictionary>(parser->objectWithString("{\"\":1,\"a\\nb\":2}"));
    ASSERT_NE(keys, nullptr);
    // The empty string is a key like any other, so it must be found by lookup and not be taken for
    // a missing key.
    EXPECT_NE(keys->objectForKey(""), nullptr);
    EXPECT_NE(keys->objectForKey("a\nb"), nullptr);
}

TEST(QXJsonParser, EveryErrorHasItsCodeAndMessage) {
    // The error an open array adds when one of its elements can't be read. It follows the
    // element's own errors in the trace.
    const std::string expectedValue = "Expected value while parsing array";
    struct Case {
        std::string text;
        Trace trace;
    };
    // Who finds the problem decides the trace. For "[" the array itself meets the end and reports
    // one error; for "[ " the value reader meets it after the space, so the array adds code 3
    // behind it. A trailing comma is also found by the container and stands alone. The end of the
    // text inside a string is reported as control character 0x0, and right after a backslash as
    // escape 0x0, while the end after a complete escape gives code 11.
    const Case cases[] = {
        {"", {{11, "Unexpected end of string"}}},
        {"  \n ", {{11, "Unexpected end of string"}}},
        {"123", {{4, "Valid fragment, but not JSON"}}},
        {"\"text\"", {{4, "Valid fragment, but not JSON"}}},
        {"null", {{4, "Valid fragment, but not JSON"}}},
        {"[1] x", {{10, "Garbage after JSON"}}},
        {"{}{}", {{10, "Garbage after JSON"}}},
        {"[1,]", {{9, "Trailing comma disallowed in array"}}},
        {"[1, ]", {{9, "Trailing comma disallowed in array"}}},
        {"{\"a\":1,}", {{9, "Trailing comma disallowed in object"}}},
        {"[01]", {{2, "Leading 0 disallowed in number"}, {3, expectedValue}}},
        {"[-]", {{2, "No digits after initial minus"}, {3, expectedValue}}},
        {"[-a]", {{2, "No digits after initial minus"}, {3, expectedValue}}},
        {"[1.]", {{2, "No digits after decimal point"}, {3, expectedValue}}},
        {"[1.e5]", {{2, "No digits after decimal point"}, {3, expectedValue}}},
        {"[1e+]", {{2, "No digits after exponent"}, {3, expectedValue}}},
        {"[1E]", {{2, "No digits after exponent"}, {3, expectedValue}}},
        {"[+1]", {{2, "Leading + disallowed in number"}, {3, expectedValue}}},
        {"[tru]", {{3, "Expected 'true'"}, {3, expectedValue}}},
        {"[fals", {{3, "Expected 'false'"}, {3, expectedValue}}},
        {"[nul]", {{3, "Expected 'null'"}, {3, expectedValue}}},
        {"[x]", {{3, "Unrecognised leading character"}, {3, expectedValue}}},
        {"[ ", {{11, "Unexpected end of string"}, {3, expectedValue}}},
        {"[", {{11, "End of input while parsing array"}}},
        {"[1", {{11, "End of input while parsing array"}}},
        {"[1,", {{11, "End of input while parsing array"}}},
        {"{", {{11, "End of input while parsing object"}}},
        {"{\"a\":1", {{11, "End of input while parsing object"}}},
        {"{\"a\":1, ", {{11, "End of input while parsing object"}}},
        {"{1:2}", {{3, "Object key string expected"}}},
        {"{\"a", {{5, "Unescaped control character '0x0'"}, {3, "Object key string expected"}}},
        {"{\"a\" 1}", {{3, "Expected ':' separating key and value"}}},
        {"{\"a\"", {{3, "Expected ':' separating key and value"}}},
        {"{\"a\":}", {{3, "Unrecognised leading character"}, {3, "Object value expected for key: a"}}},
        {"[\"a\tb\"]", {{5, "Unescaped control character '0x9'"}, {3, expectedValue}}},
        {"[\"a\x1f\"]", {{5, "Unescaped control character '0x1f'"}, {3, expectedValue}}},
        {"[\"abc", {{5, "Unescaped control character '0x0'"}, {3, expectedValue}}},
        {"[\"\\x\"]", {{8, "Illegal escape sequence '0x78'"}, {3, expectedValue}}},
        {"[\"\\\xc3\xa9\"]", {{8, "Illegal escape sequence '0xc3'"}, {3, expectedValue}}},
        {"[\"\\", {{8, "Illegal escape sequence '0x0'"}, {3, expectedValue}}},
        {"[\"\\n", {{11, "Unexpected EOF while parsing string"}, {3, expectedValue}}},
        {"[\"\\u12G4\"]",
         {{6, "Missing hex digit in quad"},
          {6, "Missing hex quad"},
          {6, "Broken unicode character"},
          {3, expectedValue}}},
        {"[\"\\u12",
         {{6, "Missing hex digit in quad"},
          {6, "Missing hex quad"},
          {6, "Broken unicode character"},
          {3, expectedValue}}},
        {"[\"\\uD83D\"]",
         {{6, "Missing low character in surrogate pair"},
          {6, "Broken unicode character"},
          {3, expectedValue}}},
        {"[\"\\uD83Dx\"]",
         {{6, "Missing low character in surrogate pair"},
          {6, "Broken unicode character"},
          {3, expectedValue}}},
        {"[\"\\uD83D\\u12\"]",
         {{6, "Missing hex digit in quad"},
          {6, "Missing low character in surrogate pair"},
          {6, "Broken unicode character"},
          {3, expectedValue}}},
        {"[\"\\uD83D\\u0041\"]",
         {{6, "Invalid low surrogate char"}, {6, "Broken unicode character"}, {3, expectedValue}}},
        {"[\"\\uD83D\\uD83D\"]",
         {{6, "Invalid low surrogate char"}, {6, "Broken unicode character"}, {3, expectedValue}}},
        {"[\"\\uDE00\"]",
         {{6, "Invalid high character in surrogate pair"},
          {6, "Broken unicode character"},
          {3, expectedValue}}},
        // Each open container adds its own error on the way out, innermost first.
        {"{\"k\":[{\"j\":tx}]}",
         {{3, "Expected 'true'"},
          {3, "Object value expected for key: j"},
          {3, expectedValue},
          {3, "Object value expected for key: k"}}},
        {"{\"k\":[1,]}",
         {{9, "Trailing comma disallowed in array"}, {3, "Object value expected for key: k"}}},
    };
    // One parser serves all cases, so errors that survived from the case before would appear as
    // extra entries in the next comparison.
    QXJsonParser* parser = QXJsonParser::create();
    for (const Case& c : cases) {
        EXPECT_EQ(read(parser, c.text), nullptr) << c.text;
        // Compares the complete trace and not just its first error, so a changed order, a dropped
        // level or a reworded message fails the test.
        EXPECT_EQ(traceOf(parser), c.trace) << c.text << " gave " << describe(traceOf(parser));
    }
    EXPECT_EQ(parser->objectWithString(nullptr), nullptr);
    // A null pointer has a code of its own, 12, and is thus told apart from an empty text, which
    // gives 11.
    EXPECT_EQ(traceOf(parser), (Trace{{12, "Json string is NULL"}}));
    // The next read starts a new trace.
    EXPECT_NE(parser->objectWithString("[]"), nullptr);
    EXPECT_EQ(parser->errorTrace(), nullptr);
}

TEST(QXJsonParser, TrueFalseAndNullNeedOnlyTheirOwnLetters) {
    // Only the letters of the word are compared; what follows is read as the next element.
    engine::Array* array =
        engine::cast<engine::Array>(QXJsonParser::create()->objectWithString("[true1,nullfalse]"));
    ASSERT_NE(array, nullptr);
    // The elements are true, 1, null and false: the reader stops after the fourth letter of "true"
    // and takes the 1 as a new value.
    ASSERT_EQ(array->count(), 4u);
    EXPECT_EQ(engine::cast<QXNumber>(array->objectAtIndex(1))->intValue(), 1);
    EXPECT_TRUE(array->objectAtIndex(2)->isKindOf<QXNull>());
}

TEST(QXJsonParser, NulBytesEndACTextButAreErrorsInsideALength) {
    QXJsonParser* parser = QXJsonParser::create();
    // The size is given explicitly so that the string holds [1], a NUL and an x. Without it the
    // NUL would end the literal and both calls would see the same text.
    const std::string garbage("[1]\0x", 5);
    EXPECT_NE(parser->objectWithString(garbage.c_str()), nullptr);
    // With a length the NUL is neither white space nor the end of the text, so it counts as
    // garbage behind the finished array.
    EXPECT_EQ(read(parser, garbage), nullptr);
    EXPECT_EQ(traceOf(parser), (Trace{{10, "Garbage after JSON"}}));

    const std::string inString("[\"a\0b\"]", 7);
    EXPECT_EQ(read(parser, inString), nullptr);
    EXPECT_EQ(traceOf(parser),
              (Trace{{5, "Unescaped control character '0x0'"}, {3, "Expected value while parsing array"}}));

    const std::string asValue("[\0]", 3);
    // In the place of a value the NUL is an unknown leading character, code 3. A real end of input
    // there would give code 11.
    EXPECT_EQ(read(parser, asValue), nullptr);
    EXPECT_EQ(traceOf(parser),
              (Trace{{3, "Unrecognised leading character"}, {3, "Expected value while parsing array"}}));

    // An escaped NUL is a character of the string.
    engine::Array* array = engine::cast<engine::Array>(parser->objectWithString("[\"a\\u0000b\"]"));
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(engine::cast<engine::String>(array->objectAtIndex(0))->getString(), std::string("a\0b", 3));
}

TEST(QXJsonParser, EscapesAndUnicode) {
    const std::pair<const char*, std::string> cases[] = {
        {"[\"\\\" \\\\ \\/\"]", "\" \\ /"},
        {"[\"\\b\\f\\n\\r\\t\"]", "\b\f\n\r\t"},
        {"[\"\\u0041\\u00e9\\u00E9\"]", "A\xC3\xA9\xC3\xA9"},
        {"[\"\\u20AC\"]", "\xE2\x82\xAC"},
        {"[\"\\uFFFF\"]", "\xEF\xBF\xBF"},
        {"[\"\\uD83D\\uDE00\"]", "\xF0\x9F\x98\x80"},
        {"[\"\\uD800\\uDC00\\uDBFF\\uDFFF\"]", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        {"[\"x\\u007fy\"]", "x\x7fy"},
        // Bytes from 128 up are taken as they are, valid UTF-8 or not.
        {"[\"caf\xC3\xA9 \xF0\x9F\x98\x80\"]", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"[\"\xFF\xFE\xC3\"]", "\xFF\xFE\xC3"},
        {"[\"\"]", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stringIn(c.first), c.second) << c.first;
    }
}

TEST(QXJsonParser, NumbersFollowTheTextRule) {
    // The text, the value type it must get, and what int64Value and doubleValue return. The
    // integer reading cuts towards zero: -1.5 gives -1 and 0.7 gives 0.
    struct Case {
        const char* text;
        QXNumberValueType type;
        long long int64;
        double real;
    };
    // Whole numbers take the smallest type that fits, so 2147483647 is an Int and 2147483648 an
    // Int64, with the same edge on the negative side. With a decimal point, 1.5 and 12.0 are exact
    // as floats and become Float, while the float nearest to 0.7 is about 0.69999999, below the
    // value, and the number stays a Double. 1E5 has no point and is a Double even though a float
    // could hold 100000 exactly.
    const Case cases[] = {
        {"12", kQXNumberValueTypeInt, 12, 12},
        {"-0", kQXNumberValueTypeInt, 0, 0},
        {"0", kQXNumberValueTypeInt, 0, 0},
        {"12.0", kQXNumberValueTypeFloat, 12, 12},
        {"0.7", kQXNumberValueTypeDouble, 0, 0.7},
        {"-1.5", kQXNumberValueTypeFloat, -1, -1.5},
        {"1E5", kQXNumberValueTypeDouble, 100000, 1e5},
        {"2e-3", kQXNumberValueTypeDouble, 0, 2e-3},
        {"2147483647", kQXNumberValueTypeInt, INT_MAX, 2147483647.0},
        {"-2147483648", kQXNumberValueTypeInt, INT_MIN, -2147483648.0},
        {"2147483648", kQXNumberValueTypeInt64, 2147483648LL, 2147483648.0},
        {"-2147483649", kQXNumberValueTypeInt64, -2147483649LL, -2147483649.0},
        {"999999999999999999", kQXNumberValueTypeInt64, 999999999999999999LL, 1e18},
        {"9223372036854775807", kQXNumberValueTypeInt64, LLONG_MAX, 9223372036854775807.0},
        {"-9223372036854775808", kQXNumberValueTypeInt64, LLONG_MIN, -9223372036854775808.0},
        // Past 64 bits the integer readings stay at their limits.
        {"99999999999999999999", kQXNumberValueTypeInt64, LLONG_MAX, 9223372036854775807.0},
        {"-99999999999999999999", kQXNumberValueTypeInt64, LLONG_MIN, -9223372036854775808.0},
    };
    for (const Case& c : cases) {
        // The number is wrapped in an array because a bare number is a valid fragment but not a
        // JSON text, and would be refused with code 4.
        QXNumber* number = numberIn(std::string("[") + c.text + "]");
        ASSERT_NE(number, nullptr) << c.text;
        EXPECT_EQ(number->valueType(), c.type) << c.text;
        EXPECT_EQ(number->int64Value(), c.int64) << c.text;
        EXPECT_DOUBLE_EQ(number->doubleValue(), c.real) << c.text;
        // Whatever way the reader takes, the number is the one the text rule makes.
        QXNumber* byRule = QXNumber::create(engine::String::create(c.text));
        // A second number is made from the same text by QXNumber itself, and every reading of the
        // two must agree exactly. The comparison of doubles above allows for a few units in the
        // last place; these don't.
        EXPECT_EQ(number->valueType(), byRule->valueType()) << c.text;
        EXPECT_EQ(number->boolValue(), byRule->boolValue()) << c.text;
        EXPECT_EQ(number->intValue(), byRule->intValue()) << c.text;
        EXPECT_EQ(number->int64Value(), byRule->int64Value()) << c.text;
        EXPECT_EQ(number->floatValue(), byRule->floatValue()) << c.text;
        EXPECT_EQ(number->doubleValue(), byRule->doubleValue()) << c.text;
    }
}

TEST(QXJsonParser, HugeNumbersAndTextsAreRead) {
    QXNumber* overflow = numberIn("[1e400]");
    ASSERT_NE(overflow, nullptr);
    // 1e400 is past the largest double, about 1.8e308, and becomes infinity instead of an error.
    EXPECT_TRUE(std::isinf(overflow->doubleValue()));
    QXNumber* manyDigits = numberIn("[" + std::string(100000, '7') + "]");
    ASSERT_NE(manyDigits, nullptr);
    // A hundred thousand digits are one valid number. It must be read whole, whatever space is set
    // aside for number texts, and then stay at the 64-bit limit.
    EXPECT_EQ(manyDigits->int64Value(), LLONG_MAX);
    QXNumber* longFraction = numberIn("[0." + std::string(100000, '3') + "e-5]");
    ASSERT_NE(longFraction, nullptr);
    // The expected figure has just six threes, so it is about 3.3e-12 below the true value; the
    // tolerance of 1e-11 covers that and would still catch a lost exponent.
    EXPECT_NEAR(longFraction->doubleValue(), 0.333333e-5, 1e-11);

    std::string big = "[\"";
    for (int i = 0; i < 100000; ++i) {
        big += "abcdefgh\\n";
    }
    big += "\"]";
    std::string text = stringIn(big.c_str());
    // A round has eight letters and one escape that is two characters in the text but one byte in
    // the string: 9 * 100000 = 900000.
    EXPECT_EQ(text.size(), 900000u);
    EXPECT_EQ(text.substr(0, 9), "abcdefgh\n");
}

TEST(QXJsonParser, DepthIsLimitedTo512) {
    QXJsonParser* parser = QXJsonParser::create();
    EXPECT_EQ(parser->maxDepth(), 512u);
    // Arrays and objects are tried separately, since both must count towards the same limit. The
    // first character of the opening text selects the closing one.
    for (const char* open : {"[", "{\"k\":"}) {
        const char* close = open[0] == '[' ? "]" : "}";
        std::string deepest;
        for (int i = 0; i < 512; ++i) {
            deepest += open;
        }
        std::string closing;
        for (int i = 0; i < 512; ++i) {
            closing += close;
        }
        // 512 containers around the number 1 are accepted, because a number inside the deepest
        // container isn't a level of its own.
        EXPECT_NE(parser->objectWithString((deepest + "1" + closing).c_str()), nullptr) << open;
        EXPECT_EQ(parser->objectWithString((deepest + open + "1" + close + closing).c_str()), nullptr)
            << open;
        Trace trace = traceOf(parser);
        // The 513th container is refused with code 7, and the 512 containers around it add code 3
        // one after the other: 513 errors, with indexes 0 to 512.
        ASSERT_EQ(trace.size(), 513u) << open;
        EXPECT_EQ(trace[0], (std::pair<int, std::string>{7, "Nested too deep"}));
        EXPECT_EQ(trace[1].first, 3);
        EXPECT_EQ(trace[512].first, 3);
    }

    parser->setMaxDepth(2);
    // Two arrays side by side are both at level 2. The depth has to fall again when an array
    // closes, or the second one would count as level 3.
    EXPECT_NE(parser->objectWithString("[[1],[2]]"), nullptr);
    EXPECT_EQ(parser->objectWithString("[[[]]]"), nullptr);
    EXPECT_EQ(traceOf(parser)[0].first, 7);
}

TEST(QXJsonParser, NoLimitStillStopsAtTheCeiling) {
    QXJsonParser* parser = QXJsonParser::create();
    const int ceiling = static_cast<int>(QXJsonBase::kDepthCeiling);
    // A limit of 0 asks for none, and 100000 is a very large one; both must end at the same
    // built-in ceiling, which protects the call stack from deep texts.
    for (unsigned int limit : {0u, 100000u}) {
        parser->setMaxDepth(limit);
        std::string deepest = std::string(ceiling, '[') + std::string(ceiling, ']');
        engine::Object* root = parser->objectWithString(deepest.c_str());
        ASSERT_NE(root, nullptr) << limit;
        int levels = 0;
        // Follows the first element down from the outermost array. The innermost array is empty,
        // so the walk ends there and levels counts each bracket pair once.
        for (engine::Array* array = engine::cast<engine::Array>(root); array;
             array = engine::cast<engine::Array>(array->objectAtIndex(0))) {
            ++levels;
        }
        EXPECT_EQ(levels, ceiling);
        std::string deeper = std::string(ceiling + 1, '[') + std::string(ceiling + 1, ']');
        EXPECT_EQ(parser->objectWithString(deeper.c_str()), nullptr) << limit;
        EXPECT_EQ(traceOf(parser).front(), (std::pair<int, std::string>{7, "Nested too deep"}));
        // One error for the level that was refused, plus one from each of the arrays that were
        // open around it.
        EXPECT_EQ(parser->errorTrace()->count(), static_cast<std::size_t>(ceiling + 1));
    }
    // Far deeper input fails as soon as it passes the ceiling.
    EXPECT_EQ(parser->objectWithString(std::string(10000000, '[').c_str()), nullptr);
    EXPECT_EQ(traceOf(parser).front().first, 7);
}

TEST(QXJsonParser, BigObjectsKeepEveryMemberInOrderRunAfterRun) {
    // Wider and longer-keyed than what the reader keeps between runs, then small again.
    std::string text = "{";
    // Member i has a key of 100 letters followed by i, and the array [i] as its value, so a key or
    // value that slipped to a neighbour is noticed.
    for (int i = 0; i < 300; ++i) {
        text +=
            (i ? ",\"" : "\"") + std::string(100, 'k') + std::to_string(i) + "\":[" + std::to_string(i) + "]";
    }
    text += "}";
    QXJsonParser* parser = QXJsonParser::create();
    // The second run meets whatever the parser kept from the first, both for the wide object and
    // for the small one that follows it.
    for (int run = 0; run < 2; ++run) {
        engine::Dictionary* dictionary =
            engine::cast<engine::Dictionary>(parser->objectWithString(text.c_str()));
        ASSERT_NE(dictionary, nullptr);
        ASSERT_EQ(dictionary->count(), 300u);
        // Steps of 37 sample the positions 0, 37 and so on up to 296, spread from the first member
        // nearly to the last of the 300.
        for (int i = 0; i < 300; i += 37) {
            const auto& entry = dictionary->entries()[static_cast<std::size_t>(i)];
            EXPECT_EQ(entry.stringKey, std::string(100, 'k') + std::to_string(i));
            engine::Array* value = engine::cast<engine::Array>(entry.object.get());
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(engine::cast<QXNumber>(value->objectAtIndex(0))->intValue(), i);
        }
        engine::Dictionary* small =
            engine::cast<engine::Dictionary>(parser->objectWithString("{\"a\":{\"b\":1}}"));
        ASSERT_NE(small, nullptr);
        // Members left behind by the 300 before would make this count larger than 1.
        EXPECT_EQ(small->count(), 1u);
        EXPECT_NE(engine::cast<engine::Dictionary>(small->objectForKey("a"))->objectForKey("b"), nullptr);
    }
}

/*
 * Pins down the JSON writer: the exact text for each kind of value, the errors for objects it
 * can't write, and its limits on depth. The helpers build arrays of engine objects and return the
 * written text as a plain string. Numbers get the closest look: their text is compared with what
 * printf gives, then read back through QXJsonParser to see that value, sign and type survive.
 * Failures are checked as whole traces, from the innermost cause to the closing code 4.
 */
#include "kit/QXJsonWriter.h"
#include "kit/QXError.h"
#include "kit/QXJsonParser.h"
#include "kit/QXNull.h"
#include "kit/QXNumber.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace qorvex;

namespace {

using Trace = std::vector<std::pair<int, std::string>>;

// Turns the writer's errors into pairs that compare as a whole. No trace at all, as after a
// success, gives an empty vector.
Trace traceOf(const QXJsonWriter* writer) {
    Trace trace;
    if (engine::Array* errors = writer->errorTrace()) {
        for (engine::Object* item : *errors) {
            QXError* error = engine::cast<QXError>(item);
            EXPECT_STREQ(error->domain(), "QXJsonErrorDomain");
            trace.emplace_back(error->code(), error->localizedDescription());
        }
    }
    return trace;
}

// Makes a new writer for each call, so settings and errors don't carry over. On failure it records
// the error and returns a text that no expected JSON equals, which lets the caller's comparison
// fail as well without using a null pointer.
std::string write(const engine::Object* object, bool humanReadable = false) {
    QXJsonWriter* writer = QXJsonWriter::create();
    writer->setHumanReadable(humanReadable);
    engine::String* text = writer->stringWithObject(object);
    EXPECT_NE(text, nullptr);
    return text ? text->getString() : std::string("<failed>");
}

engine::Array* arrayOf(std::initializer_list<engine::Object*> items) {
    engine::Array* array = engine::Array::create();
    for (engine::Object* item : items) {
        array->addObject(item);
    }
    return array;
}

// The depth includes the root, so the loop starts at 1 and adds depth - 1 arrays; the innermost
// stays empty. A depth of 3 is written as [[[]]].
engine::Array* nestedArrays(int depth) {
    engine::Array* root = engine::Array::create();
    engine::Array* inner = root;
    for (int i = 1; i < depth; ++i) {
        engine::Array* next = engine::Array::create();
        inner->addObject(next);
        inner = next;
    }
    return root;
}

} // namespace

TEST(QXJsonWriter, WritesCompactTextInKeyOrder) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    dictionary->setObject(
        arrayOf({QXNumber::create(true), QXNumber::create(5), QXNumber::create(2.5f), QXNull::create()}),
        "k");
    EXPECT_EQ(write(dictionary), "{\"k\":[true,5,2.500000,null]}");

    engine::Dictionary* ordered = engine::Dictionary::create();
    for (const char* key : {"zeta", "alpha", "mid"}) {
        ordered->setObject(engine::String::create(key), key);
    }
    ordered->setObject(engine::Dictionary::create(), "alpha"); // keeps its place
    ordered->setObject(engine::Array::create(), "last");
    EXPECT_EQ(write(ordered), "{\"zeta\":\"zeta\",\"alpha\":{},\"mid\":\"mid\",\"last\":[]}");
    EXPECT_EQ(write(engine::Array::create()), "[]");
}

TEST(QXJsonWriter, EscapesOnlyWhatJsonNeeds) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"back\\slash", "back\\\\slash"},
        {"\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
        {"\x01", "\\u0001"},
        {"\x1f\x0b", "\\u001f\\u000b"},
        {std::string("a\0b", 3), "a\\u0000b"},
        {"a/b", "a/b"},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80 \xFF", "caf\xC3\xA9 \xF0\x9F\x98\x80 \xFF"},
        {"\x7f", "\x7f"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(write(arrayOf({engine::String::create(c.first)})), "[\"" + c.second + "\"]") << c.second;
        // The same text is also tried as a key, since keys must be escaped by the same rule as
        // values.
        engine::Dictionary* keyed = engine::Dictionary::create();
        keyed->setObject(QXNull::create(), c.first);
        EXPECT_EQ(write(keyed), "{\"" + c.second + "\":null}") << c.second;
    }

    // Long texts, escapes across every stretch of the output buffer.
    std::string longText, longEscaped;
    // Mixes growth with plain copying: a round divisible by 3 turns two bytes into eight, and the
    // others copy four bytes as they are. Three rounds thus take 10 bytes in and give 16 out,
    // which moves the escapes to many different offsets.
    for (int i = 0; i < 5000; ++i) {
        longText += i % 3 == 0 ? "\x02\"" : "ab\xC3\xA9";
        longEscaped += i % 3 == 0 ? "\\u0002\\\"" : "ab\xC3\xA9";
    }
    EXPECT_EQ(write(arrayOf({engine::String::create(longText)})), "[\"" + longEscaped + "\"]");
    // The largest growth there is: each byte becomes six characters, so 20000 bytes need 120000.
    // Space reckoned from the length of the input alone would run out.
    std::string allEscaped(20000, '\x01'), allEscapedText;
    for (int i = 0; i < 20000; ++i) {
        allEscapedText += "\\u0001";
    }
    EXPECT_EQ(write(arrayOf({engine::String::create(allEscaped)})), "[\"" + allEscapedText + "\"]");
}

TEST(QXJsonWriter, NumbersAreWrittenByTheirValueType) {
    const double infinity = std::numeric_limits<double>::infinity();
    // The smallest integers are written as a subtraction because 2147483648 is no int: its
    // negation would have a wider type and pick another overload of create. Reals get six
    // decimals, so 1e-7 loses all its digits. Infinity needs a text that overflows on reading,
    // with "1.0e999" for a float and "1e999" for a double; NaN has no such text and becomes null.
    const std::pair<QXNumber*, const char*> cases[] = {
        {QXNumber::create(true), "true"},
        {QXNumber::create(false), "false"},
        {QXNumber::create(-5), "-5"},
        {QXNumber::create(0), "0"},
        {QXNumber::create(-2147483647 - 1), "-2147483648"},
        {QXNumber::create(5000000000LL), "5000000000"},
        {QXNumber::create(-9223372036854775807LL - 1), "-9223372036854775808"},
        {QXNumber::create(7LL), "7"},
        {QXNumber::create(2.5f), "2.500000"},
        {QXNumber::create(0.1f), "0.100000"},
        {QXNumber::create(0.7), "0.700000"},
        {QXNumber::create(-1234567.125), "-1234567.125000"},
        {QXNumber::create(1e-7), "0.000000"},
        {QXNumber::create(1e20), "100000000000000000000.000000"},
        // Not finite: texts the reader gives back as the same value.
        {QXNumber::create(infinity), "1e999"},
        {QXNumber::create(-infinity), "-1e999"},
        {QXNumber::create(std::numeric_limits<float>::infinity()), "1.0e999"},
        {QXNumber::create(std::nan("")), "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(write(arrayOf({c.first})), std::string("[") + c.second + "]") << c.second;
    }
    // A number read from text keeps its value type through the writer.
    engine::Array* read = engine::cast<engine::Array>(
        QXJsonParser::create()->objectWithString("[12,3000000000,1.5,0.7,1e3,true,1e999,-1.0e999]"));
    ASSERT_NE(read, nullptr);
    // Value and type survive, not the spelling: 1e3 is written as 1000.000000. The point in
    // -1.0e999 is what marks it as a float infinity, while 1e999 is that of a double.
    EXPECT_EQ(write(read), "[12,3000000000,1.500000,0.700000,1000.000000,true,1e999,-1.0e999]");
}

// Doubles and floats are written as "%f" writes them, digit for digit: ties of the sixth
// decimal round to even, negative values that round to zero keep their sign, and every size
// from the smallest to the largest double, around the limits of the writer's quick path.
TEST(QXJsonWriter, RealsAreWrittenAsPrintfWritesThem) {
    // Around 9007199254.740992 the value in millionths is 2^53, beyond which a double can't hold
    // every whole number; the values just below and above it test both sides. 4503599627370495.5
    // is the last double before 2^52 that still has a half. A tie goes to the even digit: 7812.5
    // millionths become 7812, but 23437.5 become 23438.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1e-7,
                                  -1e-7,
                                  5e-7,
                                  0.0000005,
                                  0.0000015,
                                  0.0000025,
                                  1.0 / 128,  // millionths 7812.5: a tie, to even
                                  3.0 / 128,  // 23437.5, up
                                  -5.0 / 128, // -39062.5
                                  0.5,
                                  999999.9999995,
                                  999999.9999994999,
                                  0.9999995,
                                  8999999999.999999,
                                  9.0e9,
                                  9007199254.740991,
                                  9007199254.740993,
                                  1.7e9 + 0.37,
                                  4503599627370495.5,
                                  1e15,
                                  1e20,
                                  1.7976931348623157e308,
                                  -1.7976931348623157e308,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::min()};
    // Ties at every power-of-two step from 2^-7 to 2^-20, and their neighbours.
    for (int shift = 7; shift <= 20; ++shift) {
        // A million is 64 * 15625, so k/128 is k * 7812.5 millionths, an exact half for odd k.
        // Even k are left out because they fall on a coarser step: 2/256 is 1/128 again.
        for (int k = 1; k < 64; k += 2) {
            double tie = std::ldexp(static_cast<double>(k), -shift);
            values.push_back(tie);
            // The nearest doubles on either side are no longer ties and must round down and up by
            // their true value, which a product with a million that is itself rounded could hide.
            values.push_back(std::nextafter(tie, 0.0));
            values.push_back(std::nextafter(tie, 1.0));
            // The sum is exact: 12345 takes 14 bits and the fraction at most 20, together well
            // under the 53 of a double, so the fraction is the same behind a larger whole part.
            values.push_back(tie + 12345);
        }
    }
    // Random doubles of every magnitude that numbers of the game take, and random bit patterns.
    std::mt19937_64 random(20261227);
    // Drawing the exponent and not the value makes all magnitudes from 1e-12 to 1e13 equally
    // likely; a uniform value would nearly always be a large one.
    std::uniform_real_distribution<double> exponent(-12.0, 13.0);
    for (int i = 0; i < 20000; ++i) {
        double value = std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
        values.push_back(value);
        values.push_back(std::round(value * 1e6) / 1e6 + 5e-7); // near a tie of the sixth decimal
        unsigned long long bits = random();
        double any;
        // Copying the bytes is the defined way to view an integer as a double. Patterns that are
        // infinity or NaN are dropped below, because "%f" prints words for them that aren't JSON.
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any)) {
            values.push_back(any);
        }
    }
    engine::Array* doubles = engine::Array::create();
    engine::Array* floats = engine::Array::create();
    std::string expectedDoubles = "[";
    std::string expectedFloats = "[";
    // The largest double has 309 digits before the point; with sign, point, six decimals and the
    // NUL that makes 318 characters.
    char text[400];
    for (double value : values) {
        std::snprintf(text, sizeof text, "%f", value);
        // The comma depends on the array still being empty, so the text has to be extended before
        // the number is added.
        expectedDoubles += (doubles->empty() ? "" : ",") + std::string(text);
        doubles->addObject(QXNumber::create(value));
        const float narrow = static_cast<float>(value);
        // Doubles beyond the float range turn into infinity when narrowed and are kept out of the
        // float list, whose expected text comes from printf.
        if (std::isfinite(narrow)) {
            std::snprintf(text, sizeof text, "%f", static_cast<double>(narrow));
            expectedFloats += (floats->empty() ? "" : ",") + std::string(text);
            floats->addObject(QXNumber::create(narrow));
        }
    }
    EXPECT_TRUE(write(doubles) == expectedDoubles + "]"); // one compare: the texts are long
    EXPECT_TRUE(write(floats) == expectedFloats + "]");
    // Where they differ, the first value that differs.
    for (std::size_t i = 0; i < doubles->count() && i < 200000; ++i) {
        engine::Object* one = doubles->objectAtIndex(i);
        std::snprintf(text, sizeof text, "%f", engine::cast<QXNumber>(one)->doubleValue());
        const std::string got = write(arrayOf({one}));
        if (got != "[" + std::string(text) + "]") {
            ADD_FAILURE() << "value " << i << ": " << got << " instead of " << text;
            break;
        }
    }
}

// The number texts read back: a real's text reads as its value to six decimals and, read as
// a double or as a float that holds it exactly, writes the same text again (a text whose
// float is not below its double reads as that float); integers of every size come back whole.
TEST(QXJsonWriter, NumberTextsReadBackAsTheirValues) {
    std::vector<double> reals = {0.0,         -0.0,           0.5,  -2.25, 1.0 / 3,
                                 0.1 + 0.2,   123456.0000005, 1e-7, -4e-7, 8999999999.9999995,
                                 9.0e9 + 0.5, 1e15 + 0.3,     1e20, 1e300};
    std::mt19937_64 random(4242);
    std::uniform_real_distribution<double> exponent(-8.0, 16.0);
    for (int i = 0; i < 5000; ++i) {
        reals.push_back(std::pow(10.0, exponent(random)) * (i % 3 ? 1 : -1));
    }
    const long long integers[] = {
        0, -1, 2147483647, -2147483647 - 1, 5000000000LL, 9223372036854775807LL, -9223372036854775807LL - 1};
    engine::Array* numbers = engine::Array::create();
    for (double value : reals) {
        numbers->addObject(QXNumber::create(value));
        // Values within the float range are added a second time as floats. 1e300 isn't, since it
        // has no finite float.
        if (std::fabs(value) <= std::numeric_limits<float>::max()) {
            numbers->addObject(QXNumber::create(static_cast<float>(value)));
        }
    }
    for (long long value : integers) {
        numbers->addObject(QXNumber::create(value));
        // Small integers go in both as long long and as int, because the two must give the same
        // text.
        if (value >= -2147483647 - 1 && value <= 2147483647) {
            numbers->addObject(QXNumber::create(static_cast<int>(value)));
        }
    }
    const std::string text = write(numbers);
    auto* read = engine::cast<engine::Array>(QXJsonParser::create()->objectWithString(text.c_str()));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->count(), numbers->count());
    int rewritten = 0;
    // Walks through the text beside the two arrays: it starts behind the opening bracket, and each
    // element ends at a comma or, for the last one, at the closing bracket. This works because no
    // number text contains either character.
    std::size_t start = 1;
    for (std::size_t i = 0; i < numbers->count(); ++i) {
        const std::size_t end = text.find_first_of(",]", start);
        const std::string element = text.substr(start, end - start);
        start = end + 1;
        const QXNumber* written = engine::cast<QXNumber>(numbers->objectAtIndex(i));
        QXNumber* back = engine::cast<QXNumber>(read->objectAtIndex(i));
        ASSERT_NE(back, nullptr) << element;
        // Integers must come back whole. The type may narrow, as a long long 0 is read back as an
        // Int, so the value and the new text are compared but not the type.
        if (written->valueType() == kQXNumberValueTypeInt ||
            written->valueType() == kQXNumberValueTypeInt64) {
            ASSERT_EQ(back->int64Value(), written->int64Value()) << element;
            ASSERT_EQ(write(arrayOf({back})), "[" + element + "]");
            continue;
        }
        const double exact = written->doubleValue();
        // The reader has to give exactly the double that strtod makes of the same text, with no
        // tolerance.
        ASSERT_EQ(back->doubleValue(), std::strtod(element.c_str(), nullptr)) << element;
        // Within half a millionth of the value written, its sign kept (zero included).
        ASSERT_LE(std::fabs(back->doubleValue() - exact), 5e-7 + std::fabs(exact) * 0x1p-52) << element;
        // The sign bit is compared because -4e-7 is written as -0.000000, and the negative zero
        // read from it isn't less than zero.
        ASSERT_EQ(element[0] == '-', std::signbit(exact)) << element;
        // A float that isn't exactly the value of the text may write other digits: the float for
        // 123456.1 is 123456.1015625, which no longer gives 123456.100000. Such numbers are left
        // out of the repeated write.
        if (back->valueType() == kQXNumberValueTypeDouble ||
            static_cast<double>(back->floatValue()) == back->doubleValue()) {
            ++rewritten;
            ASSERT_EQ(write(arrayOf({back})), "[" + element + "]");
        }
    }
    // Guards the test itself: if the condition above let few numbers through, the repeated write
    // would pass while checking almost nothing.
    EXPECT_GT(rewritten, static_cast<int>(numbers->count() / 2));
}

// A text that starts at the last length written grows past it, and a long text is followed
// by short ones that are whole.
TEST(QXJsonWriter, LongAndShortTextsFollowOneAnother) {
    engine::Array* big = engine::Array::create();
    std::string expected = "[";
    for (int i = 0; i < 300000; ++i) {
        // Quarters are exact in a double and in six decimals, so the expected text involves no
        // rounding.
        big->addObject(QXNumber::create(i * 0.25));
        char text[64];
        std::snprintf(text, sizeof text, "%s%f", i ? "," : "", i * 0.25);
        expected += text;
    }
    expected += "]";
    EXPECT_EQ(write(arrayOf({QXNumber::create(1)})), "[1]");
    EXPECT_TRUE(write(big) == expected);
    EXPECT_EQ(write(arrayOf({QXNumber::create(2)})), "[2]");
    big->addObject(engine::String::create(std::string(5000000, 'x')));
    // The new element adds a comma, two quotes and 5000000 letters.
    EXPECT_EQ(write(big).size(), expected.size() + 5000003);
    EXPECT_EQ(write(arrayOf({})), "[]");
}

TEST(QXJsonWriter, FailuresTraceThePathAndEndWithError4) {
    const std::pair<int, std::string> notValid{4, "Not valid type for JSON"};
    const std::pair<int, std::string> notSupported{1, "JSON serialisation not supported"};

    engine::Dictionary* holdsInteger = engine::Dictionary::create();
    holdsInteger->setObject(QXNumber::create(1), "fine");
    // An engine::Integer is not a QXNumber, and the writer has no JSON form for it. The valid
    // member before it shows that the failure comes from this value and not from the dictionary.
    holdsInteger->setObject(engine::Integer::create(3), "count");

    engine::Dictionary* intKeys = engine::Dictionary::create();
    // A dictionary can also have integer keys, which JSON does not allow, so it is refused for its
    // keys although the value is fine.
    intKeys->setObject(QXNumber::create(1), 1);

    engine::Dictionary* outer = engine::Dictionary::create();
    outer->setObject(arrayOf({QXNumber::create(1), holdsInteger}), "list");

    engine::Dictionary* intKeysInside = engine::Dictionary::create();
    intKeysInside->setObject(intKeys, "table");

    struct Case {
        const char* what;
        const engine::Object* object;
        Trace trace;
    };
    // A dictionary adds an error that names the key on the way out, but an array adds nothing: in
    // the third case the path goes from "count" straight to "list". Code 4 then closes the trace
    // for the whole text. A string, a number or null at the top gives just this code, as a text
    // must start with an array or a dictionary.
    const Case cases[] = {
        {"engine integer in a dictionary",
         holdsInteger,
         {notSupported, {1, "Unsupported value for key count in object"}, notValid}},
        {"engine integer in an array", arrayOf({engine::Integer::create(3)}), {notSupported, notValid}},
        {"dictionary in an array in a dictionary",
         outer,
         {notSupported,
          {1, "Unsupported value for key count in object"},
          {1, "Unsupported value for key list in object"},
          notValid}},
        {"integer keys", intKeys, {{1, "JSON object key must be string"}, notValid}},
        {"integer keys inside",
         intKeysInside,
         {{1, "JSON object key must be string"}, {1, "Unsupported value for key table in object"}, notValid}},
        {"string at the top", engine::String::create("x"), {notValid}},
        {"number at the top", QXNumber::create(1), {notValid}},
        {"null", nullptr, {notValid}},
    };
    QXJsonWriter* writer = QXJsonWriter::create();
    for (const Case& c : cases) {
        EXPECT_EQ(writer->stringWithObject(c.object), nullptr) << c.what;
        EXPECT_EQ(traceOf(writer), c.trace) << c.what;
    }
    EXPECT_NE(writer->stringWithObject(engine::Array::create()), nullptr);
    // A successful write leaves no trace, even right after the failures above on the same writer.
    EXPECT_EQ(writer->errorTrace(), nullptr);
}

TEST(QXJsonWriter, DepthIsLimitedTo512) {
    QXJsonWriter* writer = QXJsonWriter::create();
    EXPECT_NE(writer->stringWithObject(nestedArrays(512)), nullptr);
    EXPECT_EQ(writer->stringWithObject(nestedArrays(513)), nullptr);
    EXPECT_EQ(traceOf(writer), (Trace{{7, "Nested too deep"}, {4, "Not valid type for JSON"}}));

    engine::Dictionary* root = engine::Dictionary::create();
    engine::Dictionary* inner = root;
    // Starting at 1 makes 512 dictionaries below the root, 513 levels in all, which is one more
    // than allowed.
    for (int i = 1; i < 513; ++i) {
        engine::Dictionary* next = engine::Dictionary::create();
        inner->setObject(next, "k");
        inner = next;
    }
    EXPECT_EQ(writer->stringWithObject(root), nullptr);
    Trace trace = traceOf(writer);
    // Code 7 for the level that was refused, 512 errors that name the key k of the dictionaries
    // around it, and the closing code 4: 514. The nested arrays above gave just two, since arrays
    // add none.
    ASSERT_EQ(trace.size(), 514u);
    EXPECT_EQ(trace.front().first, 7);
    EXPECT_EQ(trace[1], (std::pair<int, std::string>{1, "Unsupported value for key k in object"}));
    EXPECT_EQ(trace.back().first, 4);
}

TEST(QXJsonWriter, NoLimitStillStopsAtTheCeilingAndAtACycle) {
    QXJsonWriter* writer = QXJsonWriter::create();
    // Zero lifts the adjustable limit, and the built-in ceiling then takes over.
    writer->setMaxDepth(0);
    const int ceiling = static_cast<int>(QXJsonBase::kDepthCeiling);
    engine::String* text = writer->stringWithObject(nestedArrays(ceiling));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), std::string(ceiling, '[') + std::string(ceiling, ']'));
    EXPECT_EQ(writer->stringWithObject(nestedArrays(ceiling + 1)), nullptr);
    EXPECT_EQ(traceOf(writer), (Trace{{7, "Nested too deep"}, {4, "Not valid type for JSON"}}));

    // A container shared twice is fine; one that holds itself would never end.
    engine::Array* shared = arrayOf({QXNumber::create(1)});
    // Sharing is no error, because what counts is the depth of the current path and not whether an
    // object was written before.
    EXPECT_EQ(write(arrayOf({shared, shared})), "[[1],[1]]");
    engine::Array* cycle = engine::Array::create();
    engine::Array* inner = engine::Array::create();
    cycle->addObject(inner);
    inner->addObject(cycle);
    // A cycle is stopped by depth alone: the writer goes round until it reaches the limit, or the
    // ceiling when the limit is 0, and reports the same code 7 as for any deep nesting.
    for (unsigned int limit : {0u, 512u}) {
        writer->setMaxDepth(limit);
        EXPECT_EQ(writer->stringWithObject(cycle), nullptr);
        EXPECT_EQ(traceOf(writer), (Trace{{7, "Nested too deep"}, {4, "Not valid type for JSON"}}));
    }
    inner->removeAllObjects(); // break the cycle so that both are freed
}

TEST(QXJsonWriter, HumanReadableIndentsTwoSpacesPerLevel) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    dictionary->setObject(QXNumber::create(1), "a");
    dictionary->setObject(
        arrayOf({QXNumber::create(2), engine::Dictionary::create(), engine::Array::create()}), "b");
    // Members and elements get a line each, and the colon has a space on both sides. Empty
    // containers stay closed on one line at any level, and there is no line break at the end.
    EXPECT_EQ(write(dictionary, true), "{\n  \"a\" : 1,\n  \"b\" : [\n    2,\n    {},\n    []\n  ]\n}");
    EXPECT_EQ(write(engine::Dictionary::create(), true), "{}");
    QXJsonWriter* writer = QXJsonWriter::create();
    EXPECT_FALSE(writer->humanReadable());
}

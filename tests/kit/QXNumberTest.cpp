/*
 * Checks that a number reads the same through each of its getters, whichever kind of value or text
 * it was made from, and that an error hands back the code, domain and texts it was given. The
 * number tests compare the stored type and the five conversions, because a conversion may
 * truncate, wrap or saturate depending on the source kind.
 */
#include "kit/QXError.h"
#include "kit/QXNull.h"
#include "kit/QXNumber.h"

#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace qorvex;

namespace {

// The label is streamed into each expectation, since a failure reported from this shared helper
// would otherwise not tell which number was being checked.
void expectAll(const QXNumber* number, QXNumberValueType type, bool b, int i, float f, double d, long long l,
               const char* what) {
    EXPECT_EQ(number->valueType(), type) << what;
    EXPECT_EQ(number->boolValue(), b) << what;
    EXPECT_EQ(number->intValue(), i) << what;
    EXPECT_FLOAT_EQ(number->floatValue(), f) << what;
    EXPECT_DOUBLE_EQ(number->doubleValue(), d) << what;
    EXPECT_EQ(number->int64Value(), l) << what;
}

} // namespace

TEST(QXNumber, MadeFromValues) {
    expectAll(QXNumber::create(), kQXNumberValueTypeInt, false, 0, 0, 0, 0, "create()");
    expectAll(QXNumber::create(true), kQXNumberValueTypeBool, true, 1, 1, 1, 1, "true");
    // The double is the widened float, not 2.9 itself, and EXPECT_DOUBLE_EQ is strict enough to
    // tell the two apart.
    expectAll(QXNumber::create(2.9f), kQXNumberValueTypeFloat, true, 2, 2.9f, static_cast<double>(2.9f), 2, "2.9f");
    expectAll(QXNumber::create(-2.9), kQXNumberValueTypeDouble, true, -2, -2.9f, -2.9, -2, "-2.9");
    // An int64 read as int keeps its low 32 bits: 5000000000 - 4294967296 = 705032704.
    expectAll(QXNumber::create(5000000000LL), kQXNumberValueTypeInt64, true, 705032704, 5e9f, 5e9, 5000000000LL,
              "5000000000");
    // A double outside the target range saturates instead of wrapping: INT_MAX, float infinity and
    // LLONG_MAX.
    expectAll(QXNumber::create(1e300), kQXNumberValueTypeDouble, true, INT_MAX, HUGE_VALF, 1e300, LLONG_MAX, "1e300");
}

TEST(QXNumber, MadeFromTexts) {
    struct Case {
        const char* text;
        QXNumberValueType type;
        bool b;
        int i;
        double d;
        long long l;
    };
    // The type follows the text and its precision. "1.5" is exact in float and stays a float,
    // while "0.7" is not and becomes a double. "1e3" has no decimal point and is a double, yet
    // "1.5e3" is a float. One past INT_MAX moves to int64, whose int reading wraps, so 3000000000
    // gives -1294967296. Text that is no number gives the int 0.
    const Case cases[] = {
        {"12", kQXNumberValueTypeInt, true, 12, 12, 12},
        {"-0", kQXNumberValueTypeInt, false, 0, 0, 0},
        {"12.0", kQXNumberValueTypeFloat, true, 12, 12, 12},
        {"1.5", kQXNumberValueTypeFloat, true, 1, 1.5, 1},
        {"0.7", kQXNumberValueTypeDouble, true, 0, 0.7, 0},
        {"1E5", kQXNumberValueTypeDouble, true, 100000, 1e5, 100000},
        {"1e3", kQXNumberValueTypeDouble, true, 1000, 1e3, 1000},
        {"1.5e3", kQXNumberValueTypeFloat, true, 1500, 1500, 1500},
        {"2147483647", kQXNumberValueTypeInt, true, 2147483647, 2147483647.0, 2147483647},
        {"2147483648", kQXNumberValueTypeInt64, true, INT_MIN, 2147483648.0, 2147483648LL},
        {"3000000000", kQXNumberValueTypeInt64, true, -1294967296, 3e9, 3000000000LL},
        {"9223372036854775807", kQXNumberValueTypeInt64, true, -1, 9223372036854775807.0, LLONG_MAX},
        {"true", kQXNumberValueTypeBool, true, 1, 1, 1},
        {"false", kQXNumberValueTypeBool, false, 0, 0, 0},
        {"abc", kQXNumberValueTypeInt, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        QXNumber* number = QXNumber::create(engine::String::create(c.text));
        EXPECT_EQ(number->valueType(), c.type) << c.text;
        EXPECT_EQ(number->boolValue(), c.b) << c.text;
        EXPECT_EQ(number->intValue(), c.i) << c.text;
        EXPECT_DOUBLE_EQ(number->doubleValue(), c.d) << c.text;
        EXPECT_EQ(number->int64Value(), c.l) << c.text;
    }
    // The cast picks the text overload; a null text gets the same type as "abc".
    EXPECT_EQ(QXNumber::create(static_cast<const engine::String*>(nullptr))->valueType(), kQXNumberValueTypeInt);
    // The "%f" text of a double beyond the float range stays a double, so it survives a rewrite.
    QXNumber* huge = QXNumber::create(engine::String::createWithFormat("%f", 1e308));
    EXPECT_EQ(huge->valueType(), kQXNumberValueTypeDouble);
    EXPECT_DOUBLE_EQ(huge->doubleValue(), 1e308);
}

TEST(QXNumber, SetValueReplacesEveryRepresentation) {
    QXNumber* number = QXNumber::create(engine::String::create("5.5"));
    // The number starts as the float 5.5, so a getter still answering 5 or 5.5 would show a
    // representation left behind.
    number->setValue(7);
    expectAll(number, kQXNumberValueTypeInt, true, 7, 7, 7, 7, "setValue(7)");
    // setValue returns the number itself, so calls can be chained.
    EXPECT_EQ(number->setValue(false), number);
    expectAll(number, kQXNumberValueTypeBool, false, 0, 0, 0, 0, "setValue(false)");
}

TEST(QXError, FieldsAndTexts) {
    // The handle takes its own reference besides the one from new, so the release has to come
    // after it.
    engine::Ref<QXError> plain(new QXError());
    plain->release(); // the handle keeps the only reference
    EXPECT_EQ(plain->code(), 0);
    EXPECT_STREQ(plain->domain(), "QXErrorDomainDefault");
    EXPECT_EQ(plain->localizedDescription(), nullptr);

    engine::Dictionary* info = engine::Dictionary::create();
    info->setObject(engine::String::create("broken"), QXLocalizedDescriptionKey);
    info->setObject(engine::String::create("why"), QXLocalizedFailureReasonErrorKey);
    QXError* error = QXError::create(QXJsonErrorDomain, 10, info);
    EXPECT_EQ(error->code(), 10);
    EXPECT_STREQ(error->domain(), "QXJsonErrorDomain");
    EXPECT_STREQ(error->localizedDescription(), "broken");
    EXPECT_STREQ(error->localizedFailureReason(), "why");
    EXPECT_TRUE(QXNull::create()->isKindOf<QXNull>());
    // Each create() gives a new object, so a null value has to be recognised by its class and not
    // by its address.
    EXPECT_NE(QXNull::create(), QXNull::create());
}

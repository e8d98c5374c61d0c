/*
 * Checks how values kept per resolution decide what to give back. A test picks a resolution on the
 * shared helper, creates values, sets them for fit types, which are taken as they are, or for
 * physical types, which are divided by that type's scale, and then reads them. The helper outlives
 * each test, so every test makes its own choice before it creates values. LogCapture collects the
 * warnings that getters log when nothing suitable was set.
 */
#include "kit/QXResNumber.h"
#include "kit/QXResPoint.h"
#include "kit/QXResRect.h"
#include "kit/QXResSize.h"
#include "kit/QXResString.h"
#include "kit/QXResolutionHelper.h"

#include "engine/base/String.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace qorvex;
using engine::Point;
using testsupport::LogCapture;

namespace {

// Passes the type straight to the helper, so neither the frame size nor the list of supported
// resolutions plays a part in the choice.
void choose(QXResolutionType type) {
    QXResolutionHelper::sharedResolutionHelper()->fitResolution(type);
}

const char* kPointWarning = "WARNING: QXResPoint can't find point for this resolution!";

TEST(QXResValues, ExactWinsOverFriendInAnyOrder) {
    choose(kQXResolution_480x854);
    LogCapture log;
    QXResPoint* point = QXResPoint::create();
    // 480x800 is a friend of the chosen 480x854, so its value serves until an exact one arrives.
    point->setPoint(Point(10, 10), kQXFitResolution_480x800);
    EXPECT_EQ(point->getPoint(), Point(10, 10));
    point->setPoint(Point(20, 20), kQXFitResolution_480x854);
    EXPECT_EQ(point->getPoint(), Point(20, 20));
    // A friend set after the exact value must not displace it; the next block checks the same with
    // the exact value set first.
    point->setPoint(Point(30, 30), kQXFitResolution_480x800);
    EXPECT_EQ(point->getPoint(), Point(20, 20));

    QXResPoint* exactFirst = QXResPoint::create();
    exactFirst->setPoint(Point(20, 20), kQXFitResolution_480x854);
    exactFirst->setPoint(Point(10, 10), kQXFitResolution_480x800);
    EXPECT_EQ(exactFirst->getPoint(), Point(20, 20));

    // A later friend replaces an earlier one; a later exact value too.
    QXResPoint* friends = QXResPoint::create();
    // 768x1280 is a physical type that fits 480x800, so this counts as a friend value too, held as
    // 1 / 1.6 = 0.625 until the next call replaces it.
    friends->setPoint(Point(1, 1), kQXResolution_768x1280);
    friends->setPoint(Point(2, 2), kQXFitResolution_480x800);
    EXPECT_EQ(friends->getPoint(), Point(2, 2));
    // The physical 480x854 has scale 1 and fits the chosen type exactly, so these two calls
    // replace the exact value without changing the numbers.
    friends->setPoint(Point(3, 3), kQXResolution_480x854);
    friends->setPoint(Point(4, 4), kQXResolution_480x854);
    EXPECT_EQ(friends->getPoint(), Point(4, 4));
    // Reading a friend's value is a normal result and logs nothing.
    EXPECT_TRUE(log.lines().empty());
}

TEST(QXResValues, OtherFamiliesAreIgnoredAndWarn) {
    choose(kQXResolution_768x1024);
    LogCapture log;
    QXResPoint* point = QXResPoint::create();
    // 768x1024 has no friends, and these three belong to the 320 and 480 wide families, so none of
    // them is kept.
    point->setPoint(Point(5, 5), kQXFitResolution_320x480);
    point->setPoint(Point(5, 5), kQXFitResolution_320x568);
    point->setPoint(Point(5, 5), kQXResolution_768x1366);
    EXPECT_EQ(point->getPoint(), Point(0, 0));
    // The whole list is compared: the ignored setters log nothing, and the one getter call logs
    // one line.
    EXPECT_EQ(log.lines(), std::vector<std::string>{kPointWarning});

    choose(kQXResolution_320x568);
    QXResPoint* small = QXResPoint::create();
    // 640x960 fits 320x480, a friend of the chosen 320x568, and has scale 2, so 7 becomes 3.5. The
    // 768x1024 value set next must not replace it.
    small->setPoint(Point(7, 7), kQXResolution_640x960);
    small->setPoint(Point(9, 9), kQXFitResolution_768x1024);
    EXPECT_EQ(small->getPoint(), Point(3.5f, 3.5f));
}

TEST(QXResValues, PhysicalResolutionsDivideByTheirScale) {
    choose(kQXResolution_480x800);
    QXResPoint* point = QXResPoint::create();
    // 768x1280 has scale 1.6: 160 / 1.6 = 100 and 320 / 1.6 = 200.
    point->setPoint(Point(160, 320), kQXResolution_768x1280);
    EXPECT_EQ(point->getPoint(), Point(100, 200));

    choose(kQXResolution_480x854);
    QXResSize* size = QXResSize::create();
    // 1366 / 1.6 = 853.75 is kept as a fraction and is not rounded to the design height of 854.
    size->setSize(engine::Size(1366, 768), kQXResolution_768x1366);
    EXPECT_EQ(size->getSize(), engine::Size(853.75f, 480));

    QXResRect* rect = QXResRect::create();
    // The origin is divided as well as the size: 16 and 32 become 10 and 20.
    rect->setRect(engine::Rect(16, 32, 160, 80), kQXResolution_768x1366);
    EXPECT_EQ(rect->getRect(), engine::Rect(10, 20, 100, 50));

    QXResNumber* number = QXResNumber::create();
    // An int is divided without losing its fraction, 3 / 1.6 = 1.875, and is truncated only when
    // read as an int.
    number->setNumber(3, kQXResolution_768x1366);
    EXPECT_EQ(number->floatValue(), 1.875f);
    EXPECT_EQ(number->intValue(), 1);

    QXResNumber* realNumber = QXResNumber::create();
    // The scale of 720x1280 is 1.5, which float holds exactly, so the double quotient is 2.0
    // without a rounding error.
    realNumber->setNumber(3.0, kQXResolution_720x1280);
    EXPECT_DOUBLE_EQ(realNumber->doubleValue(), 2.0);
    QXResNumber* flag = QXResNumber::create();
    // A bool is not scaled; 1 / 1.6 = 0.625 would read back as the int 0.
    flag->setNumber(true, kQXResolution_768x1366);
    EXPECT_TRUE(flag->boolValue());
    EXPECT_EQ(flag->intValue(), 1);

    QXResString* text = QXResString::create();
    // Text has nothing to scale and comes back unchanged.
    text->setString("wide", kQXResolution_768x1366);
    EXPECT_STREQ(text->getString()->getCString(), "wide");
}

TEST(QXResValues, DesignResolutionNumbersKeepTheirKind) {
    choose(kQXResolution_480x854);
    QXResNumber* number = QXResNumber::create();
    // A fit type means design units, so the number is stored undivided. The second call changes
    // the kind from int to float, and the int getter then truncates 2.75 to 2.
    number->setNumber(7, kQXFitResolution_480x854);
    EXPECT_EQ(number->intValue(), 7);
    number->setNumber(2.75f, kQXFitResolution_480x854);
    EXPECT_EQ(number->intValue(), 2);
    EXPECT_EQ(number->floatValue(), 2.75f);
}

TEST(QXResValues, FiveValueForms) {
    // The index is the position of the argument that must be picked. The five arguments stand for
    // the fit types 320x480, 320x568, 480x800, 480x854 and 768x1024, in that order, and a physical
    // type picks through its fit: 720x1280 fits 480x854, hence index 3.
    const struct {
        QXResolutionType chosen;
        int index;
    } cases[] = {{kQXResolution_320x480, 0},  {kQXResolution_640x1136, 1}, {kQXResolution_768x1280, 2},
                 {kQXResolution_720x1280, 3}, {kQXResolution_768x1024, 4}, {kQXResolution_1536x2048, 4}};
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.chosen));
        choose(c.chosen);
        // Arguments count from 1, so index 4 expects 5. The values are design units and are not
        // divided: 1536x2048, with scale 2, still gives 5 and not 2.5.
        const int n = c.index + 1;
        EXPECT_EQ(QXResNumber::create(1, 2, 3, 4, 5)->intValue(), n);
        EXPECT_EQ(QXResNumber::create(1.5f, 2.5f, 3.5f, 4.5f, 5.5f)->floatValue(), n + 0.5f);
        EXPECT_DOUBLE_EQ(QXResNumber::create(1.25, 2.25, 3.25, 4.25, 5.25)->doubleValue(), n + 0.25);
        EXPECT_EQ(QXResNumber::create(false, false, false, false, false)->boolValue(), false);
        // Only the argument at the expected position is true, so picking any other one would give
        // false.
        EXPECT_EQ(QXResNumber::create(c.index == 0, c.index == 1, c.index == 2, c.index == 3, c.index == 4)
                      ->boolValue(),
                  true);
        EXPECT_EQ(
            QXResPoint::create(Point(1, 0), Point(2, 0), Point(3, 0), Point(4, 0), Point(5, 0))->getPoint(),
            Point(static_cast<float>(n), 0));
        EXPECT_EQ(QXResSize::create(engine::Size(1, 1), engine::Size(2, 2), engine::Size(3, 3),
                                    engine::Size(4, 4), engine::Size(5, 5))
                      ->getSize(),
                  engine::Size(static_cast<float>(n), static_cast<float>(n)));
        EXPECT_EQ(QXResRect::create(engine::Rect(1, 0, 0, 0), engine::Rect(2, 0, 0, 0),
                                    engine::Rect(3, 0, 0, 0), engine::Rect(4, 0, 0, 0),
                                    engine::Rect(5, 0, 0, 0))
                      ->getRect()
                      .origin.x,
                  static_cast<float>(n));
        // Each text is the number of its fit type, and substr takes the single character at the
        // index.
        EXPECT_EQ(QXResString::create("0", "1", "4", "5", "9")->getString()->getString(),
                  std::string("01459").substr(static_cast<std::size_t>(c.index), 1));
    }
    // With all five values given, no read may warn.
    EXPECT_TRUE(log.lines().empty());
}

// Every getter of a value that was never given, or was reset, warns with its own text and
// gives the zero value.
TEST(QXResValues, MissingValuesWarnAndGiveZero) {
    // This choice fits 480x854, so the values set below are exact or friend values that would be
    // found if reset left them in place.
    choose(kQXResolution_768x1366);
    struct Case {
        // With reset true the value is filled and then reset; with false a newly created one is
        // read. Both must behave alike.
        std::function<bool(bool reset)> readsZero;
        const char* warning;
    };
    const Case cases[] = {
        {[](bool reset) {
             QXResPoint* value =
                 QXResPoint::create(Point(1, 1), Point(1, 1), Point(1, 1), Point(1, 1), Point(1, 1));
             // A friend value is added to the exact one, so reset has to clear both.
             value->setPoint(Point(2, 2), kQXFitResolution_480x800);
             if (reset) {
                 value->reset();
             } else {
                 value = QXResPoint::create();
             }
             return value->getPoint() == Point();
         },
         kPointWarning},
        {[](bool reset) {
             QXResSize* value = QXResSize::create();
             value->setSize(engine::Size(2, 2), kQXFitResolution_480x854);
             if (reset) {
                 value->reset();
             } else {
                 value = QXResSize::create();
             }
             return value->getSize() == engine::Size();
         },
         "WARNING: QXResSize can't find size for this resolution!"},
        {[](bool reset) {
             QXResRect* value = QXResRect::create();
             value->setRect(engine::Rect(1, 2, 3, 4), kQXFitResolution_480x854);
             if (reset) {
                 value->reset();
             } else {
                 value = QXResRect::create();
             }
             return value->getRect() == engine::Rect();
         },
         "WARNING: QXResRect can't find rect for this resolution!"},
        {[](bool reset) {
             QXResString* value = QXResString::create();
             value->setString("x", kQXFitResolution_480x854);
             if (reset) {
                 value->reset();
             } else {
                 value = QXResString::create();
             }
             // The getter is called once and its result kept, because a second call could log a
             // second warning and the caller expects exactly one. The result must be an empty
             // String, not null.
             engine::String* text = value->getString();
             return text && text->empty();
         },
         "WARNING: QXResString can't find string for this resolution!"},
        {[](bool reset) {
             QXResNumber* value = QXResNumber::create(9, 9, 9, 9, 9);
             if (reset) {
                 value->reset();
             } else {
                 value = QXResNumber::create();
             }
             return value->intValue() == 0;
         },
         "WARNING: QXResNumber can't find int for this resolution!"},
        {[](bool) { return QXResNumber::create()->floatValue() == 0.0f; },
         "WARNING: QXResNumber can't find float for this resolution!"},
        {[](bool) { return QXResNumber::create()->doubleValue() == 0.0; },
         "WARNING: QXResNumber can't find double for this resolution!"},
        {[](bool) { return !QXResNumber::create()->boolValue(); },
         "WARNING: QXResNumber can't find bool for this resolution!"},
    };
    for (const Case& c : cases) {
        // The float, double and bool cases ignore the flag and read a new number in both passes.
        for (bool reset : {false, true}) {
            SCOPED_TRACE(std::string(c.warning) + (reset ? " (after reset)" : ""));
            // A new capture in each pass keeps an earlier warning out of the comparison.
            LogCapture log;
            EXPECT_TRUE(c.readsZero(reset));
            EXPECT_EQ(log.lines(), std::vector<std::string>{c.warning});
        }
    }
}

TEST(QXResValues, StringsAreCopiedAndReplaced) {
    choose(kQXResolution_480x800);
    QXResString* text = QXResString::create();
    std::string source = "first";
    text->setString(source.c_str(), kQXFitResolution_480x854);
    // Changing the source afterwards shows that the value keeps its own characters and not the
    // caller's pointer.
    source = "changed";
    EXPECT_STREQ(text->getString()->getCString(), "first");
    text->setString("second", kQXFitResolution_480x854);
    EXPECT_STREQ(text->getString()->getCString(), "second");
    // A null text given for the exact type reads back as an empty String; it does not fall back to
    // the friend's "second".
    text->setString(nullptr, kQXFitResolution_480x800);
    EXPECT_TRUE(text->getString()->empty());
}

} // namespace

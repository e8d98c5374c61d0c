/*
 * Checks the table of resolution types and how the shared helper picks one for a frame. The GL
 * view's frame decides the orientation. The helper compares that frame with the supported list and
 * settles on a type, from which follow the fit type, the scale, the design size and the folder.
 * Helper and view are shared by the whole process, so the fixture puts frame and list back around
 * each test. Types are written as plain ints to match the table and to reach values outside the
 * enum.
 */
#include "kit/QXResolutionHelper.h"
#include "kit/QXResolution.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/runtime/GLView.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace qorvex;

namespace {

// Makes values outside the enum possible too, such as 42 or -1, which the tests pass on purpose.
QXResolutionType type(int value) {
    return static_cast<QXResolutionType>(value);
}

engine::Array* listOf(std::initializer_list<int> types) {
    engine::Array* list = engine::Array::create();
    for (int value : types) {
        list->addObject(QXResolution::create(type(value)));
    }
    return list;
}

// Starts and leaves each test with a 480x800 frame and the types 4, 5, 7 and 8 supported. Folder
// overrides are not restored here, so a test that sets one has to undo it.
class QXResolutionHelperTest : public testing::Test {
protected:
    void SetUp() override {
        helper = QXResolutionHelper::sharedResolutionHelper();
        // The frame comes first because setting the list fits the current frame at once; in the
        // other order the fit would use the frame of an earlier test.
        setFrame(480, 800);
        helper->setSupportResolutions(listOf({4, 5, 7, 8}));
    }
    void TearDown() override {
        setFrame(480, 800);
        helper->setSupportResolutions(listOf({4, 5, 7, 8}));
    }
    // Changes only the view; the helper keeps its choice until something makes it fit again.
    static void setFrame(float width, float height) { engine::GLView::shared().setFrameSize(width, height); }
    // Sets the GL view's frame (which decides the orientation) and fits it.
    void fitFrame(float width, float height) {
        // Setting the frame first also turns the sizes, so the design size matches the orientation
        // of the frame being fitted.
        setFrame(width, height);
        helper->fitResolution(QXResolutionHelper::getFrameSize());
    }

    // The shared instance, not owned by the fixture.
    QXResolutionHelper* helper = nullptr;
};

TEST_F(QXResolutionHelperTest, TableOfTypes) {
    struct Row {
        int type;
        float width, height;
        int fit;
        float scale;
        const char* folder;
    };
    // The sizes are the portrait ones, which relies on the 480x800 frame from SetUp. The scale is
    // the type's width over its fit's width: 720 / 480 = 1.5 and 768 / 480 = 1.6.
    const Row rows[] = {
        {0, 320, 480, 0, 1.0f, "320x480"},
        {1, 320, 568, 1, 1.0f, "320x568"},
        {2, 640, 960, 0, 2.0f, "640x960"},
        {3, 640, 1136, 1, 2.0f, "640x1136"},
        {4, 480, 800, 4, 1.0f, "480x800"},
        {5, 480, 854, 5, 1.0f, "480x854"},
        {6, 720, 1280, 5, 1.5f, "720x1280"},
        {7, 768, 1280, 4, 1.6f, "768x1280"},
        {8, 768, 1366, 5, 1.6f, "768x1366"},
        {9, 768, 1024, 9, 1.0f, "768x1024"},
        {10, 1536, 2048, 9, 2.0f, "1536x2048"},
        // Outside the table: the size and folder of 480x800, fit 0, scale 1.
        {11, 480, 800, 0, 1.0f, "480x800"},
        {-1, 480, 800, 0, 1.0f, "480x800"},
        {42, 480, 800, 0, 1.0f, "480x800"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("type " + std::to_string(row.type));
        EXPECT_EQ(QXResolution::getSizeFromType(type(row.type)), engine::Size(row.width, row.height));
        EXPECT_EQ(QXResolution::create(type(row.type))->getResolutionSize(),
                  engine::Size(row.width, row.height));
        EXPECT_EQ(QXResolutionHelper::getFitResolutionType(type(row.type)), row.fit);
        EXPECT_EQ(QXResolutionHelper::getFitContentScale(type(row.type)), row.scale);
        EXPECT_STREQ(QXResolution::getDefaultSearchPath(type(row.type))->getCString(), row.folder);
    }
}

TEST_F(QXResolutionHelperTest, SizesSwapInLandscape) {
    // Landscape turns every size, including the 480x800 used for a type outside the table.
    setFrame(854, 480);
    EXPECT_TRUE(QXResolutionHelper::isLandscapeOrientation());
    EXPECT_EQ(QXResolution::getSizeFromType(kQXResolution_768x1366), engine::Size(1366, 768));
    EXPECT_EQ(QXResolution::getSizeFromType(type(42)), engine::Size(800, 480));
    // Landscape needs a width greater than the height, so a square frame counts as portrait.
    setFrame(480, 480);
    EXPECT_FALSE(QXResolutionHelper::isLandscapeOrientation());
    EXPECT_EQ(QXResolution::getSizeFromType(kQXResolution_768x1366), engine::Size(768, 1366));
}

TEST_F(QXResolutionHelperTest, BestFitOfFrames) {
    // The type names the art and its folder, the fit gives the design size. A 1080x1920 frame
    // takes type 8 and folder 768x1366, but is laid out as 480x854.
    struct Case {
        float frameWidth, frameHeight;
        int type;
        int fit;
        float scale;
        float designWidth, designHeight;
        const char* folder;
    };
    // The nearest aspect ratio wins first, and near-equal ratios count as ties. For 540x960
    // (0.5625), type 8 (0.5622) is slightly nearer than type 5 (0.5621), yet 5 wins because 480 is
    // closer to 540 than 768 is. For 600x1200 the widths of 5 and 8 are off by 120 and 168, the
    // heights by 346 and 166, and 8 wins.
    const Case cases[] = {
        // Exact matches, in either orientation.
        {480, 854, 5, 5, 1.0f, 480, 854, "480x854"},
        {854, 480, 5, 5, 1.0f, 854, 480, "480x854"},
        {800, 480, 4, 4, 1.0f, 800, 480, "480x800"},
        {1280, 768, 7, 4, 1.6f, 800, 480, "768x1280"},
        {1366, 768, 8, 5, 1.6f, 854, 480, "768x1366"},
        // Aspect ties of 5 and 8, then the closer width (or height).
        {1080, 1920, 8, 5, 1.6f, 480, 854, "768x1366"},
        {720, 1280, 8, 5, 1.6f, 480, 854, "768x1366"},
        {1920, 1080, 8, 5, 1.6f, 854, 480, "768x1366"},
        {2560, 1440, 8, 5, 1.6f, 854, 480, "768x1366"},
        {1280, 720, 8, 5, 1.6f, 854, 480, "768x1366"},
        {540, 960, 5, 5, 1.0f, 480, 854, "480x854"},
        // Aspect ties of 4 and 7.
        {768, 1024, 7, 4, 1.6f, 480, 800, "768x1280"},
        {800, 1280, 7, 4, 1.6f, 480, 800, "768x1280"},
        {1024, 768, 7, 4, 1.6f, 800, 480, "768x1280"},
        {1280, 800, 7, 4, 1.6f, 800, 480, "768x1280"},
        {320, 480, 4, 4, 1.0f, 480, 800, "480x800"},
        // The width is farther, the height closer: the height decides.
        {600, 1200, 8, 5, 1.6f, 480, 854, "768x1366"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.frameWidth)) + "x" +
                     std::to_string(static_cast<int>(c.frameHeight)));
        // Type 0 is not among the expected results, so a fit that did nothing cannot pass on the
        // choice left by the previous case.
        helper->fitResolution(kQXResolution_320x480);
        fitFrame(c.frameWidth, c.frameHeight);
        EXPECT_EQ(helper->getResolutionType(), c.type);
        EXPECT_EQ(helper->getFitResolutionType(), c.fit);
        EXPECT_EQ(helper->getFitContentScale(), c.scale);
        EXPECT_EQ(helper->getDesignResolution(), engine::Size(c.designWidth, c.designHeight));
        EXPECT_STREQ(helper->getSearchPatch()->getCString(), c.folder);
    }
}

TEST_F(QXResolutionHelperTest, ReplacedListFitsAgain) {
    setFrame(1080, 1920);
    // No fitResolution call follows: replacing the list fits the current frame by itself. Types 4
    // and 7 have the same ratio, and 768 is closer to 1080 than 480 is.
    helper->setSupportResolutions(listOf({4, 7}));
    EXPECT_EQ(helper->getResolutionType(), kQXResolution_768x1280);
    helper->setSupportResolutions(listOf({4, 5, 7, 8}));
    EXPECT_EQ(helper->getResolutionType(), kQXResolution_768x1366);

    // Entries that are not resolutions are skipped.
    engine::Array* mixed = listOf({5});
    // If the text or the integer 8 were read as a resolution, type 8 would win for this frame; the
    // result is 5 because only the real entry counts.
    mixed->insertObject(engine::String::create("768x1366"), 0);
    mixed->addObject(engine::Integer::create(8));
    helper->setSupportResolutions(mixed);
    EXPECT_EQ(helper->getResolutionType(), kQXResolution_480x854);
    EXPECT_TRUE(helper->isSupportResolutionType(kQXResolution_480x854));
    EXPECT_FALSE(helper->isSupportResolutionType(kQXResolution_768x1366));
    // A newly created resolution is accepted, so the test is by type and not by object.
    EXPECT_TRUE(helper->isSupportResolution(QXResolution::create(kQXResolution_480x854)));
    EXPECT_FALSE(helper->isSupportResolution(nullptr));
}

TEST_F(QXResolutionHelperTest, NothingToFitKeepsTheChoice) {
    fitFrame(1080, 1920);
    ASSERT_EQ(helper->getResolutionType(), kQXResolution_768x1366);

    // A null list is ignored and the four entries stay.
    helper->setSupportResolutions(nullptr);
    EXPECT_EQ(helper->getSupportResolutions()->count(), 4u);
    // An empty list is taken, so nothing is supported any more, but the earlier choice stays
    // because there is nothing to fit.
    helper->setSupportResolutions(engine::Array::create());
    EXPECT_EQ(helper->getResolutionType(), kQXResolution_768x1366);
    EXPECT_FALSE(helper->isSupportResolutionType(kQXResolution_768x1366));

    // Putting the list back fits 1080x1920 again and gives type 8. The empty size and the two
    // types outside the table must then leave type, fit and scale alone.
    helper->setSupportResolutions(listOf({4, 5, 7, 8}));
    helper->fitResolution(engine::Size(0, 0));
    helper->fitResolution(type(12));
    helper->fitResolution(type(-1));
    EXPECT_EQ(helper->getResolutionType(), kQXResolution_768x1366);
    EXPECT_EQ(helper->getFitResolutionType(), kQXFitResolution_480x854);
    EXPECT_EQ(helper->getFitContentScale(), 1.6f);
}

TEST_F(QXResolutionHelperTest, FriendsByChosenFit) {
    struct Case {
        int chosenType;
        // Types 0 and 1 are friends, and so are 4 and 5, each counting as its own friend. Type 9
        // has none and is not even its own friend, so an exact match has to be tested separately.
        bool friends[5]; // of the fit types 0, 1, 4, 5, 9
    };
    const Case cases[] = {
        {0, {true, true, false, false, false}},   {1, {true, true, false, false, false}},
        {4, {false, false, true, true, false}},   {8, {false, false, true, true, false}},
        {9, {false, false, false, false, false}},
    };
    const QXFitResolutionType fits[] = {kQXFitResolution_320x480, kQXFitResolution_320x568,
                                        kQXFitResolution_480x800, kQXFitResolution_480x854,
                                        kQXFitResolution_768x1024};
    for (const Case& c : cases) {
        // Friendship is judged by the fit of the chosen type: 8 fits 5, so its row equals that of
        // 4.
        helper->fitResolution(type(c.chosenType));
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE("chosen type " + std::to_string(c.chosenType) + ", fit " + std::to_string(fits[i]));
            EXPECT_EQ(helper->isFriendFitResolution(fits[i]), c.friends[i]);
        }
    }
    helper->fitResolution(kQXResolution_480x800);
    // A physical type is judged by its fit as well: 768x1366 fits 5, a friend of 4, while 640x960
    // fits 0.
    EXPECT_TRUE(helper->isFriendResolution(kQXResolution_768x1366));
    EXPECT_FALSE(helper->isFriendResolution(kQXResolution_640x960));
}

TEST_F(QXResolutionHelperTest, BackgroundScaleOnlyForLargeArt) {
    // Differs from the fit scale for two types here: 6 has fit scale 1.5 and 2 has 2.0, but both
    // give 1.0 for backgrounds.
    const struct {
        int type;
        float scale;
    } cases[] = {{4, 1.0f}, {5, 1.0f}, {6, 1.0f}, {7, 1.6f}, {8, 1.6f}, {2, 1.0f}, {10, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        helper->fitResolution(type(c.type));
        EXPECT_EQ(QXResolutionHelper::getBackgroundContentScale(), c.scale);
    }
}

TEST_F(QXResolutionHelperTest, FolderOverride) {
    helper->setSearchPath(engine::String::create("phablet"), kQXResolution_768x1366);
    // Null does not clear an override, so "phablet" must survive this call.
    helper->setSearchPath(nullptr, kQXResolution_768x1366);
    helper->fitResolution(kQXResolution_768x1366);
    EXPECT_STREQ(helper->getSearchPatch()->getCString(), "phablet");
    // An override belongs to one type; 768x1280 keeps its default folder.
    helper->fitResolution(kQXResolution_768x1280);
    EXPECT_STREQ(helper->getSearchPatch()->getCString(), "768x1280");
    // The helper outlives the test and TearDown leaves folders alone, so without this line other
    // tests would find "phablet" where they expect "768x1366".
    helper->setSearchPath(QXResolution::getDefaultSearchPath(kQXResolution_768x1366), kQXResolution_768x1366);
}

} // namespace

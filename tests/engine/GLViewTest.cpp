/*
 * Checks how a view fits a design, measured in points, into a frame of pixels. The frame size, the
 * design size and the policy together decide the scales, the viewport and the part of the design
 * that can be seen. The tests compare these for each policy, set the two sizes in either order and
 * make sure that invalid values leave the earlier ones in place.
 */
#include "engine/runtime/GLView.h"
#include "engine/base/Ref.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(GLView, DesignResolutionIsTheFrameUntilOneIsSet) {
    Ref<GLView> view = GLView::create();
    view->setFrameSize(720, 1280);
    EXPECT_FALSE(view->hasDesignResolution());
    EXPECT_EQ(view->getDesignResolutionSize(), Size(720, 1280));
    EXPECT_EQ(view->getVisibleSize(), Size(720, 1280));
    EXPECT_EQ(view->getScaleX(), 1.0f);
}

// One policy with its expected results. The viewport is in frame pixels; the design, visible size
// and visible origin are in points.
struct FitCase {
    ResolutionPolicy policy;
    Size design;
    float scaleX, scaleY;
    Rect viewPort;
    Size visibleSize;
    Point visibleOrigin;
};

TEST(GLView, PoliciesFitTheDesignIntoTheFrame) {
    // A 1080 x 1920 frame around a 480 x 800 design: 2.25 pixels per point across, 2.4 down.
    const FitCase cases[] = {
        {ResolutionPolicy::ShowAll, Size(480, 800), 2.25f, 2.25f, Rect(0, 60, 1080, 1800), Size(480, 800),
         Point(0, 0)},
        {ResolutionPolicy::NoBorder, Size(480, 800), 2.4f, 2.4f, Rect(-36, 0, 1152, 1920), Size(450, 800),
         Point(15, 0)},
        {ResolutionPolicy::ExactFit, Size(480, 800), 2.25f, 2.4f, Rect(0, 0, 1080, 1920), Size(480, 800),
         Point(0, 0)},
        {ResolutionPolicy::FixedHeight, Size(450, 800), 2.4f, 2.4f, Rect(0, 0, 1080, 1920), Size(450, 800),
         Point(0, 0)},
        {ResolutionPolicy::FixedWidth, Size(480, 1920 / 2.25f), 2.25f, 2.25f, Rect(0, 0, 1080, 1920),
         Size(480, 1920 / 2.25f), Point(0, 0)},
    };
    // ShowAll takes the smaller scale: 800 * 2.25 = 1800 pixels, leaving bars of (1920 - 1800) / 2
    // = 60. NoBorder takes the larger: 480 * 2.4 = 1152 pixels, so (1080 - 1152) / 2 = -36, which
    // is 15 points hidden on each side.
    for (const FitCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.policy));
        Ref<GLView> view = GLView::create();
        view->setFrameSize(1080, 1920);
        view->setDesignResolutionSize(480, 800, c.policy);
        EXPECT_EQ(view->getResolutionPolicy(), c.policy);
        // The design read back may differ from the 480 x 800 passed in: FixedHeight changes the
        // width to 1080 / 2.4 = 450, and FixedWidth the height to 1920 / 2.25 = 853.3.
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, c.design.width);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, c.design.height);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY);
        // Values that come from subtracting scaled floats get a small tolerance.
        EXPECT_NEAR(view->getViewPortRect().origin.x, c.viewPort.origin.x, 1e-3);
        EXPECT_NEAR(view->getViewPortRect().origin.y, c.viewPort.origin.y, 1e-3);
        EXPECT_NEAR(view->getViewPortRect().size.width, c.viewPort.size.width, 1e-3);
        EXPECT_NEAR(view->getViewPortRect().size.height, c.viewPort.size.height, 1e-3);
        EXPECT_NEAR(view->getVisibleSize().width, c.visibleSize.width, 1e-3);
        EXPECT_NEAR(view->getVisibleSize().height, c.visibleSize.height, 1e-3);
        EXPECT_NEAR(view->getVisibleOrigin().x, c.visibleOrigin.x, 1e-3);
        EXPECT_NEAR(view->getVisibleOrigin().y, c.visibleOrigin.y, 1e-3);
    }
}

TEST(GLView, LandscapeFrameAndLateFrameSize) {
    // The design may be set before the surface exists; the fit follows the frame when it comes.
    Ref<GLView> view = GLView::create();
    view->setDesignResolutionSize(854, 480, ResolutionPolicy::ShowAll);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(854, 480));
    // The fit must be worked out again here, since the scales could not be known without a frame.
    view->setFrameSize(1920, 1080);
    // 1920 / 854 is a little below 1080 / 480: the width decides, thin bars above and below.
    EXPECT_FLOAT_EQ(view->getScaleX(), 1920.0f / 854.0f);
    EXPECT_NEAR(view->getViewPortRect().size.width, 1920.0f, 1e-3);
    // 480 points become about 1079.16 of the 1080 pixels, so each bar is roughly 0.42 pixels high.
    EXPECT_NEAR(view->getViewPortRect().origin.y, (1080.0f - 480.0f * 1920.0f / 854.0f) / 2.0f, 1e-3);
    EXPECT_EQ(view->getVisibleSize(), Size(854, 480));
    EXPECT_EQ(view->getVisibleOrigin(), Point(0, 0));
}

TEST(GLView, RejectsEmptyDesignAndScale) {
    testsupport::LogCapture log;
    Ref<GLView> view = GLView::create();
    view->setFrameSize(480, 800);
    view->setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
    // One bad side rejects the whole call: the policy passed along with it must not be taken over
    // either.
    view->setDesignResolutionSize(0, 800, ResolutionPolicy::NoBorder);
    view->setDesignResolutionSize(480, -1, ResolutionPolicy::NoBorder);
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::ShowAll);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(480, 800));
    EXPECT_TRUE(log.contains("design resolution 0x800 ignored"));

    view->setContentScaleFactor(1.6f);
    // A factor of zero is refused and 1.6 stays.
    view->setContentScaleFactor(0.0f);
    EXPECT_FLOAT_EQ(view->getContentScaleFactor(), 1.6f);
}

// The feature alert over a board: drawn for real, its icon downloaded from the house-ad
// server and kept, its buttons tapped (install records the click and opens the page through
// the Java stand-in; close only dismisses), its entry and exit animations and flags, and
// every touch kept from the board while it is up.
#include "platform/QXAdAlertBase.h"
#include "platform/QXAdKitHelper.h"
#include "platform/QXAdUnit.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/LabelSystemFont.h"
#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/TextureCache.h"
#include "engine/runtime/Touch.h"
#include "engine/services/HttpClient.h"
#include "platform/AdKitWorld.h"
#include "support/InputDriver.h"
#include "support/JvmFixture.h"
#include "support/LogCapture.h"
#include "support/ShotFile.h"

#include <gtest/gtest.h>

#include <jpeglib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using adkittest::AdKitWorld;
using qorvex::QXAdAlertBase;
using qorvex::QXAdKitHelper;
using qorvex::QXAdUnit;
using testsupport::InputDriver;
using testsupport::JavaRecorder;

namespace {

// The window size. The board's background, the expected centre (240, 160) and the row flip for the
// screenshot all derive from it.
const int kWidth = 480;
const int kHeight = 320;

// Makes a sprite of one colour. The colour is 0xRRGGBBAA and is split from the top byte down, so
// 0x2c3e6bff gives the bytes 2c, 3e, 6b, ff for each pixel.
engine::Sprite* solid(int width, int height, unsigned int rgba) {
    std::vector<unsigned char> bytes;
    for (int i = 0; i < width * height; ++i) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<unsigned char>(rgba >> shift));
        }
    }
    // The count runs on across calls and tests, so every picture gets its own cache key ("skin-1",
    // "skin-2") and two colours can never share a texture.
    static int made = 0;
    engine::Image* image = engine::Image::createWithRgba(width, height, bytes, false);
    return engine::Sprite::createWithTexture(
        engine::TextureCache::shared().addImage(image, "skin-" + std::to_string(++made)));
}

// A plain skin: a 300 x 200 panel, the icon at its left, the name and reward beside it,
// close at the top right and install at the bottom.
class FeatureSkin : public QXAdAlertBase {
public:
    // On success the autorelease pool holds the new alert. A caller that needs it after it has
    // left its parent must hold a Ref, as several tests do.
    static FeatureSkin* create() {
        auto* alert = new FeatureSkin();
        if (!alert->init()) {
            alert->release();
            return nullptr;
        }
        return engine::autoreleased(alert);
    }

    // The panel is 300 x 200, and the positions given by the other methods are relative to it. Its
    // middle, (150, 100), is what the animation test looks for at the window's centre.
    engine::Sprite* getBGSprite() override { return solid(300, 200, 0x2c3e6bff); }
    engine::Size getIconSize() override { return engine::Size(72, 72); }
    engine::Point getIconPosition() override { return engine::Point(66, 120); }
    // No callback is set here, yet the tests tap this item and see its action, so the base class
    // connects it. The name is how tapItem finds it; renaming it breaks the tests.
    engine::MenuItem* getInstallMenuItem() override {
        engine::MenuItemSprite* item =
            engine::MenuItemSprite::create(solid(140, 40, 0x2fa84fff), solid(140, 40, 0x1f7a39ff));
        item->setPosition(engine::Point(150, 36));
        // The caption depends on the reward: 499 points give "Get coins", while 0 points or no
        // unit give "Play now". The unit is tested for null before its points are read.
        auto* caption = engine::LabelSystemFont::create(
            getUnit() && getUnit()->getPoints() >= 1.0f ? "Get coins" : "Play now", "Helvetica-Bold", 18);
        caption->setPosition(engine::Point(70, 20));
        item->addChild(caption, 1);
        item->setName("install");
        return item;
    }
    // Like the install item, it is found by its name and gets its action from the base class.
    engine::MenuItem* getCloseMenuItem() override {
        engine::MenuItemSprite* item =
            engine::MenuItemSprite::create(solid(36, 36, 0xc0392bff), solid(36, 36, 0x8e2a20ff));
        item->setPosition(engine::Point(278, 178));
        item->setName("close");
        return item;
    }
    // Without a unit the text stays empty, and a unit without a name leaves the first line blank.
    // The points are cut to a whole number, so 499.0 reads "Install for 499 coins!".
    engine::Node* getDescriptionNode() override {
        std::string text;
        if (QXAdUnit* unit = getUnit()) {
            text = unit->getAppNameEn() ? unit->getAppNameEn()->getString() : "";
            text += "\nInstall for " + std::to_string(static_cast<int>(unit->getPoints())) + " coins!";
        }
        auto* label =
            engine::LabelSystemFont::create(text, "Helvetica", 16, engine::Size(170, 80),
                                            engine::TextHAlignment::Left, engine::TextVAlignment::Center);
        // Anchored at the middle of its left edge, the label starts at x 116 and, being 170 wide,
        // ends at 286, inside the 300 wide panel.
        label->setAnchorPoint(engine::Point(0, 0.5f));
        label->setPosition(engine::Point(116, 120));
        return label;
    }
    engine::Node* getLoadingIconSprite() override { return solid(24, 24, 0x999999ff); }
    // The tests look the alert up on the board by this tag, both to see that it is up and to see
    // that it has gone.
    int alertTag() override { return 256; }
};

// The board under the alert: a layer that counts the touches it gets, and a button.
class Board : public engine::Layer {
public:
    static Board* create() {
        auto* board = new Board();
        board->init();
        board->setTouchMode(engine::TouchMode::OneByOne);
        board->setTouchEnabled(true);
        // The button sits at the window's centre, under the alert's panel, so a tap there shows
        // whether touches pass through. With the menu moved to (0, 0), the button's position is
        // also its position on the board.
        engine::MenuItemSprite* button = engine::MenuItemSprite::create(solid(60, 60, 0xe0b030ff), nullptr);
        button->setTarget(board, engine::menuSelector(&Board::buttonTapped));
        button->setPosition(engine::Point(240, 160));
        engine::Menu* menu = engine::Menu::createWithItem(button);
        menu->setPosition(engine::Point(0, 0));
        // Anchored at its lower left corner, it fills the whole window. The order -1 draws it
        // behind the button.
        engine::Sprite* felt = solid(kWidth, kHeight, 0x406040ff);
        felt->setAnchorPoint(engine::Point(0, 0));
        board->addChild(felt, -1);
        board->addChild(menu);
        return engine::autoreleased(board);
    }
    // Counts each touch that gets as far as this layer and claims it by returning true.
    bool onTouchBegan(engine::Touch*) override {
        ++m_nTouches;
        return true;
    }
    void buttonTapped(engine::Object*) { ++m_nTaps; }

    // Touches on the layer and taps on the button are counted apart because they arrive by
    // different routes. Both must stay 0 while the alert is up.
    int m_nTouches = 0;
    int m_nTaps = 0;
};

// An empty icon address means no download, which suits tests about timing or touches. Price and
// points are both set above zero so that a test can see them cleared when installs are not
// rewarded.
QXAdUnit* gameUnit(const std::string& iconUrl) {
    QXAdUnit* unit = QXAdUnit::create();
    unit->setAppID(engine::String::create("com.example.alpha"));
    unit->setAppNameEn(engine::String::create("Alpha Slots"));
    unit->setAppUrl(engine::String::create("https://store.example/alpha"));
    unit->setIconUrl(engine::String::create(iconUrl));
    unit->setPrice(4.99f);
    unit->setPoints(499.0f);
    return unit;
}

// Picks out, in call order, the two Java calls that open a page, each as its name and arguments.
// An empty result means that no page was opened.
std::vector<std::string> pagesOpened() {
    std::vector<std::string> opened;
    for (const testsupport::JavaCall& call : JavaRecorder::calls()) {
        if (call.name == "openUrl" || call.name == "openAppStore") {
            opened.push_back(call.name + " " + call.joined());
        }
    }
    return opened;
}

// Encodes a one-colour JPEG in memory with libjpeg. The standard error handler ends the process on
// a fatal error, so there is no failure result to check.
std::string jpegOf(int width, int height) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates the memory itself and enlarges it as
    // needed. The caller has to free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first. Size and format must be
    // complete before compression starts.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // One row of RGB pixels, three bytes each, is enough because every line of the picture is the
    // same.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[x * 3] = 250;
        row[x * 3 + 1] = 120;
        row[x * 3 + 2] = 20;
    }
    // Each write moves next_scanline on by the lines taken, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Buffer and size are final only after this call, so the bytes are copied afterwards.
    // Destroying the compressor does not free the buffer, hence the separate free after the copy.
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

class QXAdAlertBaseJvmTest : public testsupport::EnglishJvmTest {
protected:
    // The servers are started once for all tests of the suite, while the world's folder and the
    // scene are set up anew for each test.
    static void SetUpTestSuite() { AdKitWorld::startServers(); }
    static void TearDownTestSuite() { AdKitWorld::stopServers(); }
    void SetUp() override {
        testsupport::EnglishJvmTest::SetUp();
        // A fatal failure here leaves SetUp, and GoogleTest then skips the test body, so no test
        // runs without its servers.
        ASSERT_TRUE(AdKitWorld::serversRunning())
            << "python3 or openssl could not start the house-ad servers";
        m_world.setUp();
        m_sIcons = m_world.folder() + "icons";
        JavaRecorder::answerText("getQXAdKitFolderPath", m_sIcons);

        m_view = testsupport::startDrawing(kWidth, kHeight);
        ASSERT_NE(m_view.get(), nullptr);
        m_scene = engine::Scene::create();
        m_board = Board::create();
        m_scene->addChild(m_board);
        director().runWithScene(m_scene);
        // One frame lets the scene start running before a test puts an alert on the board.
        InputDriver::stepFrames(1);
    }
    void TearDown() override {
        // The scene is let go before the textures it draws with, and the base fixture, which was
        // set up first, is torn down last.
        director().reset();
        engine::TextureCache::shared().removeAllTextures();
        m_world.tearDown();
        testsupport::EnglishJvmTest::TearDown();
    }
    static engine::Director& director() { return engine::Director::shared(); }
    std::string goodIcon() const { return AdKitWorld::tls().url("/icon/good.png"); }
    // The alert shows the unit over the board, at once (no animation) unless told.
    FeatureSkin* showAlert(QXAdUnit* unit, int animation = qorvex::kQXAdAlertAnimationNone) {
        FeatureSkin* alert = FeatureSkin::create();
        // The order matters: showInNode starts the entry, so the animation and the unit have to be
        // in place before it. The returned pointer holds no reference of its own.
        alert->setDisplayAnimation(animation);
        alert->reload(unit);
        alert->showInNode(m_board);
        return alert;
    }
    // Taps the item through the input driver, like a player, rather than calling its action. A
    // false result means the tap failed, so callers assert on it.
    static bool tapItem(QXAdAlertBase* alert, const char* name) {
        return InputDriver::tapNode(alert->getMenu()->getChildByName(name));
    }
    static bool exists(const std::string& path) {
        struct stat info;
        return stat(path.c_str(), &info) == 0;
    }

    // The Ref members keep view, scene and board alive through TearDown. They go with the fixture,
    // the board first, as members are destroyed in reverse order.
    AdKitWorld m_world;
    std::string m_sIcons;
    testsupport::LogCapture m_log;
    engine::Ref<engine::GLView> m_view;
    engine::Ref<engine::Scene> m_scene;
    engine::Ref<Board> m_board;
};

TEST_F(QXAdAlertBaseJvmTest, TheKitShowsTheGameWithItsDownloadedIconThenInstallRecordsAndOpensIt) {
    QXAdKitHelper* kit = QXAdKitHelper::sharedAdKitHelper();
    QXAdUnit* listed = gameUnit(goodIcon());
    kit->getFeatureUnitList()->addObject(listed);
    FeatureSkin* alert = FeatureSkin::create();
    ASSERT_TRUE(kit->showFeatureAlert(alert, m_board));
    ASSERT_EQ(m_board->getChildByTag(256), alert);
    // Its own copy of the unit, and the loading picture until the icon arrives.
    ASSERT_NE(alert->getUnit(), listed);
    EXPECT_EQ(alert->getUnit()->getAppID()->getString(), "com.example.alpha");
    // Loading picture and icon take turns: before the reply there is only the first, after it only
    // the second.
    EXPECT_NE(alert->getLoadingIcon(), nullptr);
    EXPECT_EQ(alert->getIcon(), nullptr);
    AdKitWorld::run();
    EXPECT_EQ(alert->getLoadingIcon(), nullptr);
    ASSERT_NE(alert->getIcon(), nullptr);
    EXPECT_FLOAT_EQ(alert->getIcon()->getScaleX(), 72.0f / 8.0f); // the 8 x 8 icon fills its box
    EXPECT_TRUE(exists(m_sIcons + "/com.example.alpha_1.png"));

    // The entry (pop) takes 0.5 s; close waits for it.
    EXPECT_TRUE(alert->isShowing());
    ASSERT_TRUE(tapItem(alert, "close"));
    // The tap above came during the entry and is dropped, not saved for later: 0.3 s in, the alert
    // is still entering, and at 0.55 s it is up and still stays.
    InputDriver::stepSeconds(0.3f);
    EXPECT_TRUE(alert->isShowing());
    EXPECT_FALSE(alert->isDismissing());
    InputDriver::stepSeconds(0.25f);
    EXPECT_FALSE(alert->isShowing());
    // 178 of 255 is about 70 percent, so the board remains visible through the shadow.
    EXPECT_EQ(alert->getShadow()->getOpacity(), 178);
    EXPECT_FLOAT_EQ(alert->getContentNode()->getScale(), 1.0f);

    // What the player sees: the board dimmed, the panel with the icon from the server.
    director().stepFrame(InputDriver::kFrame);
    // The pixels are read after one more drawn frame, so the picture shows the finished entry.
    engine::Ref<engine::Image> shot = engine::Renderer::shared().readPixels();
    ASSERT_NE(shot.get(), nullptr);
    EXPECT_FALSE(testsupport::saveShot(shot, "feature_alert.png").empty());
    // The icon's centre shows the server's picture, not the panel.
    const engine::Point icon = alert->getIcon()->convertToWorldSpace(engine::Point(4, 4));
    // World y counts up from the bottom and image rows count down from the top, so y 0 is row 319.
    const unsigned int iconPixel =
        shot->pixelAt(static_cast<int>(icon.x), kHeight - 1 - static_cast<int>(icon.y));
    // This is column 140, row 100. The centred panel covers columns 90 to 390 and rows 60 to 259,
    // so the point lies on the panel and not on the dimmed board.
    const unsigned int panelPixel = shot->pixelAt(kWidth / 2 - 100, kHeight / 2 - 60);
    EXPECT_NE(iconPixel, panelPixel);

    ASSERT_TRUE(tapItem(alert, "install"));
    EXPECT_TRUE(alert->isDismissing());
    EXPECT_TRUE(pagesOpened().empty()); // the page opens once the popup has left
    // The exit lasts 0.3 s: at 0.25 s the alert is still on the board, at 0.35 s it has gone and
    // the page has been opened.
    InputDriver::stepSeconds(0.25f);
    EXPECT_EQ(m_board->getChildByTag(256), alert);
    InputDriver::stepSeconds(0.1f);
    EXPECT_EQ(m_board->getChildByTag(256), nullptr);
    EXPECT_EQ(pagesOpened(), std::vector<std::string>{"openUrl https://store.example/alpha"});
    // The click is stored under the app id, together with the reward of 499 points.
    auto* clicked = engine::cast<QXAdUnit>(kit->getClickedUnits()->objectForKey("com.example.alpha"));
    ASSERT_NE(clicked, nullptr);
    EXPECT_FLOAT_EQ(clicked->getPoints(), 499.0f);
}

TEST_F(QXAdAlertBaseJvmTest, CloseDismissesWithoutAClickButInstallDuringItsExitStillCounts) {
    FeatureSkin* alert = showAlert(gameUnit(""), qorvex::kQXAdAlertAnimationPop);
    InputDriver::stepSeconds(0.5f);
    ASSERT_FALSE(alert->isShowing());
    // Once the alert leaves the board, this reference keeps it alive for the checks on its parent
    // and flags.
    engine::Ref<FeatureSkin> keep = alert;
    ASSERT_TRUE(tapItem(alert, "close"));
    EXPECT_TRUE(alert->isDismissing());
    InputDriver::stepSeconds(0.35f);
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_FALSE(alert->isDismissing());
    EXPECT_TRUE(pagesOpened().empty());
    EXPECT_EQ(QXAdKitHelper::sharedAdKitHelper()->getClickedUnits()->count(), 0u);

    // Install tapped while close's exit animation runs: recorded, and acted on at the end.
    FeatureSkin* second = showAlert(gameUnit(""), qorvex::kQXAdAlertAnimationPop);
    InputDriver::stepSeconds(0.5f);
    ASSERT_TRUE(tapItem(second, "close"));
    // Three frames put the second tap inside the 0.3 s exit, when the alert is already leaving but
    // its buttons still answer.
    InputDriver::stepFrames(3);
    ASSERT_TRUE(tapItem(second, "install"));
    EXPECT_TRUE(second->isInstallChosen());
    InputDriver::stepSeconds(0.35f);
    // The second alert is not held by a Ref, so from here on only the board and the kit are asked.
    EXPECT_EQ(m_board->getChildByTag(256), nullptr);
    EXPECT_EQ(pagesOpened(), std::vector<std::string>{"openUrl https://store.example/alpha"});
    // The count is 1, not 2: the first alert was closed without an install.
    EXPECT_EQ(QXAdKitHelper::sharedAdKitHelper()->getClickedUnits()->count(), 1u);
}

TEST_F(QXAdAlertBaseJvmTest, WithoutAnimationItIsUpAtOnceAndLeavesAtOnce) {
    QXAdUnit* unit = gameUnit("");
    unit->setAppUrl(nullptr); // no page of its own: the store page of its id
    FeatureSkin* alert = showAlert(unit);
    EXPECT_FALSE(alert->isShowing());
    EXPECT_EQ(alert->getShadow()->getOpacity(), 178);
    EXPECT_EQ(alert->getParent(), m_board.get());
    // The largest int as drawing order puts the alert above whatever else the board holds.
    EXPECT_EQ(alert->getZOrder(), 2147483647);
    ASSERT_TRUE(tapItem(alert, "install"));
    EXPECT_EQ(alert->getParent(), nullptr);
    EXPECT_EQ(pagesOpened(), std::vector<std::string>{"openAppStore com.example.alpha"});
    // The alert has left the board but could still be read above because the pool held it.
    // Draining the pool drops that last reference, and the destructor's log line proves that
    // nothing else kept the alert.
    engine::AutoreleasePool::shared().drain();
    EXPECT_TRUE(m_log.contains("~QXAdAlertBase"));
}

TEST_F(QXAdAlertBaseJvmTest, EachAnimationEndsCentredAndRemovesThePopupWhenItsExitEnds) {
    const engine::Point centre(kWidth / 2.0f, kHeight / 2.0f);
    struct Case {
        int animation;
        float exitSeconds;
    };
    // Every entry is over within 0.5 s, but the exits differ: animations 3 to 6 take 0.4 s, the
    // others 0.3 s.
    const Case cases[] = {{1, 0.3f}, {2, 0.3f}, {3, 0.4f}, {4, 0.4f}, {5, 0.4f}, {6, 0.4f}, {7, 0.3f}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.animation);
        FeatureSkin* alert = showAlert(gameUnit(""), entry.animation);
        // The same alert is shown again after it has left the board, so the test needs its own
        // reference.
        engine::Ref<FeatureSkin> keep = alert;
        EXPECT_TRUE(alert->isShowing());
        EXPECT_EQ(alert->getShadow()->getOpacity(), 0);
        // A second show while the first runs changes nothing.
        alert->showInNode(m_scene);
        EXPECT_EQ(alert->getParent(), m_board.get());
        // A dismissal during the entry is ignored, and the alert still comes to rest in the
        // centre.
        alert->dismiss();
        EXPECT_FALSE(alert->isDismissing());
        InputDriver::stepSeconds(0.5f);
        EXPECT_FALSE(alert->isShowing());
        EXPECT_EQ(alert->getShadow()->getOpacity(), 178);
        EXPECT_EQ(alert->getContentNode()->getDisplayedOpacity(), 255);
        EXPECT_FLOAT_EQ(alert->getContentNode()->getScale(), 1.0f);
        // The middle of the 300 x 200 content must land on (240, 160). Half a pixel is allowed for
        // rounding in the movement.
        const engine::Point middle = alert->getContentNode()->convertToWorldSpace(engine::Point(150, 100));
        EXPECT_NEAR(middle.x, centre.x, 0.5f);
        EXPECT_NEAR(middle.y, centre.y, 0.5f);

        alert->dismiss();
        EXPECT_TRUE(alert->isDismissing());
        alert->showInNode(m_board); // ignored while it leaves
        // The end of the exit is caught between two checks 0.05 s either side: for 0.3 s, still
        // there at 0.25 and gone at 0.35.
        InputDriver::stepSeconds(entry.exitSeconds - 0.05f);
        EXPECT_EQ(alert->getParent(), m_board.get());
        InputDriver::stepSeconds(0.1f);
        EXPECT_EQ(alert->getParent(), nullptr);
        EXPECT_FALSE(alert->isDismissing());
        // Shown again at once, it covers the window from its origin whatever came before.
        alert->setDisplayAnimation(qorvex::kQXAdAlertAnimationNone);
        alert->showInNode(m_board);
        // An exit that moved or scaled the alert must leave no trace: the shadow's lower left
        // corner has to be back at the window's origin.
        const engine::Point corner = alert->getShadow()->convertToWorldSpace(engine::Point(0, 0));
        EXPECT_NEAR(corner.x, 0.0f, 0.5f);
        EXPECT_NEAR(corner.y, 0.0f, 0.5f);
        // Without an animation it leaves at once, so the next case starts with an empty board.
        alert->dismiss();
        EXPECT_EQ(alert->getParent(), nullptr);
    }
    // None of the dismissals above, on any animation, may open a page.
    EXPECT_TRUE(pagesOpened().empty());
}

TEST_F(QXAdAlertBaseJvmTest, NoTouchReachesTheBoardWhileThePopupIsUp) {
    FeatureSkin* alert = showAlert(gameUnit(""));
    // On the board's button (under the panel), on the shadow, and on the panel itself.
    for (const engine::Point& point :
         {engine::Point(240, 160), engine::Point(10, 10), engine::Point(470, 310), engine::Point(200, 120)}) {
        InputDriver::tapAt(point);
    }
    EXPECT_EQ(m_board->m_nTouches, 0);
    EXPECT_EQ(m_board->m_nTaps, 0);
    // The taps on the shadow did not close the alert either; only its buttons do.
    EXPECT_EQ(alert->getParent(), m_board.get());
    ASSERT_TRUE(tapItem(alert, "close"));
    // The same point as the first tap above now reaches the button. This shows that the alert had
    // held the touches back and that the zero counts were not just missed taps.
    InputDriver::tapAt(engine::Point(240, 160));
    EXPECT_EQ(m_board->m_nTaps, 1);
}

TEST_F(QXAdAlertBaseJvmTest, TheCopyShowsNoRewardWhileInstallsAreNotRewarded) {
    qorvex::BuildSettings::current().adKitRewardSwitchText = "0";
    // The switch is changed first and the kit restarted after it, so that the kit starts with the
    // new value.
    AdKitWorld::restart();
    ASSERT_FALSE(QXAdKitHelper::getShouldReward());
    FeatureSkin* alert = FeatureSkin::create();
    alert->reload(gameUnit(""));
    // The unit handed over had 499 points and a price of 4.99; the alert's copy has neither. The
    // alert is never shown here: reload alone copies the unit and builds the description.
    EXPECT_EQ(alert->getUnit()->getPoints(), 0.0f);
    EXPECT_EQ(alert->getUnit()->getPrice(), 0.0f);
    EXPECT_EQ(static_cast<engine::LabelSystemFont*>(alert->getDescription())->getString(),
              "Alpha Slots\nInstall for 0 coins!");
}

TEST_F(QXAdAlertBaseJvmTest, AnIconFromTheCacheShowsAtOnceAndAReplyForAnEarlierUnitIsDropped) {
    FeatureSkin* alert = FeatureSkin::create();
    QXAdUnit* first = gameUnit(goodIcon());
    alert->reload(first);
    // The first icon is now on its way. The second unit replaces the first before the reply comes,
    // and has no icon of its own to wait for.
    ASSERT_EQ(engine::HttpClient::shared().pendingCount(), 1u);
    QXAdUnit* second = gameUnit("");
    second->setAppID(engine::String::create("com.example.bravo"));
    alert->reload(second);
    EXPECT_EQ(alert->getLoadingIcon(), nullptr);
    AdKitWorld::run();
    // The late reply for the first unit is neither shown on the second nor written to the folder.
    EXPECT_EQ(alert->getIcon(), nullptr);
    EXPECT_FALSE(exists(m_sIcons + "/com.example.alpha_1.png"));

    // A reply that is no picture takes the loading picture away and shows nothing.
    QXAdUnit* broken = gameUnit(AdKitWorld::tls().url("/icon/text.png"));
    // Its own app id gives this unit its own file name, so the check below cannot be confused by
    // another unit's icon.
    broken->setAppID(engine::String::create("com.example.broken"));
    alert->reload(broken);
    ASSERT_NE(alert->getLoadingIcon(), nullptr);
    AdKitWorld::run();
    EXPECT_EQ(alert->getLoadingIcon(), nullptr);
    EXPECT_EQ(alert->getIcon(), nullptr);
    EXPECT_FALSE(exists(m_sIcons + "/com.example.broken_1.png"));

    // Downloaded once, then read from the kit's folder without a request.
    alert->reload(first);
    AdKitWorld::run();
    // This time the unit is still the current one when its reply arrives, so the icon is shown and
    // its file written.
    ASSERT_NE(alert->getIcon(), nullptr);
    FeatureSkin* later = FeatureSkin::create();
    later->reload(first);
    // No request is pending and the icon is there straight after reload, with no frame in between,
    // so it came from the file.
    EXPECT_EQ(engine::HttpClient::shared().pendingCount(), 0u);
    ASSERT_NE(later->getIcon(), nullptr);
    EXPECT_EQ(later->getLoadingIcon(), nullptr);
    // The texture is not kept in the cache: a new icon version reads its own file.
    EXPECT_EQ(engine::TextureCache::shared().textureForKey(m_sIcons + "/com.example.alpha_1.png"), nullptr);
}

TEST_F(QXAdAlertBaseJvmTest, AJpegIconIsKeptAsPngAndAnOversizedOneIsRefused) {
    QXAdUnit* unit = gameUnit("");
    ASSERT_TRUE(unit->saveIconData(jpegOf(16, 12)));
    const std::string file = unit->getIconFile()->getString();
    // Reading the file back proves that it holds a whole picture of the original size, but not its
    // format; the first bytes are checked for that.
    engine::Ref<engine::Image> kept = engine::Image::createWithFile(file);
    ASSERT_NE(kept.get(), nullptr);
    EXPECT_EQ(kept->getWidth(), 16);
    EXPECT_EQ(kept->getHeight(), 12);
    std::FILE* in = std::fopen(file.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    char signature[4] = {};
    EXPECT_EQ(std::fread(signature, 1, 4, in), 4u);
    std::fclose(in);
    // A PNG file starts with the byte 0x89 followed by the letters "PNG", so the comparison skips
    // the first byte.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    QXAdUnit* wide = gameUnit("");
    wide->setAppID(engine::String::create("com.example.wide"));
    // The picture is only 2 lines high, so its width of 1100 alone is enough for a refusal.
    EXPECT_FALSE(wide->saveIconData(jpegOf(1100, 2)));
    std::string truncated = jpegOf(64, 64);
    // Half of the bytes leaves a file that starts as a proper JPEG but breaks off before its end.
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(wide->saveIconData(truncated));
    // Both refused pictures belong to the same unit and so to the same file; one check covers them
    // both.
    EXPECT_FALSE(exists(wide->getIconFile()->getString()));
}

} // namespace

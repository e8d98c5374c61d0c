// The base layer: background container and picture, the board menu made once, back-key
// chaining, the ad hooks, sheets by key, sounds and scene changes.
#include "UiStage.h"

#include "support/TempFolder.h"

#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Integer.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/TextureCache.h"
#include "engine/runtime/TransitionFade.h"

#include <fstream>

using engine::Point;
using engine::Size;
using testsupport::InputDriver;
using uitest::Log;
using uitest::TestBoard;

namespace {

class LayerBoardTest : public uitest::UiStage {};

// A bare node with a size stands in for a sprite, so no image file is needed. The expected centres
// are halves of this size: a 300 x 200 picture belongs at (150, 100).
engine::Node* picture(float width, float height) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(Size(width, height));
    return node;
}

// Looks at direct children only, so a menu nested deeper is not counted. The cast gives null for a
// node that is no menu, which adds 0.
int menusIn(const engine::Node* node) {
    int count = 0;
    for (const engine::Ref<engine::Node>& child : node->getChildren()) {
        count += engine::cast<engine::Menu>(child.get()) ? 1 : 0;
    }
    return count;
}

} // namespace

TEST_F(LayerBoardTest, BackgroundPictureSetsTheSizesOnce) {
    TestBoard* board = addBoard();
    engine::Node* container = board->getBackgroundNode();
    ASSERT_NE(container, nullptr) << "made by init, for screens without a picture";
    EXPECT_EQ(container->getContentSize(), Size(0, 0));
    engine::Node* first = picture(300, 200);
    board->setBackgroundNode(first);
    EXPECT_EQ(board->getBackgroundNode(), container);
    EXPECT_EQ(container->getParent(), board);
    EXPECT_EQ(container->getZOrder(), -10);
    EXPECT_EQ(first->getParent(), container);
    EXPECT_EQ(first->getPosition(), Point(150, 100));
    EXPECT_EQ(container->getContentSize(), Size(300, 200));
    EXPECT_EQ(container->getPosition(), Point(150, 100));
    EXPECT_EQ(board->getContentSize(), Size(300, 200));

    // The picture is already a child of the container here, so a second call must neither add it
    // twice nor put a new container in place.
    board->setBackgroundNode(first);
    EXPECT_EQ(container->getChildrenCount(), 1u) << "the same picture again changes nothing";
    EXPECT_EQ(board->getBackgroundNode(), container);

    // This reference keeps the first picture alive once the board has let it go, so that its
    // parent can still be read below.
    engine::Ref<engine::Node> kept = first;
    engine::Node* second = picture(100, 80);
    board->setBackgroundNode(second);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), container);
    EXPECT_EQ(container->getContentSize(), Size(100, 80));
    EXPECT_EQ(board->getContentSize(), Size(100, 80));
    EXPECT_EQ(container->getPosition(), Point(50, 40));

    // Null takes the picture out but leaves the container and both sizes alone: they stay at the
    // 100 x 80 of the second picture and do not fall back to zero.
    board->setBackgroundNode(nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(container->getChildrenCount(), 0u);
    EXPECT_EQ(board->getContentSize(), Size(100, 80)) << "a null picture keeps the sizes";
}

TEST_F(LayerBoardTest, LargeArtScreensScaleThePicture) {
    start(qorvex::kQXResolution_768x1280, 480, 800);
    // The numbers below all rest on this factor, so the test stops here if the resolution was not
    // taken up.
    ASSERT_FLOAT_EQ(qorvex::QXResolutionHelper::getBackgroundContentScale(), 1.6f);
    TestBoard* board = addBoard();
    engine::Node* art = picture(480, 800);
    board->setBackgroundNode(art);
    EXPECT_FLOAT_EQ(art->getScale(), 1.6f);
    EXPECT_EQ(art->getPosition(), Point(384, 640));
    EXPECT_EQ(board->getContentSize(), Size(768, 1280));
    EXPECT_EQ(board->getBackgroundNode()->getContentSize(), Size(768, 1280));
    EXPECT_EQ(board->getBackgroundNode()->getPosition(), Point(384, 640));
}

TEST_F(LayerBoardTest, BoardMenuIsMadeOnceAboveTheBackground) {
    TestBoard* board = addBoard();
    board->setBackgroundNode(picture(10, 10));
    EXPECT_TRUE(board->getLayerCreated());
    engine::Menu* menu = board->getBoardMenu();
    ASSERT_NE(menu, nullptr);
    // The call must succeed and keep the menu it finds. The same pointer and a count of one menu
    // among the children show that no second one was added.
    EXPECT_TRUE(board->createView()) << "a deeper subclass calling it again";
    EXPECT_EQ(board->getBoardMenu(), menu);
    EXPECT_EQ(menusIn(board), 1);
    EXPECT_EQ(menu->getZOrder(), 10);
    EXPECT_EQ(menu->getPosition(), Point(0, 0));
    EXPECT_EQ(menu->getAnchorPoint(), Point(0, 0));
    // The order follows from the z values: the container at -10 comes first and the menu at 10
    // last, so what a screen adds at values between them is drawn over the picture and under the
    // buttons.
    EXPECT_EQ(board->getChildrenInDrawOrder().front(), board->getBackgroundNode());
    EXPECT_EQ(board->getChildrenInDrawOrder().back(), menu);

    // After the repeated createView the menu must still take touches, and one tap must run the
    // action once: the log is compared whole, so a second line would fail.
    ASSERT_TRUE(InputDriver::tapNode(board->button()));
    EXPECT_EQ(takeLog(), (Log{"board:button"}));
}

TEST_F(LayerBoardTest, BackKeyStaysWithTheTopBoard) {
    TestBoard* lobby = addBoard("lobby");
    TestBoard* screen = addBoard("screen");
    // Switched off first, so that the keypad found on below can only have been turned on by
    // setLastKeypadDelegate.
    screen->setKeypadEnabled(false);
    // Handing over the board below moves the back key in one call: the lobby's keypad goes off and
    // the screen's goes on. With both on, one press could reach both boards.
    screen->setLastKeypadDelegate(lobby);
    EXPECT_EQ(screen->getLastKeypadDelegate(), lobby);
    EXPECT_FALSE(lobby->isKeypadEnabled());
    EXPECT_TRUE(screen->isKeypadEnabled());
    InputDriver::pressBack();
    EXPECT_EQ(takeLog(), (Log{"screen:back"}));

    // Clearing the link does not give the key back: the lobby stays off and the screen stays on.
    // Code that closes a screen cannot count on null to wake the board below.
    screen->setLastKeypadDelegate(nullptr);
    EXPECT_EQ(screen->getLastKeypadDelegate(), nullptr);
    EXPECT_FALSE(lobby->isKeypadEnabled()) << "null only forgets the board";
    EXPECT_TRUE(screen->isKeypadEnabled());
}

TEST_F(LayerBoardTest, AdHooksRunOnChangesOnly) {
    TestBoard* board = addBoard();
    // No ad is up yet, so a dismissal changes nothing and must not run the hook for the normal
    // layout.
    board->willDismissAd(nullptr);
    EXPECT_TRUE(takeLog().empty());
    board->willShowAd(nullptr);
    // The second show finds the ad state already set. Four calls from here on leave two log lines,
    // one for each real change.
    board->willShowAd(nullptr);
    EXPECT_TRUE(board->isAdUI());
    board->willDismissAd(nullptr);
    board->willDismissAd(nullptr);
    EXPECT_FALSE(board->isAdUI());
    EXPECT_EQ(takeLog(), (Log{"board:adUI", "board:normalUI"}));
}

TEST_F(LayerBoardTest, SheetsAndFontPagesByKey) {
    testsupport::TempFolder folder("sheets");
    engine::FileUtils& files = engine::FileUtils::shared();
    // The search paths belong to a shared object, so they are copied here and put back at the end;
    // otherwise later tests would go on looking in the temporary folder.
    const std::vector<std::string> savedPaths = files.searchPaths();
    files.createDirectory(folder.file("Lobby"));
    // The unnamed stream is destroyed at the end of this statement, which closes the file, so the
    // whole list is on disk before it is loaded.
    std::ofstream(folder.file("Lobby/Lobby.plist")) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>Lobby/button.png</key><dict>
    <key>frame</key><string>{{0,0},{40,20}}</string>
    <key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/>
    <key>sourceSize</key><string>{40,20}</string>
  </dict>
</dict>
<key>metadata</key><dict>
  <key>format</key><integer>2</integer>
  <key>textureFileName</key><string>Lobby.pvr.ccz</string>
</dict>
</dict></plist>)";
    files.addSearchPath(folder.file(""), true);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    engine::TextureCache& textures = engine::TextureCache::shared();

    // The key carries no extension: the list is found as Lobby/Lobby.plist. It names its texture
    // without a folder, yet the texture is cached as Lobby/Lobby.pvr.ccz, beside the list.
    LayerBoard::loadTextureForKey("Lobby/Lobby");
    EXPECT_NE(frames.spriteFrameByName("Lobby/button.png"), nullptr);
    EXPECT_NE(textures.textureForKey("Lobby/Lobby.pvr.ccz"), nullptr);
    LayerBoard::unloadTextureForKey("Lobby/Lobby");
    EXPECT_EQ(frames.spriteFrameByName("Lobby/button.png"), nullptr);
    EXPECT_EQ(textures.textureForKey("Lobby/Lobby.pvr.ccz"), nullptr);
    LayerBoard::loadTextureForKey("Lobby/Lobby");
    EXPECT_NE(frames.spriteFrameByName("Lobby/button.png"), nullptr) << "loads again after unloading";

    // A key without a list still loses its texture; a font key loses its page.
    textures.addImage("Common/AlertBg_7.pvr.ccz");
    // A font page is cached with .png where a sheet has .pvr.ccz, which is why fonts have an
    // unload call of their own.
    textures.addImage("Font/Title.png");
    LayerBoard::unloadTextureForKey("Common/AlertBg_7");
    LayerBoard::unloadFontTextureForKey("Font/Title");
    EXPECT_EQ(textures.textureForKey("Common/AlertBg_7.pvr.ccz"), nullptr);
    EXPECT_EQ(textures.textureForKey("Font/Title.png"), nullptr);
    // Unloading the other two keys must leave the lobby's frames in place.
    EXPECT_NE(frames.spriteFrameByName("Lobby/button.png"), nullptr);

    // The caches are shared too and are emptied for the next test. The checks above are all
    // EXPECTs, so a failed one still lets the run reach these lines.
    frames.removeSpriteFrames();
    textures.removeAllTextures();
    files.setSearchPaths(savedPaths);
}

TEST_F(LayerBoardTest, SoundsGoThroughTheGameSoundAndOneCanWait) {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    TestBoard* board = addBoard();
    const unsigned int id = board->playEffect(kSoundEffectButtonTap, false);
    // An ASSERT, because back() on an empty list of calls would be undefined.
    ASSERT_EQ(audio.calls().size(), 1u);
    EXPECT_EQ(audio.calls().back().kind, engine::AudioCall::Kind::PlayEffect);
    EXPECT_EQ(audio.calls().back().name, "button_tap.wav");
    // The id handed to the caller must be the engine's own, as stopEffect needs it later. It must
    // not be 0 either.
    EXPECT_EQ(audio.calls().back().effectId, id);
    EXPECT_NE(id, 0u);
    board->stopEffect(id);
    EXPECT_EQ(audio.calls().back().kind, engine::AudioCall::Kind::StopEffect);
    board->playBackground(kSoundBackgroundLobby, true);
    EXPECT_EQ(audio.backgroundMusicName(), "lobbyBg.mp3");
    board->stopBackground();
    EXPECT_EQ(audio.backgroundMusicName(), "");
    // Empties the record so that the counts below start from zero.
    audio.clearCalls();

    board->delayPlayEffect(kSoundEffectSymbolBonus, 0.5f);
    // The delay is 0.5 s: after 0.45 s nothing may have played, and the further 0.05 s brings the
    // time to exactly the delay.
    stepSeconds(0.45f);
    EXPECT_TRUE(audio.calls().empty());
    stepSeconds(0.05f);
    ASSERT_EQ(audio.calls().size(), 1u);
    EXPECT_EQ(audio.calls().back().name, "symbol_bonus.wav");
    EXPECT_FALSE(audio.calls().back().loop);

    // Only a dictionary with the effect plays.
    board->delayPlayEffectCallBack(nullptr);
    board->delayPlayEffectCallBack(engine::Integer::create(5));
    board->delayPlayEffectCallBack(engine::Dictionary::create());
    EXPECT_EQ(audio.calls().size(), 1u);
}

TEST_F(LayerBoardTest, ScenesChangeWithHalfSecondFades) {
    TestBoard* board = addBoard();
    engine::Scene* next = engine::Scene::create();
    board->replaseScene(next);
    stepFrames(1);
    engine::TransitionFade* fade = engine::cast<engine::TransitionFade>(director().getRunningTransition());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    // While the fade runs, the director already reports the new scene as the running one and gives
    // the fade separately.
    EXPECT_EQ(director().getRunningScene(), next);
    stepSeconds(0.5f);
    EXPECT_EQ(director().getRunningTransition(), nullptr);
    EXPECT_EQ(director().getShownScene(), next);

    engine::Scene* pushed = engine::Scene::create();
    board->pushScene(pushed);
    stepFrames(1);
    EXPECT_EQ(director().getRunningTransition(), nullptr) << "pushed as given";
    EXPECT_EQ(director().getShownScene(), pushed);
    EXPECT_EQ(director().getSceneCount(), 2u);

    // Unlike the push, the pop comes with a fade. After its half second the scene below is shown
    // again and the count is back at 1.
    board->popScene();
    stepFrames(1);
    EXPECT_NE(director().getRunningTransition(), nullptr);
    stepSeconds(0.5f);
    EXPECT_EQ(director().getShownScene(), next);
    EXPECT_EQ(director().getSceneCount(), 1u);
}

TEST_F(LayerBoardTest, NotificationsByNameUntilRemovedOrGone) {
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    // This board is not put in a scene, so the reference here decides how long it lives, which the
    // last part of the test needs.
    engine::Ref<TestBoard> board = TestBoard::create(&m_log);
    // The board's own selector is its button action: it logs each call.
    board->addNotification(engine::objectSelector(&TestBoard::buttonAction), "kNotificationUpdateCoins",
                           nullptr);
    engine::Integer* payload = engine::Integer::create(7);
    centre.postNotification("kNotificationUpdateCoins", payload);
    EXPECT_EQ(takeLog(), (Log{"board:button"}));
    board->removeNotification("kNotificationUpdateCoins");
    centre.postNotification("kNotificationUpdateCoins", payload);
    EXPECT_TRUE(takeLog().empty());

    board->addNotification(engine::objectSelector(&TestBoard::buttonAction), "kNotificationUpdateGems",
                           nullptr);
    EXPECT_TRUE(centre.hasObserver(board.get(), "kNotificationUpdateGems"));
    // Kept only as an address to look up: the board is gone by then, so the test must not call
    // anything through it.
    TestBoard* raw = board.get();
    board = nullptr;
    // Draining the pool gives up what it still holds, so the board is destroyed before the check
    // and not at some later frame.
    engine::AutoreleasePool::shared().drain();
    EXPECT_FALSE(centre.hasObserver(raw, "kNotificationUpdateGems")) << "a board that goes stops observing";
}

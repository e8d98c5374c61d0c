/*
 * Checks frame animations, the animation cache, jumps, the orbit camera, the plain rate ease and
 * the colour a sprite is drawn with. The fixture cuts one texture into four sprite frames, and the
 * animation tests step the scene and ask which of the four the sprite shows. The orbit tests look
 * at the angles kept on the node and at the transform used for drawing, which is separate from the
 * one used for touches. Time runs at 60 steps a second. The caches are shared between tests, so a
 * test that fills one empties it again.
 */
#include "RuntimeTestSupport.h"

#include "engine/runtime/Actions.h"
#include "engine/runtime/AnimationCache.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrame.h"
#include "engine/runtime/TextureCache.h"

#include <cmath>

using namespace engine;
using runtimetest::RuntimeTest;

namespace {

class AnimateTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        scene = runScene();
        texture = Texture2D::create("sheet", "", Size(400, 100));
        for (int i = 0; i < 4; ++i) {
            // Frame i covers x from 100 x i to 100 x i + 100 on the 400 wide sheet, so no two
            // frames show the same area.
            SpriteFrame* frame = SpriteFrame::create(texture, Rect(100.0f * i, 0, 100, 100));
            frame->setName("f" + std::to_string(i));
            frames.emplace_back(frame);
        }
    }
    // Borrowed pointers in the order of frames; the Refs in the fixture keep the sprite frames
    // alive.
    std::vector<SpriteFrame*> raw() const {
        std::vector<SpriteFrame*> list;
        for (const Ref<SpriteFrame>& frame : frames) {
            list.push_back(frame);
        }
        return list;
    }
    // The index of the frame the sprite shows, -1 for none of them.
    int shown(const Sprite* sprite) const {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (sprite->isFrameDisplayed(frames[i])) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    Scene* scene = nullptr;
    Ref<Texture2D> texture;
    std::vector<Ref<SpriteFrame>> frames;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndLoops) {
    Animation* animation = Animation::createWithSpriteFrames(raw(), 0.1f, 2);
    Animate* animate = Animate::create(animation);
    // 4 frames x 0.1 s x 2 loops.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    Sprite* sprite = Sprite::createWithTexture(texture);
    scene->addChild(sprite);
    sprite->runAction(animate);
    // Frame k of loop n shows from (4n + k) x 0.1 s, i.e. at the frame whose time reaches it.
    struct Case {
        int frames;
        int shows;
    };
    int stepped = 0;
    // The counts are totals since the start, so they must rise; the loop steps the difference.
    // After 24 frames, 0.4 s, the second loop begins with frame 0 again. At 48 the animation is
    // over and stays on frame 3 instead of wrapping round.
    for (const Case& c : std::vector<Case>{{1, 0}, {6, 1}, {12, 2}, {24, 0}, {30, 1}, {47, 3}, {48, 3}}) {
        step(c.frames - stepped);
        stepped = c.frames;
        EXPECT_EQ(shown(sprite), c.shows) << "after " << c.frames << " frames";
    }
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenItEndsOrIsStopped) {
    // A smaller area than any of the four, so that it cannot be mistaken for the animation's frame
    // 0, which starts at the same corner.
    Ref<SpriteFrame> own = SpriteFrame::create(texture, Rect(0, 0, 50, 50));
    // Held by a Ref because a second Animate is made from it after frames have been stepped.
    Ref<Animation> animation = Animation::createWithSpriteFrames(raw(), 0.1f);
    animation->setRestoreOriginalFrame(true);
    Sprite* sprite = Sprite::createWithSpriteFrame(own);
    scene->addChild(sprite);
    sprite->runAction(Animate::create(animation));
    step(10);
    EXPECT_EQ(shown(sprite), 1);
    sprite->stopAllActions();
    EXPECT_TRUE(sprite->isFrameDisplayed(own));
    sprite->runAction(Animate::create(animation));
    // One frame before the end at 24. The last picture still shows, and the next step puts the
    // sprite's own frame back.
    step(23);
    EXPECT_EQ(shown(sprite), 3);
    step(1);
    EXPECT_TRUE(sprite->isFrameDisplayed(own));
}

TEST_F(AnimateTest, CacheKeepsAnimationsByName) {
    AnimationCache& cache = AnimationCache::shared();
    Animation* animation = Animation::createWithSpriteFrames(raw(), 0.05f);
    cache.addAnimation(animation, "coin");
    // Adding null must be harmless: looking the name up gives null, as for a name that was never
    // added.
    cache.addAnimation(nullptr, "none");
    EXPECT_EQ(cache.animationByName("coin"), animation);
    EXPECT_EQ(cache.animationByName("none"), nullptr);
    cache.removeAnimationByName("coin");
    EXPECT_EQ(cache.animationByName("coin"), nullptr);
    cache.removeAllAnimations();
}

TEST_F(AnimateTest, JumpByHopsAndLandsOnTheOffset) {
    Node* node = Node::create();
    node->setPosition(10, 20);
    scene->addChild(node);
    // Two hops in 1 s take 30 frames each. After 15, x is 10 + 100 / 4 = 35 and y is the line's 20
    // plus the full height of 50.
    node->runAction(JumpBy::create(1.0f, Point(100, 0), 50, 2));
    step(15); // a quarter: top of the first hop
    EXPECT_NEAR(node->getPositionX(), 35, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 70, 1e-3);
    step(15); // half: between the hops, on the line
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
    step(30);
    EXPECT_EQ(node->getPosition(), Point(110, 20));
}

TEST_F(AnimateTest, OrbitCameraKeepsItsAnglesOnTheNode) {
    Sprite* card = Sprite::createWithTexture(texture);
    scene->addChild(card);
    EXPECT_EQ(card->getOrbitFacing(), Point(1, 1));
    // The zenith goes from 0 by 90 degrees. The facing is the factor by which the picture is
    // squeezed along x and y: halfway it is cos 45 = 0.707 for x, while y stays at 1.
    card->runAction(OrbitCamera::create(0.5f, 1, 0, 0, 90, 0, 0));
    step(15);
    EXPECT_FLOAT_EQ(card->getOrbitZenith(), 45);
    EXPECT_NEAR(card->getOrbitFacing().x, std::sqrt(0.5f), 1e-5);
    EXPECT_FLOAT_EQ(card->getOrbitFacing().y, 1);
    step(15);
    // Edge on after the action, and it stays so.
    step(5);
    EXPECT_FLOAT_EQ(card->getOrbitZenith(), 90);
    EXPECT_NEAR(card->getOrbitFacing().x, 0, 1e-5);
    // The second half turns it on from 270: the face is seen again, not mirrored.
    card->runAction(OrbitCamera::create(0.5f, 1, 0, 270, 90, 0, 0));
    step(30);
    EXPECT_NEAR(card->getOrbitFacing().x, 1, 1e-5);
    // Turning about the x axis (azimuth 90) shrinks the height instead; from behind it is mirrored.
    card->setOrbitCamera(1, 180, 90);
    EXPECT_NEAR(card->getOrbitFacing().x, 1, 1e-5);
    EXPECT_NEAR(card->getOrbitFacing().y, -1, 1e-5);
}

TEST_F(AnimateTest, OrbitCameraSqueezesTheDrawnNodeAboutItsCentre) {
    Node* card = Node::create();
    card->setContentSize(Size(100, 60));
    card->setAnchorPoint(Point(0.5f, 0.5f));
    card->setPosition(200, 300);
    scene->addChild(card);
    // Undistorted, the card covers (150, 270) to (250, 330). cos 60 = 0.5 halves the width about
    // the centre at x = 200, giving 175 to 225, and the height stays.
    card->setOrbitCamera(1, 60, 0); // half its width shows
    const AffineTransform drawn = card->nodeToParentDrawTransform();
    EXPECT_EQ(drawn.apply(Point(0, 0)), Point(175, 270));
    EXPECT_EQ(drawn.apply(Point(100, 60)), Point(225, 330));
    // Seen from behind the picture is mirrored: its left edge is drawn on the right.
    card->setOrbitCamera(1, 180, 0);
    // A factor of -1 about x = 200 takes the left edge from 150 to 250.
    EXPECT_EQ(card->nodeToParentDrawTransform().apply(Point(0, 0)), Point(250, 270));
    // Touches still see the whole card.
    EXPECT_EQ(card->nodeToParentTransform().apply(Point(0, 0)), Point(150, 270));
    card->resetOrbitCamera();
    EXPECT_EQ(card->nodeToParentDrawTransform().apply(Point(0, 0)), Point(150, 270));
}

TEST_F(AnimateTest, RateEaseKeepsTheProgress) {
    Node* node = Node::create();
    scene->addChild(node);
    EaseRate* ease = EaseRate::create(MoveBy::create(1.0f, Point(60, 0)), 3.0f);
    EXPECT_FLOAT_EQ(ease->getRate(), 3.0f);
    node->runAction(ease);
    step(30);
    // Half the time gives half the way. If the rate of 3 shaped the curve as a power, it would be
    // 60 x 0.125 = 7.5; this class just stores it.
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST_F(AnimateTest, OpacityModifiesColourOnPremultipliedTextures) {
    Texture2D* plain = Texture2D::create("plain", "", Size(10, 10));
    // 10 x 10 pixels of 4 bytes make the 400 bytes, and the last argument of createWithRgba marks
    // them as premultiplied.
    Texture2D* premultiplied = TextureCache::shared().addImage(
        Image::createWithRgba(10, 10, std::vector<unsigned char>(400, 255), true), "pm");
    Sprite* sprite = Sprite::createWithTexture(plain);
    sprite->setColor(Color3B(200, 100, 50));
    sprite->setOpacity(128);
    EXPECT_FALSE(sprite->isOpacityModifyRGB());
    EXPECT_EQ(sprite->getQuadColor(), Color4B(200, 100, 50, 128));
    // Changing the texture is enough to have the quad colour worked out anew. On premultiplied
    // pixels the colour is scaled by the opacity: 200 x 128 / 255 = 100.4, stored as 100, and
    // likewise 50 and 25. The colour set on the sprite is not what changes.
    sprite->setTexture(premultiplied);
    EXPECT_TRUE(sprite->isOpacityModifyRGB());
    EXPECT_EQ(sprite->getQuadColor(), Color4B(100, 50, 25, 128));
    TextureCache::shared().removeTextureForKey("pm");
}

} // namespace

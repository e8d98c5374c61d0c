/*
 * Draws small scenes through a GL ES context and checks the pixels, the draw list and the number
 * of draw calls that come out. A test adds nodes to the fixture's scene, calls frame() to step and
 * render it, and then reads pixels of that frame, so a change to the tree shows up after the next
 * frame() and not before. Two helper nodes act in the middle of a frame: one changes the tree
 * while it is being walked, the other narrows the scissor around its children. Sizes are chosen so
 * that the tested pixels lie just inside and just outside an expected edge.
 */
#include "engine/runtime/ClippingNode.h"
#include "engine/runtime/GLContext.h"
#include "engine/runtime/GLProgramCache.h"
#include "engine/runtime/LayerColor.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrame.h"

#include "support/DrawingFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;

namespace {

// Colours are packed with red in the top byte and alpha in the lowest, so 0xFF0000FF is red 255,
// green 0, blue 0, alpha 255. Texture fills and pixels read back use the same packing and can be
// compared directly.
const unsigned int kRed = 0xFF0000FFu;
const unsigned int kBlue = 0x0000FFFFu;
const unsigned int kGreen = 0x00FF00FFu;
// Opaque black is also what a pixel holds where no node has drawn, so the tests use it to mean
// "nothing here".
const unsigned int kBlack = 0x000000FFu;

class RendererTest : public testsupport::DrawingFixture {};

TEST_F(RendererTest, TheContextIsMesasGlEs) {
    EXPECT_TRUE(GLContext::exists());
    EXPECT_FALSE(GLContext::rendererName().empty());
    for (const char* key : {GLProgramCache::kPositionTextureColor, GLProgramCache::kPositionColor,
                            GLProgramCache::kPositionTextureColorAlphaTest}) {
        // The assertion ends the test on a null program, because the next line dereferences it.
        ASSERT_NE(GLProgramCache::shared().programForKey(key), nullptr) << key;
        EXPECT_TRUE(GLProgramCache::shared().programForKey(key)->isLinked()) << key;
    }
}

TEST_F(RendererTest, RedSpriteOverBlueLayerAtItsPlaceAndSize) {
    m_scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    Sprite* sprite = Sprite::createWithTexture(solid("red", 8, 8, kRed));
    sprite->setPosition(20, 30);
    sprite->setScale(2.0f); // 16 x 16 points about its centre: x 12..28, y 22..38
    m_scene->addChild(sprite);
    frame();
    // The quad covers x 12..28 and y 22..38 with the upper ends excluded: pixel 12 is the first
    // covered column and 27 the last, while 11 and 28 already show the layer.
    EXPECT_EQ(pixel(20, 30), kRed);
    EXPECT_EQ(pixel(12, 22), kRed);
    EXPECT_EQ(pixel(27, 37), kRed);
    EXPECT_EQ(pixel(11, 30), kBlue);
    EXPECT_EQ(pixel(28, 30), kBlue);
    EXPECT_EQ(pixel(20, 21), kBlue);
    EXPECT_EQ(pixel(20, 38), kBlue);
    EXPECT_EQ(pixel(60, 60), kBlue);
    // The plain colour layer and the textured sprite do not share a batch, so the two nodes cost
    // two calls.
    EXPECT_EQ(renderer().getDrawCalls(), 2u);
    // Point (15, 25) lies within 12..28 by 22..38; (40, 25) has a fitting y but lies to the right
    // of the sprite.
    EXPECT_TRUE(renderer().isPointVisible(sprite, Point(15, 25)));
    EXPECT_FALSE(renderer().isPointVisible(sprite, Point(40, 25)));
}

TEST_F(RendererTest, DrawOrderFollowsZAndSkipsHiddenSubtrees) {
    Node* parent = Node::create();
    m_scene->addChild(parent);
    LayerColor* below = LayerColor::create(Color4B(255, 0, 0, 255), 32, 32);
    LayerColor* above = LayerColor::create(Color4B(0, 255, 0, 255), 16, 16);
    // The upper layer is added first on purpose. In order of arrival the 32 x 32 red one would
    // cover it and (8, 8) would be red; sorted by z, green is drawn last and wins there, while
    // (20, 20) is covered by red alone.
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    Node* hidden = Node::create();
    // Only the container is hidden, not the layer inside it. That layer is 64 x 64 and comes last
    // in the scene, so if the walk went into the hidden subtree, blue would cover all three tested
    // pixels.
    hidden->setVisible(false);
    hidden->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 64, 64));
    m_scene->addChild(hidden);
    frame();
    EXPECT_EQ(pixel(8, 8), kGreen);
    EXPECT_EQ(pixel(20, 20), kRed);
    EXPECT_EQ(pixel(40, 40), kBlack);
}

// A sprite that removes a sibling from their parent while it is drawn.
class RemovingSprite : public Sprite {
public:
    // The new sprite is handed to the autorelease pool, so the caller has to add it to a parent or
    // keep a Ref if it is to last.
    static RemovingSprite* create(Texture2D* texture) {
        RemovingSprite* sprite = new RemovingSprite();
        sprite->initWithTexture(texture);
        return autoreleased(sprite);
    }
    // Draws itself first, so its own record is in the list before the tree changes. Clearing the
    // reference after the removal lets the victim die right here, and also makes the removal
    // happen once, not on later frames.
    void draw() override {
        Sprite::draw();
        if (m_pVictim) {
            m_pVictim->removeFromParent();
            m_pVictim = nullptr;
        }
    }
    // An owning reference: it keeps the victim alive through its removal from the parent until
    // draw() lets go of it.
    Ref<Node> m_pVictim;
};

// Tags of the sprites in the order they were drawn (each frame drawn from the order kept
// since the last change).
std::vector<int> drawnTags() {
    // Reads the list left by the last frame, so call it after frame(). Plain container nodes do
    // not turn up in it, because they draw nothing.
    std::vector<int> tags;
    for (const DrawRecord& entry : Renderer::shared().getDrawList()) {
        tags.push_back(entry.node->getTag());
    }
    return tags;
}

TEST_F(RendererTest, DrawOrderFollowsEveryChangeOfTheChildren) {
    Texture2D* texture = solid("dot", 2, 2, kRed);
    // The parent (tag 0) draws between its children below zero and the rest; `other` (tag 9)
    // comes after it in the scene.
    Sprite* parent = Sprite::createWithTexture(texture);
    parent->setTag(0);
    m_scene->addChild(parent);
    Sprite* other = Sprite::createWithTexture(texture);
    other->setTag(9);
    m_scene->addChild(other);
    // These references keep the sprites alive while they are out of the tree: kid1 is removed in
    // one step and added again in the next.
    std::vector<Ref<Sprite>> kids;
    // With tags 1 to 4 in this order, kid2 (z -1) comes before the parent, kid1 and kid3 (both 0)
    // follow in order of arrival, and kid4 (2) is last. With the parent as 0 and `other` as 9 that
    // gives 2, 0, 1, 3, 4, 9.
    const int zOrders[] = {0, -1, 0, 2};
    for (int i = 0; i < 4; ++i) {
        kids.push_back(Sprite::createWithTexture(texture));
        parent->addChild(kids.back(), zOrders[i], i + 1);
    }
    Sprite* kid1 = kids[0];
    Sprite* kid2 = kids[1];
    Sprite* kid3 = kids[2];
    Sprite* kid4 = kids[3];

    // One change to the tree, with the label printed on a mismatch and the tags expected in the
    // frame after it.
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::vector<int> drawn;
    };
    // The steps build on each other: each starts from the tree the one before it left, so moving
    // or dropping one changes what the later ones must expect. The second "nothing" draws an
    // unchanged tree once more, to compare the order kept from the first frame with itself.
    const std::vector<Step> steps = {
        {"nothing", [] {}, {2, 0, 1, 3, 4, 9}},
        {"nothing again", [] {}, {2, 0, 1, 3, 4, 9}},
        {"reorder to the same z: last of its equals",
         [&] { parent->reorderChild(kid1, 0); },
         {2, 0, 3, 1, 4, 9}},
        {"setZOrder below zero", [&] { kid3->setZOrder(-2); }, {3, 2, 0, 1, 4, 9}},
        {"hidden", [&] { kid2->setVisible(false); }, {3, 0, 1, 4, 9}},
        {"shown, and one more moved to z -1 after it",
         [&] {
             // While hidden, kid2 keeps its z of -1 and its place. kid4 arrives at -1 later and so
             // goes behind it: 3 (z -2), 2, 4, then the parent, then 1.
             kid2->setVisible(true);
             kid4->setZOrder(-1);
         },
         {3, 2, 4, 0, 1, 9}},
        {"removed", [&] { kid1->removeFromParent(); }, {3, 2, 4, 0, 9}},
        {"added again, lowest", [&] { parent->addChild(kid1, -5); }, {1, 3, 2, 4, 0, 9}},
        {"moved to another parent",
         [&] {
             // The move is made without cleanup, since the sprite goes on living under its new
             // parent; `kids` holds it in between. At z 0 it draws after `other`, hence 9, 3.
             kid3->removeFromParentAndCleanup(false);
             other->addChild(kid3, 0);
         },
         {1, 2, 4, 0, 9, 3}},
        {"hidden parent", [&] { parent->setVisible(false); }, {9, 3}},
        {"all children removed",
         [&] {
             // The parent has to be shown again, or its tag 0 would be missing for the wrong
             // reason. kid3 belongs to `other` by now and is not touched by the removal.
             parent->setVisible(true);
             parent->removeAllChildren();
         },
         {0, 9, 3}},
    };
    for (const Step& step : steps) {
        step.apply();
        frame();
        EXPECT_EQ(drawnTags(), step.drawn) << step.change;
    }
}

TEST_F(RendererTest, SiblingRemovedWhileDrawingIsSkippedThatFrame) {
    Texture2D* texture = solid("dot", 2, 2, kRed);
    Node* parent = Node::create();
    m_scene->addChild(parent);
    RemovingSprite* remover = RemovingSprite::create(texture);
    // z 0, 1 and 2 put the remover first, so the victim is still ahead in the walk when it is
    // taken out, and a third sprite behind it shows that the walk goes on.
    parent->addChild(remover, 0, 1);
    Sprite* victim = Sprite::createWithTexture(texture);
    parent->addChild(victim, 1, 2);
    parent->addChild(Sprite::createWithTexture(texture), 2, 3);
    frame(); // the order is kept from here
    remover->m_pVictim = victim;
    // The victim dies in the middle of the walk (the remover held the last reference).
    frame();
    EXPECT_EQ(drawnTags(), (std::vector<int>{1, 3}));
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    // A second frame checks that the kept order has dropped the victim too, and not just the walk
    // in which it died.
    frame();
    EXPECT_EQ(drawnTags(), (std::vector<int>{1, 3}));
}

TEST_F(RendererTest, SheetFramesFlipsAndRotationSampleTheRightTexels) {
    // A 4 x 2 sheet: left half red, right half green (rows from the top).
    std::vector<unsigned char> bytes;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            const unsigned int c = x < 2 ? kRed : kGreen;
            // Writes the packed colour from its top byte down, giving the bytes red, green, blue,
            // alpha: kGreen becomes 0, 255, 0, 255.
            for (int shift = 24; shift >= 0; shift -= 8) {
                bytes.push_back(static_cast<unsigned char>(c >> shift));
            }
        }
    }
    Texture2D* sheet = TextureCache::shared().addImage(Image::createWithRgba(4, 2, bytes, false), "sheet");
    // Without smoothing the border between the red and green texels stays sharp when they are
    // drawn eight times as large, so exact colours can be expected on both sides.
    sheet->setSmooth(false);
    Sprite* plain = Sprite::createWithTexture(sheet); // 4 x 2
    // The sheet's 4 x 2 become 32 x 16 and the colours meet at x 16, so x 4 is red and x 28 green.
    plain->setScale(8.0f);
    plain->setPosition(16, 48); // x 0..32, y 40..56
    Sprite* flipped = Sprite::createWithTexture(sheet);
    flipped->setScale(8.0f);
    // Mirrored, the green half is on the left: x 36 is green and x 60 red, the reverse of the
    // plain sprite.
    flipped->setFlipX(true);
    flipped->setPosition(48, 48); // x 32..64
    // The left half stored a quarter turn clockwise: shown as 2 x 2 of red.
    Sprite* rotated = Sprite::createWithSpriteFrame(
        SpriteFrame::create(sheet, Rect(0, 0, 2, 2), true, Point(), Size(2, 2)));
    // The 2 x 2 frame grows to 16 x 16 and covers 8..24 both ways. If the quarter turn were
    // sampled wrongly, texels from the green half could show in it.
    rotated->setScale(8.0f);
    rotated->setPosition(16, 16);
    m_scene->addChild(plain);
    m_scene->addChild(flipped);
    m_scene->addChild(rotated);
    frame();
    EXPECT_EQ(pixel(4, 48), kRed);
    EXPECT_EQ(pixel(28, 48), kGreen);
    EXPECT_EQ(pixel(36, 48), kGreen);
    EXPECT_EQ(pixel(60, 48), kRed);
    EXPECT_EQ(pixel(16, 16), kRed);
    // Neither the flip nor the rotated frame breaks the batch: all three sprites use the one
    // sheet.
    EXPECT_EQ(renderer().getDrawCalls(), 1u);
}

TEST_F(RendererTest, HundredQuadsOfOneSheetAreOneDrawCall) {
    Texture2D* sheet = solid("sheet100", 16, 16, kRed);
    Node* layer = Node::create();
    m_scene->addChild(layer);
    for (int i = 0; i < 100; ++i) {
        // Cycles through four 4 x 4 cells side by side in the sheet: i = 6 gives column 2, so x =
        // 8. Different frames of one texture may share a call.
        Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(sheet, Rect(i % 4 * 4, 0, 4, 4)));
        // Lays the sprites out ten to a row, 6 points apart: i = 37 lands at (7 * 6 + 3, 3 * 6 +
        // 3) = (45, 21).
        sprite->setPosition(static_cast<float>(i % 10 * 6 + 3), static_cast<float>(i / 10 * 6 + 3));
        layer->addChild(sprite);
    }
    frame();
    EXPECT_EQ(renderer().getDrawCalls(), 1u);
    EXPECT_EQ(renderer().getDrawList().size(), 100u);
    // Another texture, blend or program in between starts a new call.
    Sprite* other = Sprite::createWithTexture(solid("other", 2, 2, kBlue));
    // At z 0 this one goes behind the hundred already there, and the next sprite, at z 1, behind
    // it. The order is sheet, other, sheet. The last sprite cannot join the first batch without
    // being drawn too early, so there are three calls and not two.
    layer->addChild(other, 0);
    layer->addChild(Sprite::createWithTexture(sheet), 1);
    frame();
    EXPECT_EQ(renderer().getDrawCalls(), 3u);
}

TEST_F(RendererTest, PremultipliedAndStraightBlending) {
    m_scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    // Half-transparent red, stored straight and premultiplied.
    Sprite* straight = Sprite::createWithTexture(solid("straight", 16, 16, 0xFF000080u, false));
    // Both textures mean the same colour. Straight storage keeps red at 255 beside alpha 128;
    // premultiplied storage has red already scaled, 255 * 128 / 255 = 128.
    Sprite* premultiplied = Sprite::createWithTexture(solid("premultiplied", 16, 16, 0x80000080u, true));
    straight->setPosition(16, 32);
    premultiplied->setPosition(48, 32);
    m_scene->addChild(straight);
    m_scene->addChild(premultiplied);
    // Opacity on a premultiplied texture scales the colour too.
    Sprite* faded = Sprite::createWithTexture(solid("opaquePremultiplied", 16, 16, kRed, true));
    // If the opacity changed the alpha alone, red would still be added at its full 255. Scaling
    // the colour as well brings it to 128, like the other two sprites.
    faded->setOpacity(128);
    faded->setPosition(32, 8);
    m_scene->addChild(faded);
    frame();
    for (int x : {16, 48, 32}) {
        // The faded sprite stands at (32, 8), the other two at y 32, so the column tells which row
        // to read.
        const int y = x == 32 ? 8 : 32;
        const unsigned int p = pixel(x, y);
        // Half-covered blue in all three cases: red comes to 128 and blue to 255 * (255 - 128) /
        // 255 = 127. The tolerance of 2 leaves room for rounding in the blend.
        EXPECT_NEAR(static_cast<int>(p >> 24), 128, 2) << x;
        EXPECT_EQ((p >> 16) & 0xFF, 0u) << x;
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 127, 2) << x;
    }
}

// A node that clips its children to a rectangle through the GL view's scissor, nesting
// inside an outer one as the scroll layer and the reels do.
class ScissorNode : public Node {
public:
    static ScissorNode* create(const Rect& rect) {
        ScissorNode* node = new ScissorNode();
        node->init();
        node->m_rect = rect;
        return autoreleased(node);
    }
    // Saves the scissor in force, narrows it to the part shared with its own rectangle, visits the
    // subtree and then puts the old state back, so that siblings drawn later are clipped as
    // before.
    void visit() override {
        GLView* view = Director::shared().getOpenGLView();
        const bool outer = view->isScissorEnabled();
        const Rect saved = view->getScissorRect();
        Rect clip = m_rect;
        // The view's rectangle counts only while its scissor is on; otherwise it may be left over
        // from an earlier node.
        if (outer) {
            const float left = std::max(clip.getMinX(), saved.getMinX());
            const float bottom = std::max(clip.getMinY(), saved.getMinY());
            const float right = std::min(clip.getMaxX(), saved.getMaxX());
            const float top = std::min(clip.getMaxY(), saved.getMaxY());
            // Rectangles that do not meet would give a negative width or height; these become 0.
            // Where they do meet, as 8..48 and 24..64 in the test below, left is 24, right 48 and
            // the width 24.
            clip = Rect(left, bottom, std::max(right - left, 0.0f), std::max(top - bottom, 0.0f));
        }
        view->setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
        view->setScissorEnabled(true);
        Node::visit();
        // Inside an outer scissor the switch stays on and only the rectangle goes back. Without
        // one, switching it off is enough.
        if (outer) {
            view->setScissorInPoints(saved.origin.x, saved.origin.y, saved.size.width, saved.size.height);
        } else {
            view->setScissorEnabled(false);
        }
    }

private:
    // In the view's points. It goes to the view as it is, so moving the node does not move the
    // clip.
    Rect m_rect;
};

TEST_F(RendererTest, ScissorsNestAndAreRestored) {
    ScissorNode* outer = ScissorNode::create(Rect(8, 8, 40, 40));
    ScissorNode* inner = ScissorNode::create(Rect(24, 24, 40, 40));
    // Larger than both rectangles, so the edges tested below come from the scissors and not from
    // the layer itself.
    inner->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 64, 64));
    outer->addChild(inner);
    // Drawn after the inner one, still inside the outer scissor.
    LayerColor* after = LayerColor::create(Color4B(0, 255, 0, 255), 16, 16);
    outer->addChild(after, 1);
    m_scene->addChild(outer);
    // Drawn last, with z 2, and wholly outside the outer rectangle: blue at (2, 2) shows that the
    // scissor was off again by then.
    LayerColor* outside = LayerColor::create(Color4B(0, 0, 255, 255), 4, 4);
    m_scene->addChild(outside, 2);
    frame();
    // The shared part is 24..48: pixel 24 is the first inside and 47 the last. (23, 40) is in the
    // outer rectangle but not in the inner one, so it stays black.
    EXPECT_EQ(pixel(24, 24), kRed);
    EXPECT_EQ(pixel(47, 47), kRed);
    EXPECT_EQ(pixel(48, 48), kBlack);
    EXPECT_EQ(pixel(23, 40), kBlack);
    EXPECT_EQ(pixel(10, 10), kGreen);
    EXPECT_EQ(pixel(4, 4), kBlack);
    EXPECT_EQ(pixel(2, 2), kBlue);
    EXPECT_FALSE(m_view->isScissorEnabled());
    EXPECT_TRUE(renderer().isPointVisible(after, Point(12, 12)));
    // (4, 12) lies within the 16 x 16 layer but left of the outer scissor's edge at 8, so a point
    // that was clipped away does not count as visible.
    EXPECT_FALSE(renderer().isPointVisible(after, Point(4, 12)));
}

TEST_F(RendererTest, StencilClippingCutsExactlyAndInverted) {
    struct Case {
        bool inverted;
        float threshold;
        unsigned int inside;
        unsigned int outside;
    };
    const Case cases[] = {
        {false, 1.0f, kRed, kBlack}, {true, 1.0f, kBlack, kRed}, {false, 0.5f, kRed, kBlack}};
    for (const Case& c : cases) {
        // Each case starts with a new director state and its own scene, so nothing of the previous
        // clip is drawn. m_scene has to be set anew because the old scene is no longer the running
        // one.
        director().reset();
        m_scene = Scene::create();
        director().runWithScene(m_scene);
        // The stencil: a 16 x 16 quad at (16..32, 16..32), drawn through a texture whose
        // right half is transparent (cut by the alpha threshold only).
        std::vector<unsigned char> bytes;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const unsigned char alpha = c.threshold < 1.0f && x >= 8 ? 0 : 255;
                bytes.insert(bytes.end(), {255, 255, 255, alpha});
            }
        }
        // The threshold is part of the texture's key, so the half-transparent picture does not
        // share a name with the opaque one. The two cases with 1.0 use equal bytes and may share
        // theirs.
        Sprite* shape = Sprite::createWithTexture(TextureCache::shared().addImage(
            Image::createWithRgba(16, 16, bytes, false), "shape" + std::to_string(c.threshold)));
        shape->setPosition(24, 24);
        ClippingNode* clip = ClippingNode::create(shape);
        clip->setInverted(c.inverted);
        clip->setAlphaThreshold(c.threshold);
        clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 64, 64));
        m_scene->addChild(clip);
        frame();
        // (16, 16) is the stencil's first corner pixel and (23, 31) the last one of its left half
        // at the far edge; (15, 20) and (20, 32) lie one pixel outside.
        EXPECT_EQ(pixel(16, 16), c.inside) << c.inverted << c.threshold;
        EXPECT_EQ(pixel(23, 31), c.inside) << c.inverted << c.threshold;
        EXPECT_EQ(pixel(15, 20), c.outside) << c.inverted << c.threshold;
        EXPECT_EQ(pixel(20, 32), c.outside) << c.inverted << c.threshold;
        // x 28 falls on texel column 12, in the right half. With the 0.5 threshold its alpha of 0
        // cuts it out of the stencil; in the other cases the quad is opaque there.
        EXPECT_EQ(pixel(28, 20), c.threshold < 1.0f ? c.outside : c.inside) << c.inverted << c.threshold;
    }
}

TEST_F(RendererTest, NestedStencilsIntersect) {
    ClippingNode* outer = ClippingNode::create(LayerColor::create(Color4B(255, 255, 255, 255), 32, 32));
    LayerColor* innerShape = LayerColor::create(Color4B(255, 255, 255, 255), 32, 32);
    // This stencil covers 16..48 and the outer one 0..32, so red may show at 16..32 only. (40, 40)
    // is in the inner one alone and (10, 20) in the outer one alone, and both stay black.
    innerShape->setPosition(16, 16);
    ClippingNode* inner = ClippingNode::create(innerShape);
    inner->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 64, 64));
    outer->addChild(inner);
    // After the inner node, only the outer stencil holds.
    LayerColor* after = LayerColor::create(Color4B(0, 255, 0, 255), 8, 8);
    outer->addChild(after, 1);
    m_scene->addChild(outer);
    frame();
    EXPECT_EQ(pixel(20, 20), kRed);
    EXPECT_EQ(pixel(31, 31), kRed);
    EXPECT_EQ(pixel(40, 40), kBlack);
    EXPECT_EQ(pixel(10, 20), kBlack);
    // Inside the outer stencil but outside the inner one: green here would be missing if the inner
    // stencil were still in force.
    EXPECT_EQ(pixel(4, 4), kGreen);
}

TEST_F(RendererTest, ContextLossRedrawsTheSamePixels) {
    // Lives until the end of the test, so grey.png is still there when the textures are loaded
    // again.
    testsupport::TempFolder folder;
    // A texture from a file and one from raw pixels, and a program of the game's own.
    ASSERT_TRUE(Image::createWithRgba(4, 4, std::vector<unsigned char>(64, 200), false)
                    ->saveToPng(folder.file("grey.png")));
    Sprite* fromFile = Sprite::create(folder.file("grey.png"));
    ASSERT_NE(fromFile, nullptr);
    fromFile->setScale(4.0f);
    fromFile->setPosition(16, 16);
    Sprite* fromPixels = Sprite::createWithTexture(solid("pixels", 8, 8, kRed));
    fromPixels->setPosition(48, 48);
    // The shader swaps red and blue, so the red sprite shows as blue. That makes it visible in the
    // pixels whether this program is in use, both before and after the loss.
    GLProgram* custom =
        GLProgram::create(GLProgramCache::kPositionTextureColorVertexSource,
                          "precision lowp float; varying vec2 v_texCoord; uniform sampler2D u_texture;"
                          "void main() { gl_FragColor = texture2D(u_texture, v_texCoord).bgra; }");
    ASSERT_NE(custom, nullptr);
    GLProgramCache::shared().addProgram(custom, "test_swap");
    fromPixels->setShaderProgram(custom);
    m_scene->addChild(fromFile);
    m_scene->addChild(fromPixels);
    const std::vector<unsigned char> before = frame()->getRgba();
    EXPECT_EQ(pixel(48, 48), kBlue);

    const unsigned int generation = GLContext::generation();
    renderer().loseContext();
    director().stepFrame(1.0f / 60.0f); // no context: nothing drawn, nothing breaks
    // Starts a new context, which raises the generation by one. The rest of the test needs it, so
    // a failure ends the test here.
    ASSERT_TRUE(renderer().init(kWidth, kHeight));
    EXPECT_EQ(GLContext::generation(), generation + 1);
    EXPECT_EQ(fromFile->getTexture()->getReloadCount(), 1);
    // The test does nothing to rebuild the program: the same object has to be linked again by
    // itself, and likewise the sprites keep the textures they had.
    EXPECT_TRUE(custom->isLinked());
    EXPECT_EQ(frame()->getRgba(), before);
    // The cache is shared and outlives this test, so null is passed for the key added above.
    GLProgramCache::shared().addProgram(nullptr, "test_swap");
}

TEST_F(RendererTest, BadProgramsAndPicturesAreRefusedWithALogLine) {
    testsupport::LogCapture log;
    EXPECT_EQ(GLProgram::create("void main() { gl_Position = nonsense; }", "void main() {}"), nullptr);
    // Asserted before the first line is read below, since an empty list has no element 0.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("does not compile"), std::string::npos);
    log.clear();
    // With the renderer on, a missing picture gives no texture (and no blank sprite).
    EXPECT_EQ(Sprite::create("Nowhere/missing.png"), nullptr);
    // The count covers the picture alone, because the shader's line was cleared before.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(RendererTest, FrameIsWrittenAsPng) {
    // Covers half the width, so the picture read back has both a drawn part and an empty part to
    // compare.
    m_scene->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 32, 64));
    frame();
    testsupport::TempFolder folder;
    ASSERT_TRUE(renderer().saveFrame(folder.file("frame.png")));
    Image* read = Image::createWithFile(folder.file("frame.png"));
    ASSERT_NE(read, nullptr);
    // Compares all the bytes, so writing and reading must lose nothing, alpha included.
    EXPECT_EQ(read->getRgba(), m_frame->getRgba());
    EXPECT_EQ(read->pixelAt(10, 10), kGreen);
    EXPECT_EQ(read->pixelAt(40, 10), kBlack);
}

} // namespace

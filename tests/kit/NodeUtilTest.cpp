/*
 * Checks that addSprite centres a child's anchor, places it at a fraction of the parent's size,
 * and changes nothing when either node is null.
 */
#include "kit/NodeUtil.h"

#include "engine/runtime/Node.h"

#include <gtest/gtest.h>

namespace {

TEST(NodeUtil, AddSpriteAtARelativePoint) {
    engine::Node* parent = engine::Node::create();
    parent->setContentSize(engine::Size(200, 100));
    engine::Node* child = engine::Node::create();
    addSprite(parent, child, 3, engine::Point(0.25f, 0.5f));
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(child->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    // 0.25 * 200 and 0.5 * 100 both give 50.
    EXPECT_EQ(child->getPosition(), engine::Point(50, 50));
    EXPECT_EQ(child->getZOrder(), 3);

    engine::Node* orphan = engine::Node::create();
    addSprite(nullptr, orphan, 1, engine::Point(0.5f, 0.5f));
    EXPECT_EQ(orphan->getParent(), nullptr);
    EXPECT_EQ(orphan->getPosition(), engine::Point());
    addSprite(parent, nullptr, 1, engine::Point(0.5f, 0.5f));
    // Only the first child counts.
    EXPECT_EQ(parent->getChildren().size(), 1u);
}

} // namespace

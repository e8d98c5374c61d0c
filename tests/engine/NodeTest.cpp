/*
 * Checks the node tree: child order, refused additions, coordinate conversion, opacity and colour
 * cascades, lifecycle calls and timers. Probe nodes write to the fixture's journal or to a counter
 * in the test, and the expected value is compared whole, so an extra or misplaced call fails too.
 * Tests that depend on time put a scene on with runScene() and advance it with step(), since
 * timers and actions stand still outside a running scene. Created nodes are autoreleased, so a
 * node that must outlive its place in the tree is held in a Ref.
 */
#include "engine/RuntimeTestSupport.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/TransitionFade.h"
#include "support/LogCapture.h"

#include <functional>

using namespace engine;
using namespace runtimetest;

namespace {

using Journal = std::vector<std::string>;

// The z order is stored on the node itself, where the one-argument addChild finds it.
Node* tagged(int tag, int z = 0) {
    Node* node = Node::create();
    node->setTag(tag);
    node->setZOrder(z);
    return node;
}

std::vector<int> tagsOf(const std::vector<Node*>& nodes) {
    std::vector<int> tags;
    for (Node* node : nodes) {
        tags.push_back(node->getTag());
    }
    return tags;
}

// Reads the stored child list, which is in order of arrival; the draw order is a separate list
// that the tests compare through tagsOf.
std::vector<int> childTags(const Node* parent) {
    std::vector<int> tags;
    for (const Ref<Node>& child : parent->getChildren()) {
        tags.push_back(child->getTag());
    }
    return tags;
}

// Records which tree functions run, to see that the short forms go through the full ones.
class RoutingNode : public Node {
public:
    static RoutingNode* create(Journal* journal) {
        RoutingNode* node = new RoutingNode();
        node->m_journal = journal;
        return autoreleased(node);
    }
    // Overriding one overload hides the others, so the using declaration below brings them back;
    // the short calls then compile and arrive here through virtual dispatch.
    void addChild(Node* child, int zOrder, int tag) override {
        m_journal->push_back("add z=" + std::to_string(zOrder) + " tag=" + std::to_string(tag));
        Node::addChild(child, zOrder, tag);
    }
    using Node::addChild;
    void removeFromParentAndCleanup(bool cleanup) override {
        m_journal->push_back(cleanup ? "remove with cleanup" : "remove");
        Node::removeFromParentAndCleanup(cleanup);
    }

private:
    Journal* m_journal = nullptr;
};

// Counts timer calls and per-frame updates into one int, so a test that uses both expects their
// sum. The int belongs to the test and has to outlive the node.
class Ticking : public Node {
public:
    static Ticking* create(int* ticks) {
        Ticking* node = new Ticking();
        node->m_ticks = ticks;
        return autoreleased(node);
    }
    void tick(float) { ++*m_ticks; }
    void update(float) override { ++*m_ticks; }

private:
    int* m_ticks = nullptr;
};

class NodeTest : public RuntimeTest {
protected:
    Journal journal;
};

// Allows a small error because rotation and skew go through floating-point trigonometry.
void expectRect(const Rect& actual, float x, float y, float w, float h) {
    EXPECT_NEAR(actual.origin.x, x, 1e-3);
    EXPECT_NEAR(actual.origin.y, y, 1e-3);
    EXPECT_NEAR(actual.size.width, w, 1e-3);
    EXPECT_NEAR(actual.size.height, h, 1e-3);
}

} // namespace

TEST_F(NodeTest, ChildrenKeepArrivalOrderAndDrawByZThenArrival) {
    Ref<Node> parent = Node::create();
    parent->addChild(tagged(1), 0);
    parent->addChild(tagged(2), -1);
    parent->addChild(tagged(3), 0);
    parent->addChild(tagged(4), 0);
    parent->addChild(tagged(3, 9)); // same tag again
    EXPECT_EQ(childTags(parent), (std::vector<int>{1, 2, 3, 4, 3}));
    // Tag 2 has z -1 and comes first; tags 1, 3 and 4 share z 0 and keep their arrival order; the
    // second 3 has z 9 and comes last.
    EXPECT_EQ(tagsOf(parent->getChildrenInDrawOrder()), (std::vector<int>{2, 1, 3, 4, 3}));
    // With a repeated tag, the lookup gives the child that arrived first.
    EXPECT_EQ(parent->getChildByTag(3), parent->getChildren()[2].get());

    // A reordered child comes last among its equals; setZOrder goes through the parent.
    parent->reorderChild(parent->getChildByTag(1), 0);
    EXPECT_EQ(tagsOf(parent->getChildrenInDrawOrder()), (std::vector<int>{2, 3, 4, 1, 3}));
    parent->getChildByTag(2)->setZOrder(5);
    EXPECT_EQ(tagsOf(parent->getChildrenInDrawOrder()), (std::vector<int>{3, 4, 1, 2, 3}));
    // Reordering and z changes affect only the draw order; the arrival order stays as it was.
    EXPECT_EQ(childTags(parent), (std::vector<int>{1, 2, 3, 4, 3}));

    // Only the first child with the tag goes; the later 3 stays at the end.
    parent->removeChildByTag(3, true);
    EXPECT_EQ(childTags(parent), (std::vector<int>{1, 2, 4, 3}));
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ShortFormsGoThroughTheVirtualFullForms) {
    Ref<RoutingNode> parent = RoutingNode::create(&journal);
    Node* child = tagged(7, 3);
    parent->addChild(child);
    Node* second = tagged(8, 1);
    parent->addChild(second, 4);
    // The one-argument form passes on the child's own z and tag; the two-argument form replaces z
    // 1 with 4 but keeps the tag 8.
    EXPECT_EQ(journal, (Journal{"add z=3 tag=7", "add z=4 tag=8"}));

    journal.clear();
    Ref<RoutingNode> leaf = RoutingNode::create(&journal);
    parent->addChild(leaf, 0, 5);
    // Adding the leaf wrote an entry through its parent, so the journal is emptied again before
    // the removal is observed.
    journal.clear();
    leaf->removeFromParent();
    EXPECT_EQ(journal, Journal{"remove with cleanup"});
    parent->addChild(leaf, 0, 5);
    journal.clear();
    // The action waits until the parent joins the running scene below. The next step runs it, and
    // the entry without "with cleanup" shows that its false argument reached the virtual function.
    leaf->runAction(RemoveSelf::create(false));
    runScene()->addChild(parent);
    step();
    EXPECT_EQ(journal, Journal{"remove"});
    EXPECT_EQ(leaf->getParent(), nullptr);
}

TEST_F(NodeTest, RefusesChildrenThatCannotBeAdded) {
    testsupport::LogCapture log;
    Ref<Node> parent = Node::create();
    Ref<Node> other = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    other->addChild(child);  // has a parent already
    // Parents hold their children by reference, so a loop would keep its nodes alive for good and
    // leave walks over the tree without an end.
    child->addChild(parent); // would close a loop
    parent->addChild(parent);
    parent->addChild(nullptr);
    // Each refusal must leave both sides as they were: the child keeps its first parent, and
    // neither the other node nor the child gains anything.
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_TRUE(log.contains("already has a parent"));
}

TEST_F(NodeTest, GeometryOfAnchorScaleRotationAndParents) {
    struct Case {
        const char* name;
        std::function<void(Node*)> setup;
        Rect box;
        Point worldOfCorner; // the node's (content width, 0) in the scene
    };
    // Every case starts from a 100 by 50 node at (200, 300). With a centred anchor its lower left
    // corner is at (200 - 50, 300 - 25) = (150, 275), and the corner at (100, 0) lands on (250,
    // 275).
    const std::vector<Case> cases = {
        {"anchor at the centre", [](Node* n) { n->setAnchorPoint(Point(0.5f, 0.5f)); },
         Rect(150, 275, 100, 50), Point(250, 275)},
        {"anchor ignored for the position",
         [](Node* n) {
             n->setAnchorPoint(Point(0.5f, 0.5f));
             // The position now places the lower left corner instead of the anchor.
             n->ignoreAnchorPointForPosition(true);
         },
         Rect(200, 300, 100, 50), Point(300, 300)},
        {"scale about the anchor",
         [](Node* n) {
             n->setAnchorPoint(Point(0.5f, 0.5f));
             n->setScale(2.0f);
         },
         Rect(100, 250, 200, 100), Point(300, 250)},
        {"scale about the anchor, corner placed",
         [](Node* n) {
             n->setAnchorPoint(Point(0.5f, 0.5f));
             // The unscaled corner is placed at (200, 300), which puts the anchor at (250, 325).
             // Scaling by 2 about that point moves the corner to (250 - 100, 325 - 50) = (150,
             // 275).
             n->ignoreAnchorPointForPosition(true);
             n->setScale(2.0f);
         },
         Rect(150, 275, 200, 100), Point(350, 275)},
        {"rotation clockwise",
         [](Node* n) {
             n->setAnchorPoint(Point(0.5f, 0.5f));
             // The tested corner is (50, -25) from the anchor. A clockwise quarter turn makes that
             // (-25, -50), hence (175, 250), and the box swaps its width and height.
             n->setRotation(90.0f);
         },
         Rect(175, 250, 50, 100), Point(175, 250)},
        {"negative x scale mirrors",
         [](Node* n) {
             n->setAnchorPoint(Point(0, 0));
             // The node now extends left from x 200, so the box starts at 100 and its right-hand
             // corner lands there.
             n->setScaleX(-1.0f);
         },
         Rect(100, 300, 100, 50), Point(100, 300)},
        {"skew x by 45 degrees",
         [](Node* n) {
             n->setAnchorPoint(Point(0, 0));
             // Points move right by their height times tan 45, which is 1: the top edge shifts by
             // 50 and widens the box to 150, while the bottom corner stays put.
             n->setSkewX(45.0f);
         },
         Rect(200, 300, 150, 50), Point(300, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Node> parent = Node::create();
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setPosition(200, 300);
        c.setup(node);
        parent->addChild(node);
        expectRect(node->boundingBox(), c.box.origin.x, c.box.origin.y, c.box.size.width, c.box.size.height);
        const Point corner = node->convertToWorldSpace(Point(100, 0));
        EXPECT_NEAR(corner.x, c.worldOfCorner.x, 1e-3);
        EXPECT_NEAR(corner.y, c.worldOfCorner.y, 1e-3);
        // Converting back must return the starting point, which checks the inverse for each
        // transform.
        const Point back = node->convertToNodeSpace(corner);
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 0, 1e-3);
    }
}

TEST_F(NodeTest, ConversionsThroughNestedParents) {
    Ref<Node> root = Node::create();
    Node* parent = Node::create();
    parent->setPosition(10, 20);
    parent->setScale(2.0f);
    root->addChild(parent);
    Node* child = Node::create();
    child->setPosition(5, 5);
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Point(0.5f, 0.5f));
    parent->addChild(child);
    const Point world = child->convertToWorldSpace(Point(0, 0));
    // Half the child's size cancels its position of 5, so its corner lies on the parent's origin
    // at (10, 20).
    EXPECT_NEAR(world.x, 10 + 2 * (5 - 5), 1e-4);
    EXPECT_NEAR(world.y, 20 + 2 * (5 - 5), 1e-4);
    // The AR forms measure from the anchor: (5, 5) doubled by the parent's scale and moved by (10,
    // 20) gives (20, 30).
    const Point centre = child->convertToWorldSpaceAR(Point(0, 0));
    EXPECT_NEAR(centre.x, 20, 1e-4);
    EXPECT_NEAR(centre.y, 30, 1e-4);
    // World x 22 is 2 to the right of the anchor, which is 1 in the child's own units because the
    // parent doubles them.
    const Point local = child->convertToNodeSpaceAR(Point(22, 30));
    EXPECT_NEAR(local.x, 1, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);
}

TEST_F(NodeTest, OpacityAndColourCascadeToChildren) {
    Ref<Node> parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255); // the child does not cascade
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // Displayed opacity is the node's own times its parent's displayed value over 255: 128 * 128 /
    // 255 is 64.25, cut to 64.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    // A child added later takes the cascade; one taken out shows its own value again.
    Node* late = Node::create();
    late->setOpacity(200);
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 100);
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedOpacity(), 200);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(200, 100, 0));
    child->setColor(Color3B(255, 128, 255));
    // Channels multiply in the same way: green is 128 * 100 / 255, about 50. The grandchild stays
    // white because the child cascades opacity but not colour.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(200, 50, 0));
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B(255, 255, 255));
    // Switching the cascade off must restore the child's own colour at once, not at the next
    // change.
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 128, 255));
}

TEST_F(NodeTest, AddedToARunningSceneEntersAtOnceAndLeavesOnRemoval) {
    Scene* scene = runScene();
    LifecycleProbe* probe = LifecycleProbe::create("p", &journal);
    // Keeps the probe alive while it is out of the scene, so it can be questioned and added again.
    Ref<LifecycleProbe> keep = probe;
    scene->addChild(probe);
    EXPECT_TRUE(probe->isRunning());
    // The scene has already finished entering, so a newcomer gets both calls inside addChild,
    // without a step.
    EXPECT_EQ(journal, (Journal{"p.enter", "p.finished"}));
    journal.clear();
    probe->removeFromParentAndCleanup(false);
    EXPECT_EQ(journal, (Journal{"p.exitStart", "p.exit"}));
    EXPECT_FALSE(probe->isRunning());
    journal.clear();
    scene->addChild(probe);
    probe->removeFromParent();
    // Cleanup comes last, after the exit, and only from the removal that asks for it.
    EXPECT_EQ(journal, (Journal{"p.enter", "p.finished", "p.exitStart", "p.exit", "p.cleanup"}));
}

TEST_F(NodeTest, NodeAddedDuringAnEnteringTransitionFinishesWithTheScene) {
    runScene();
    Scene* incoming = probeScene("scene", &journal);
    director().replaceScene(TransitionFade::create(0.5f, incoming));
    step();
    // The scene has entered but its transition is still under way, so the new child gets only the
    // enter call.
    incoming->addChild(LifecycleProbe::create("late", &journal));
    EXPECT_EQ(journal, (Journal{"scene.enter", "late.enter"}));
    // With the earlier step this makes 30, the full 0.5 s; the finishing call then reaches the
    // scene before its child.
    step(29);
    EXPECT_EQ(journal, (Journal{"scene.enter", "late.enter", "scene.finished", "late.finished"}));
}

TEST_F(NodeTest, TimersAndActionsPauseWhileNotRunningAndCleanupStopsTheSubtree) {
    Scene* scene = runScene();
    int ticks = 0;
    // Held here because the branch spends several steps outside the scene, where nothing else
    // would own it.
    Ref<Node> branch = Node::create();
    Ticking* leaf = Ticking::create(&ticks);
    branch->addChild(leaf);
    leaf->schedule(scheduleSelector(&Ticking::tick));
    leaf->runAction(MoveBy::create(1.0f, Point(60, 0)));
    step(5);
    EXPECT_EQ(ticks, 0); // not in a running scene yet
    scene->addChild(branch);
    step(6);
    EXPECT_EQ(ticks, 6);
    // 60 points a second is 1 point a frame. A value of 6 shows that the five steps before joining
    // were not made up for.
    EXPECT_NEAR(leaf->getPositionX(), 6, 1e-3);

    // Without cleanup the timer and the action are only paused, so they later go on from 6 rather
    // than starting again.
    branch->removeFromParentAndCleanup(false);
    step(6);
    EXPECT_EQ(ticks, 6);
    scene->addChild(branch);
    step(6);
    EXPECT_EQ(ticks, 12);
    EXPECT_NEAR(leaf->getPositionX(), 12, 1e-3);

    branch->removeFromParent(); // with cleanup
    // The cleanup was asked of the branch but has to reach the leaf below it.
    EXPECT_FALSE(leaf->isScheduled(scheduleSelector(&Ticking::tick)));
    EXPECT_EQ(leaf->numberOfRunningActions(), 0u);
    scene->addChild(branch);
    step(6);
    EXPECT_EQ(ticks, 12);
}

TEST_F(NodeTest, NodeTimersThroughTheScheduler) {
    Scene* scene = runScene();
    int ticks = 0;
    Ticking* node = Ticking::create(&ticks);
    scene->addChild(node);
    node->scheduleUpdate();
    node->schedule(scheduleSelector(&Ticking::tick), 0.5f);
    // The same selector again: only the interval changes.
    node->schedule(scheduleSelector(&Ticking::tick), 0.25f);
    EXPECT_TRUE(node->isScheduled(scheduleSelector(&Ticking::tick)));
    // Had the interval stayed at 0.5 s, the timer would fire once in these 30 frames and the total
    // would be 31.
    step(30);
    // 30 updates, and the timer (now every 0.25 s) at frames 15 and 30.
    EXPECT_EQ(ticks, 32);
    node->unscheduleUpdate();
    node->unschedule(scheduleSelector(&Ticking::tick));
    step(30);
    EXPECT_EQ(ticks, 32);
}

TEST_F(NodeTest, DestroyedNodeLeavesNoTimersOrActions) {
    Scene* scene = runScene();
    int ticks = 0;
    Scheduler* scheduler = director().getScheduler();
    // Timers that exist already are counted first, so the later check compares with this figure
    // and not with zero.
    const std::size_t timersBefore = scheduler->timerCount();
    {
        Ticking* node = Ticking::create(&ticks);
        scene->addChild(node);
        node->schedule(scheduleSelector(&Ticking::tick));
        node->scheduleUpdate();
        node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
        step();
        // Taken out without cleanup, then dropped: its destructor unschedules it.
        node->removeFromParentAndCleanup(false);
    }
    step();
    EXPECT_EQ(scheduler->timerCount(), timersBefore);
    // A RepeatForever does not end by itself, so zero means that it went with its node.
    EXPECT_EQ(director().getActionManager()->runningActionCount(), 0u);
    step(3);
    // Both ticks come from the one step in the scene: one update and one timer call.
    EXPECT_EQ(ticks, 2);
}

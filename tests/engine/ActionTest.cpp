/*
 * Runs actions on a node in a live scene, frame by frame, and checks when they end, which values
 * they leave and how often they start and stop. The fixture puts one node in a fresh scene; a test
 * runs actions on it, advances time with step() and then reads the node, a journal or a ProbeLog.
 * Sixty steps make one second, so 0.25 s is 15 frames. Running an action starts it at once, but
 * its time begins to pass with the next stepped frame. The autorelease pool is drained after a
 * frame, so an object needed across steps must be held by something else, such as a Ref or a
 * parent.
 */
#include "engine/RuntimeTestSupport.h"
#include "engine/runtime/Actions.h"
#include "support/LogCapture.h"

#include <cmath>
#include <deque>
#include <functional>
#include <string>

using namespace engine;
using namespace runtimetest;

namespace {

// What a probe action saw.
struct ProbeLog {
    int starts = 0;
    int stops = 0;
    // One entry per update call, in order, so the size tells how many frames reached the action
    // and the last entry tells where its progress ended.
    std::vector<float> updates;
};

// An interval action written the way the game's own actions are: start, update, stop, copy.
class ProbeAction : public ActionInterval {
public:
    // The log is borrowed and must outlive the action. It is set before the action is handed out,
    // because the overrides below write through the pointer without checking it.
    static ProbeAction* create(float duration, ProbeLog* log) {
        ProbeAction* action = new ProbeAction();
        action->initWithDuration(duration);
        action->m_log = log;
        return autoreleased(action);
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        ++m_log->starts;
    }
    void update(float progress) override { m_log->updates.push_back(progress); }
    void stop() override {
        ++m_log->stops;
        ActionInterval::stop();
    }
    // A copy writes to the same log as its source, so the counts of an action and its copies add
    // up in one place.
    ProbeAction* clone() const override { return create(m_fDuration, m_log); }
    // The probe records progress and moves nothing, so it has no direction to turn round and a
    // plain copy serves.
    ProbeAction* reverse() const override { return clone(); }

private:
    ProbeLog* m_log = nullptr;
};

// Reports its own destruction by raising a counter outside the node, which a test can still read
// when the node is gone. The counter has to outlive the node, and nodes have to come from
// create(), since the destructor uses the pointer unchecked.
class Counted : public Node {
public:
    static Counted* create(int* destroyed) {
        Counted* node = new Counted();
        node->m_destroyed = destroyed;
        return autoreleased(node);
    }
    ~Counted() override { ++*m_destroyed; }

private:
    int* m_destroyed = nullptr;
};

class ActionTest : public RuntimeTest {
protected:
    void SetUp() override {
        // The base set-up goes first: runScene() below needs the runtime it prepares.
        RuntimeTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }

    // Logs outlive the actions, which the tear-down stops.
    ProbeLog* newLog() {
        // The pointer handed out stays good when more logs are added, because growing a deque at
        // its end does not move its elements. A vector could move them and leave running probes
        // with dangling pointers.
        logs.emplace_back();
        return &logs.back();
    }
    // The action followed by a call that notes the frame it ran in.
    FiniteTimeAction* noteEnd(FiniteTimeAction* action, std::uint64_t* frame) {
        // The call is instant, so the sequence makes it in the very frame in which the action
        // ends. It needs no frame of its own, which would make the noted number one too high.
        return Sequence::create({action, CallFunc::create([this, frame] { *frame = currentFrame(); })});
    }
    // The frame being stepped, counted from 1 after the set-up.
    std::uint64_t currentFrame() const { return director().getTotalFrames() + 1 - m_uFirstFrame; }
    // Call this before stepping the first frame to be counted. While a callback runs, the
    // director's total does not yet include the frame in progress, hence the + 1 in
    // currentFrame(): with 200 frames done here, a call in the next frame gives 200 + 1 - 200 = 1.
    void startCounting() { m_uFirstFrame = director().getTotalFrames(); }

    // Declared before node, so it is destroyed after it: members go in reverse order.
    std::deque<ProbeLog> logs;
    Scene* scene = nullptr;
    // Held by a Ref so that the node survives tests that take it out of the scene.
    Ref<Node> node;

private:
    std::uint64_t m_uFirstFrame = 0;
};

void expectPoint(const Point& actual, float x, float y) {
    // Used where a value is interpolated and rounding may show. Exact end values are compared with
    // EXPECT_EQ instead.
    EXPECT_NEAR(actual.x, x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, y, 1e-3) << "y";
}

} // namespace

TEST_F(ActionTest, EachActionEndsInTheFrameItsTimeIsUp) {
    struct Case {
        const char* name;
        // A factory rather than a finished action: actions built along with the table would be
        // held by nothing but the pool and would be gone once the first case had stepped.
        std::function<FiniteTimeAction*()> make;
        std::uint64_t frame;
    };
    const std::vector<Case> cases = {
        {"instant alone: first frame", [] { return Show::create(); }, 1},
        {"zero duration: first frame", [] { return MoveBy::create(0.0f, Point(5, 0)); }, 1},
        {"0.5 s: frame 30", [] { return MoveTo::create(0.5f, Point(10, 10)); }, 30},
        {"1 s: frame 60", [] { return DelayTime::create(1.0f); }, 60},
        {"sequence: sum of members",
         [] {
             return Sequence::create({DelayTime::create(0.25f), DelayTime::create(0.25f)});
         },
         30},
        {"spawn: its longest member",
         [] {
             // The instant Hide and the 0.2 s delay end earlier, but the spawn lasts until its 0.5
             // s member is done: 0.5 x 60 = 30.
             return Spawn::create({DelayTime::create(0.2f), DelayTime::create(0.5f), Hide::create()});
         },
         30},
        {"repeat: times x member", [] { return Repeat::create(DelayTime::create(0.1f), 3); }, 18},
        {"ease: as its member", [] { return EaseSineOut::create(ScaleTo::create(0.5f, 2.0f)); }, 30},
        {"popup slide: 0.1 + 0.25 + 0.15 s",
         [] {
             return Sequence::create({MoveTo::create(0.1f, Point(0, 10)),
                                      EaseSineInOut::create(MoveTo::create(0.25f, Point(0, -30))),
                                      MoveTo::create(0.15f, Point(0, 0))});
         },
         30},
    };
    // The cases share one node and its position carries over from case to case, which does no harm
    // because just the end time is measured. 70 steps outlast the longest case, 60 frames, so the
    // node is idle again before the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint64_t ended = 0;
        startCounting();
        node->runAction(noteEnd(c.make(), &ended));
        step(70);
        EXPECT_EQ(ended, c.frame);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, SpeedScalesTheFrameTime) {
    std::uint64_t ended = 0;
    startCounting();
    // The noting call sits inside the Speed, so it is reached on the scaled time too: 1 s at
    // double speed takes 0.5 s, or 30 frames.
    Action* sped = node->runAction(Speed::create(noteEnd(DelayTime::create(1.0f), &ended), 2.0f));
    EXPECT_FALSE(sped->isDone());
    step(30);
    EXPECT_EQ(ended, 30u);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ProgressRisesToExactlyOneAndStopRunsOnce) {
    ProbeLog* log = newLog();
    node->runAction(ProbeAction::create(0.1f, log));
    EXPECT_EQ(log->starts, 1); // started when run, before any frame
    EXPECT_TRUE(log->updates.empty());
    // More frames than the 6 that 0.1 s takes, so an update or a second stop after the end would
    // show up in the counts.
    step(10);
    ASSERT_EQ(log->updates.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(log->updates[i], (i + 1) / 6.0f, 1e-5);
    }
    // Compared exactly, unlike the steps before it: the last update must deliver 1 itself and not
    // a sum of frame times that comes close to it.
    EXPECT_EQ(log->updates.back(), 1.0f);
    EXPECT_EQ(log->stops, 1);

    // One long frame: clamped to exactly 1.
    ProbeLog* late = newLog();
    node->runAction(ProbeAction::create(0.1f, late));
    // 5 s passes in a single frame, 50 times the duration, yet one update and one stop are
    // expected.
    director().stepFrame(5.0f);
    EXPECT_EQ(late->updates, std::vector<float>{1.0f});
    EXPECT_EQ(late->stops, 1);
}

TEST_F(ActionTest, StopRunsOnceHoweverTheActionGoes) {
    struct Case {
        const char* name;
        std::function<void(Action*)> remove;
    };
    const std::vector<Case> cases = {
        {"stopAction", [this](Action* action) { node->stopAction(action); }},
        {"stopActionByTag", [this](Action*) { node->stopActionByTag(42); }},
        {"stopAllActions", [this](Action*) { node->stopAllActions(); }},
        {"removed with cleanup", [this](Action*) { node->removeFromParentAndCleanup(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that follows a removal needs the node back in the scene, because actions do not
        // advance on a node that is not running.
        if (!node->getParent()) {
            scene->addChild(node);
        }
        ProbeLog* log = newLog();
        Action* action = node->runAction(ProbeAction::create(1.0f, log));
        // The tag is what the stopActionByTag case searches for; the other cases ignore it.
        action->setTag(42);
        step(3);
        c.remove(action);
        EXPECT_EQ(log->stops, 1);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        // Steps on after the removal: the updates must stay at the 3 made before it, and the stop
        // must not come a second time.
        step(3);
        EXPECT_EQ(log->updates.size(), 3u);
        EXPECT_EQ(log->stops, 1);
    }
}

TEST_F(ActionTest, MembersOfCompositesStartAndStopOncePerRun) {
    ProbeLog* first = newLog();
    ProbeLog* second = newLog();
    ProbeLog* repeated = newLog();
    ProbeLog* spawned = newLog();
    // Timeline in frames: first ends at 6, second at 12, the three repeats of 3 frames at 21 and
    // the spawn at 27. The 3 + 60 steps below therefore run past the end.
    node->runAction(
        Sequence::create({ProbeAction::create(0.1f, first), ProbeAction::create(0.1f, second),
                          Repeat::create(ProbeAction::create(0.05f, repeated), 3),
                          Spawn::create({ProbeAction::create(0.05f, spawned), DelayTime::create(0.1f)})}));
    step(3);
    EXPECT_EQ(first->starts, 1);
    EXPECT_EQ(second->starts, 0); // waits for its turn
    step(60);
    for (ProbeLog* log : {first, second, spawned}) {
        EXPECT_EQ(log->starts, 1);
        EXPECT_EQ(log->stops, 1);
        EXPECT_EQ(log->updates.back(), 1.0f);
    }
    // Each round of a repeat is a full run of the same member, with its own start and stop.
    EXPECT_EQ(repeated->starts, 3);
    EXPECT_EQ(repeated->stops, 3);
    // The spawned member starts in the frame the repeat ends (with that frame's leftover
    // time) and stops at its own end three frames later, not with the spawn.
    EXPECT_EQ(spawned->updates.size(), 4u);

    // Stopped early: the running member stops, later ones never start.
    ProbeLog* running = newLog();
    ProbeLog* later = newLog();
    Action* sequence = node->runAction(
        Sequence::create({ProbeAction::create(0.5f, running), ProbeAction::create(0.5f, later)}));
    // 5 of the first member's 30 frames, so the sequence is stopped while its second member is
    // still waiting.
    step(5);
    node->stopAction(sequence);
    EXPECT_EQ(running->stops, 1);
    EXPECT_EQ(later->starts, 0);
    EXPECT_EQ(later->stops, 0);
}

TEST_F(ActionTest, InstantMembersAfterAnEndingMemberRunInTheSameFrame) {
    std::vector<std::string> journal;
    node->runAction(Sequence::create({MoveTo::create(0.5f, Point(100, 0)), CallFunc::create([&] {
                                          // The x position in the text proves the order: 100 means
                                          // that the move had set its end point before the call
                                          // ran, and that Place had not yet moved the node to 7.
                                          journal.push_back("call at x=" +
                                                            std::to_string(int(node->getPositionX())));
                                      }),
                                      Hide::create(), Place::create(Point(7, 7))}));
    // One frame short of the 30 that 0.5 s takes; none of the instant members may have run yet.
    step(29);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(node->isVisible());
    step();
    EXPECT_EQ(journal, std::vector<std::string>{"call at x=100"});
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Point(7, 7));
}

TEST_F(ActionTest, LeftoverTimeGoesToTheNextMember) {
    node->runAction(
        Sequence::create({MoveBy::create(0.25f, Point(60, 0)), MoveBy::create(0.25f, Point(0, 60))}));
    // 20 frames less the first move's 15 leave 5 of the second's 15, so y is 60 / 3 = 20.
    step(20); // 1/3 s: the first move done, a third of the second
    expectPoint(node->getPosition(), 60, 20);
    step(10);
    EXPECT_EQ(node->getPosition(), Point(60, 60));
}

TEST_F(ActionTest, PopupSlideReachesEachPointOnTime) {
    // Resting point T = (0, 0), overshoot 30, from one window height above.
    node->setPosition(0, 800);
    node->runAction(Sequence::create({MoveTo::create(0.1f, Point(0, 830)),
                                      EaseSineInOut::create(MoveTo::create(0.25f, Point(0, -30))),
                                      MoveTo::create(0.15f, Point(0, 0))}));
    // The slide's parts end at frames 6, 6 + 15 = 21 and 21 + 9 = 30, which are the three points
    // checked here.
    step(6);
    EXPECT_EQ(node->getPosition(), Point(0, 830));
    step(15);
    // The last move already has the frame's leftover (a few millionths of a second).
    expectPoint(node->getPosition(), 0, -30);
    step(9);
    EXPECT_EQ(node->getPosition(), Point(0, 0));
}

TEST_F(ActionTest, MovesOnOneNodeAddUp) {
    node->runAction(MoveBy::create(0.5f, Point(100, 0)));
    // With another move running, a MoveTo adds its share of the way from start to target instead
    // of forcing the position. From (0, 0) it contributes (0, 50), so the node ends at (100, 50)
    // and not at (0, 50).
    node->runAction(MoveTo::create(0.5f, Point(0, 50)));
    node->runAction(BezierBy::create(0.5f, BezierConfig{Point(0, 40), Point(0, 40), Point(0, 0)}));
    step(15);
    // Halfway: 50 + 25, and the closed curve at its top, 3/8 of 2 x 40 = 30.
    expectPoint(node->getPosition(), 50, 25 + 30);
    step(15);
    expectPoint(node->getPosition(), 100, 50);

    // A position set while a move runs is kept.
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(0.5f, Point(10, 0)));
    step(15);
    // Halfway through, x is 5 and y jumps to 200. The move then adds its remaining 5 to x and
    // leaves y alone.
    node->setPosition(node->getPositionX(), 200);
    step(15);
    expectPoint(node->getPosition(), 10, 200);
}

TEST_F(ActionTest, EndValuesAreExact) {
    // Fractions without an exact binary form: start plus distance could miss the target by a
    // rounding error, so the equality checks below would notice an end value that was summed up.
    node->setPosition(0.1f, 0.7f);
    node->setOpacity(255);
    node->runAction(Spawn::create({MoveTo::create(0.3f, Point(0.3f, 0.9f)), ScaleTo::create(0.3f, 1.1f, 0.9f),
                                   RotateTo::create(0.3f, -370.0f), FadeTo::create(0.3f, 153),
                                   TintTo::create(0.3f, 200, 100, 0)}));
    step(18);
    EXPECT_EQ(node->getPosition(), Point(0.3f, 0.9f));
    EXPECT_EQ(node->getScaleX(), 1.1f);
    EXPECT_EQ(node->getScaleY(), 0.9f);
    // The angle is kept as given and not brought into the range of one turn.
    EXPECT_EQ(node->getRotation(), -370.0f);
    EXPECT_EQ(node->getOpacity(), 153);
    EXPECT_EQ(node->getColor(), Color3B(200, 100, 0));

    node->runAction(Sequence::create({FadeIn::create(0.1f),
                                      CallFunc::create([this] { EXPECT_EQ(node->getOpacity(), 255); }),
                                      FadeOut::create(0.1f)}));
    // One of 6 frames: a sixth of 255 is about 42. Starting from the current opacity of 153 would
    // give at least 153.
    step();
    EXPECT_LT(node->getOpacity(), 100); // a fade-in starts from transparent
    step(12);
    EXPECT_EQ(node->getOpacity(), 0);

    node->runAction(Sequence::create(
        {ScaleBy::create(0.1f, 2.0f), RotateBy::create(0.1f, 90.0f), TintBy::create(0.1f, 100, -200, 50)}));
    // Three members of 6 frames each, all relative to the values reached above: 1.1 x 2 = 2.2 and
    // -370 + 90 = -280. The tint is clamped per channel: 200 + 100 stops at 255, 100 - 200 stops
    // at 0, and 0 + 50 is 50.
    step(18);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.2f);
    EXPECT_EQ(node->getRotation(), -280.0f);
    EXPECT_EQ(node->getColor(), Color3B(255, 0, 50));
}

TEST_F(ActionTest, BezierToFollowsTheCurveToItsEnd) {
    node->setPosition(0, 0);
    // The configuration lists both control points first and the end point last. At half time this
    // gives (120 + 300 + 570) / 8 = 123.75 for x and (900 + 1680 + 726) / 8 = 413.25 for y.
    node->runAction(BezierTo::create(1.0f, BezierConfig{Point(40, 300), Point(100, 560), Point(570, 726)}));
    step(30);
    // At half time: (P0 + 3 P1 + 3 P2 + P3) / 8.
    expectPoint(node->getPosition(), (3 * 40 + 3 * 100 + 570) / 8.0f, (3 * 300 + 3 * 560 + 726) / 8.0f);
    step(30);
    EXPECT_EQ(node->getPosition(), Point(570, 726));
}

TEST_F(ActionTest, KeptActionsRestartCleanlyAndCopiesAreDeep) {
    int calls = 0;
    // The Ref keeps the sequence alive between runs, when no node holds it.
    Ref<Action> kept =
        Sequence::create({MoveBy::create(0.1f, Point(10, 0)), Spawn::create({ScaleBy::create(0.1f, 2.0f)}),
                          CallFunc::create([&] { ++calls; })});
    node->runAction(kept);
    step(12);
    node->runAction(kept); // the same object again, from its new start
    step(12);
    EXPECT_EQ(calls, 2);
    // Both runs count from where the node stood when they began: 0 + 10 + 10 = 20 for x and 1 x 2
    // x 2 = 4 for the scale.
    EXPECT_EQ(node->getPosition(), Point(20, 0));
    EXPECT_EQ(node->getScaleX(), 4.0f);

    // Running an action that still runs does nothing; a copy runs on its own.
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(kept);
    {
        testsupport::LogCapture log;
        other->runAction(kept);
        EXPECT_TRUE(log.contains("already running"));
    }
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
    other->runAction(kept->clone());
    // Half of the 6-frame move, on both nodes. The original is then stopped while the copy goes
    // on, which shows that they share no progress.
    step(3);
    node->stopAllActions();
    step(12);
    EXPECT_EQ(other->getPosition(), Point(10, 0));
    EXPECT_EQ(node->getPosition(), Point(20 + 5, 0)); // stopped halfway
    // Two full runs of the original and one of the copy. The copied call still refers to the same
    // counter, and the stopped third run never got as far as its call.
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, ReverseWhereThereIsOne) {
    // Reversing turns the order round as well as the members: the scale by 1/2 comes first, then
    // the move by (-10, -5).
    node->runAction(
        Sequence::create({MoveBy::create(0.1f, Point(10, 5)), ScaleBy::create(0.1f, 2.0f)})->reverse());
    step(12);
    EXPECT_EQ(node->getPosition(), Point(-10, -5));
    EXPECT_EQ(node->getScaleX(), 0.5f);
    // "To" actions have none, so neither has a sequence of them.
    EXPECT_EQ(MoveTo::create(1.0f, Point())->reverse(), nullptr);
    // One member without a reverse is enough to make the whole sequence return null, so callers
    // have to check the result.
    EXPECT_EQ(Sequence::create({MoveBy::create(1.0f, Point()), FadeTo::create(1.0f, 0)})->reverse(), nullptr);
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1.0f)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseSineOut*>(EaseSineIn::create(MoveBy::create(1, Point()))->reverse()), nullptr);
}

TEST_F(ActionTest, RepeatForeverCarriesTheRestOfEachRun) {
    node->runAction(RepeatForever::create(RotateBy::create(2.0f, 360.0f)));
    // 5 s is two and a half turns of 2 s: 2.5 x 360 = 900. Time lost at the end of a turn would
    // leave the angle short.
    step(60 * 5);
    EXPECT_NEAR(node->getRotation(), 900.0f, 1e-2);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    int calls = 0;
    // The repeated sequence takes no time at all, so it must run once a frame and not loop
    // endlessly within one.
    node->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&] { ++calls; })})));
    step(4);
    EXPECT_EQ(calls, 4);
}

TEST_F(ActionTest, CallbacksReachTheirTargetsNodeAndData) {
    class Receiver : public Object {
    public:
        void plain() { journal.push_back("plain"); }
        void withNode(Node* node) { journal.push_back("node " + std::to_string(node->getTag())); }
        // The data pointer comes back untyped, so the cast has to match what was passed to
        // create(): a std::string that must still exist when the call runs.
        void withData(Node* node, void* data) {
            journal.push_back("data " + std::to_string(node->getTag()) + " " +
                              *static_cast<std::string*>(data));
        }
        void withObject(Object* object) { journal.push_back("object " + object->kindName()); }
        std::vector<std::string> journal;
    };
    // Kept by a Ref because the test reads the journal after a step, when the pool has been
    // drained.
    Ref<Receiver> receiver = autoreleased(new Receiver());
    std::string data = "payload";
    node->setTag(9);
    node->runAction(Sequence::create({
        CallFunc::create(receiver, callSelector(&Receiver::plain)),
        CallFuncN::create(receiver, nodeSelector(&Receiver::withNode)),
        CallFuncND::create(receiver, nodeDataSelector(&Receiver::withData), &data),
        CallFuncO::create(receiver, objectSelector(&Receiver::withObject), node),
        CallFuncN::create(
            [&](Node* target) { receiver->journal.push_back("lambda " + std::to_string(target->getTag())); }),
    }));
    // All five calls are instant and run in this one frame, so the journal also shows their order.
    step();
    EXPECT_EQ(receiver->journal, (std::vector<std::string>{"plain", "node 9", "data 9 payload",
                                                           "object engine::Node", "lambda 9"}));
}

TEST_F(ActionTest, ACallbackMayRemoveItsOwnNode) {
    int destroyed = 0;
    Counted* doomed = Counted::create(&destroyed);
    scene->addChild(doomed);
    ProbeLog* after = newLog();
    doomed->runAction(Sequence::create({DelayTime::create(0.05f), CallFuncN::create([&](Node* target) {
                                            target->removeFromParent();
                                            // The scene held the node, yet it must outlive its
                                            // removal while its own action is still on the stack;
                                            // the next line uses it again.
                                            EXPECT_EQ(destroyed, 0);
                                            EXPECT_EQ(target->getParent(), nullptr);
                                        }),
                                        ProbeAction::create(1.0f, after)}));
    Counted* selfRemoving = Counted::create(&destroyed);
    scene->addChild(selfRemoving);
    selfRemoving->runAction(Sequence::create({FadeOut::create(0.05f), RemoveSelf::create()}));
    // Both 0.05 s members end in the third frame. Do not use doomed or selfRemoving after this, as
    // both nodes are gone.
    step(3);
    EXPECT_EQ(destroyed, 2); // after the frame, once the pool is drained
    EXPECT_EQ(after->starts, 0);
    // What is left is the fixture's own node.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsNotRunning) {
    Ref<Node> offstage = Node::create();
    // The action is accepted and waits: no time passes for it until the node is in the running
    // scene.
    offstage->runAction(MoveBy::create(0.5f, Point(50, 0)));
    step(30);
    EXPECT_EQ(offstage->getPosition(), Point(0, 0));
    scene->addChild(offstage);
    step(15);
    expectPoint(offstage->getPosition(), 25, 0);
    // Without cleanup the action stays with the node and keeps its progress, so 15 more frames
    // after the return complete the 30.
    offstage->removeFromParentAndCleanup(false);
    step(30);
    expectPoint(offstage->getPosition(), 25, 0);
    scene->addChild(offstage);
    step(15);
    EXPECT_EQ(offstage->getPosition(), Point(50, 0));
}

TEST_F(ActionTest, ActionRunFromACallbackStepsFromTheNextFrame) {
    ProbeLog* log = newLog();
    // The probe is added while the frame's actions are being stepped. It starts at once but must
    // not receive that frame's time.
    node->runAction(CallFunc::create([&] { node->runAction(ProbeAction::create(1.0f, log)); }));
    step();
    EXPECT_EQ(log->starts, 1);
    EXPECT_TRUE(log->updates.empty());
    step();
    EXPECT_EQ(log->updates.size(), 1u);
}

TEST_F(ActionTest, EasingCurvesStartAtZeroAndEndAtOne) {
    ProbeLog* log = newLog();
    auto inner = [&] { return ProbeAction::create(1.0f, log); };
    // Refs keep the actions alive through the 60 steps that each earlier one takes before their
    // turn.
    std::vector<Ref<ActionEase>> eases = {
        EaseIn::create(inner(), 2.0f),         EaseOut::create(inner(), 2.0f),
        EaseInOut::create(inner(), 2.0f),      EaseSineIn::create(inner()),
        EaseSineOut::create(inner()),          EaseSineInOut::create(inner()),
        EaseExponentialIn::create(inner()),    EaseExponentialOut::create(inner()),
        EaseExponentialInOut::create(inner()), EaseBackIn::create(inner()),
        EaseBackOut::create(inner()),          EaseBackInOut::create(inner()),
        EaseElasticIn::create(inner()),        EaseElasticOut::create(inner()),
        EaseElasticInOut::create(inner()),     EaseBounceIn::create(inner()),
        EaseBounceOut::create(inner()),        EaseBounceInOut::create(inner()),
    };
    for (ActionEase* ease : eases) {
        SCOPED_TRACE(ease->kindName());
        EXPECT_NEAR(ease->ease(0.0f), 0.0f, 1e-3);
        EXPECT_NEAR(ease->ease(1.0f), 1.0f, 1e-5);
        // All the probes write to one log, so it is emptied before each curve is run.
        log->updates.clear();
        node->runAction(ease);
        step(60);
        ASSERT_EQ(log->updates.size(), 60u);
        // Stricter than the check of ease(1) above: whatever rounding the curve has, the inner
        // action must end on exactly 1.
        EXPECT_EQ(log->updates.back(), 1.0f);
        ASSERT_NE(ease->clone(), nullptr);
    }
    // Shapes the game relies on.
    EXPECT_NEAR(EaseSineOut::create(inner())->ease(0.5f), std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(EaseExponentialOut::create(inner())->ease(0.5f), 1.0f - 1.0f / 32.0f, 1e-5);
    EXPECT_NEAR(EaseOut::create(inner(), 0.5f)->ease(0.5f), 0.25f, 1e-5); // rate below 1 eases in
    // Back and elastic curves leave the range 0 to 1 on the way, so an inner action has to cope
    // with progress below 0 and above 1.
    EXPECT_LT(EaseBackIn::create(inner())->ease(0.2f), 0.0f);
    EXPECT_GT(EaseBackOut::create(inner())->ease(0.8f), 1.0f);
    EXPECT_GT(EaseElasticOut::create(inner())->ease(0.1f), 1.0f);
}

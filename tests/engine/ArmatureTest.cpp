/*
 * Plays armatures loaded from small JSON files written on the spot and checks what their movements
 * report and show, frame by frame. A test writes a file, loads it into the shared data manager,
 * creates an armature from it and steps the director; movement events go to a probe that notes
 * their order and frame. The data manager, the frame cache and the search paths are shared by the
 * whole process, so the fixture fills them before each test and clears or restores them after it.
 * The last tests cover unknown names, unloading and files that must be refused.
 */
#include "engine/runtime/Armature.h"

#include "RuntimeTestSupport.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/ArmatureDataManager.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/Texture2D.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <fstream>
#include <sstream>

using namespace engine;
using runtimetest::RuntimeTest;

namespace {

// A file of one armature "Hero" with a root bone "body" and a child "star"; each movement
// is a name, a length and a loop flag. The star turns from frame 0 to 10 and hides at 10.
std::string heroFile(const std::vector<std::tuple<std::string, int, bool>>& movements) {
    std::ostringstream json;
    json << R"({"armature_data": [{"name": "Hero", "bone_data": [
        {"name": "body", "parent": "", "x": 10, "y": 20, "display_data": [{"name": "Hero/body.png"}]},
        {"name": "star", "parent": "body", "x": 5, "y": 0, "z": 1, "display_data": [{"name": "Hero/star.png"}]}]}],
      "animation_data": [{"name": "Hero", "mov_data": [)";
    // The body slides 100 points over the whole movement, whatever its length. The star's second
    // key sits at frame 10 or at the end if that comes first: with a length of 5 it is at frame 5,
    // since a key past the end would have the file refused. Its kX is in radians, so 3.14159265 is
    // half a turn.
    for (std::size_t i = 0; i < movements.size(); ++i) {
        json << (i ? "," : "") << "{\"name\": \"" << std::get<0>(movements[i])
             << "\", \"dr\": " << std::get<1>(movements[i])
             << ", \"lp\": " << (std::get<2>(movements[i]) ? "true" : "false") << R"(, "mov_bone_data": [
               {"name": "body", "frame_data": [{"fi": 0, "x": 0, "y": 0}, {"fi": )"
             << std::get<1>(movements[i]) << R"(, "x": 100, "y": 0}]},
               {"name": "star", "frame_data": [{"fi": 0, "kX": 0}, {"fi": )"
             << std::min(10, std::get<1>(movements[i])) << R"(, "dI": -1, "kX": 3.14159265}]}]})";
    }
    json << "]}]}";
    return json.str();
}

// Records the movement events it gets as "type:name"; may act on one of them.
class EventProbe : public Object {
public:
    std::vector<std::string> events;
    std::vector<int> frames; // the frame being stepped at each event (1 for the first frame)
    // Left empty by default. A test sets it to play another movement or remove the armature from
    // inside the event.
    std::function<void(Armature*, MovementEventType, const std::string&)> action;

    void onMovement(Armature* armature, MovementEventType type, const char* name) {
        // The type is written as its number: 0 for a start, 1 for a completion, 2 for the end of a
        // round of a looping movement. The event is stored before the action runs, so it stays
        // ahead of whatever the action causes.
        events.push_back(std::to_string(type) + ":" + name);
        // While a frame is being stepped the director's total still counts only the finished ones,
        // hence the 1 added.
        frames.push_back(static_cast<int>(Director::shared().getTotalFrames()) + 1);
        // Calling an empty std::function throws, so a probe without an action stops here.
        if (action) {
            action(armature, type, name);
        }
    }
};

// Gives each test a running scene, a folder for its files, the two frames the Hero bones display
// and a probe for the events.
class ArmatureTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        m_paths = FileUtils::shared().searchPaths();
        // The temporary folder becomes the only search path, so a bare name such as
        // "Hero.ExportJson" resolves to the file the test wrote.
        FileUtils::shared().setSearchPaths({m_folder.path()});
        Texture2D* texture = Texture2D::create("Hero0.png", "", Size(64, 64));
        // The frames are cached under the display names used in heroFile, which is how the bones
        // find them. The two rectangles lie side by side in the 64 x 64 texture.
        SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 40, 30)),
                                                  "Hero/body.png");
        SpriteFrameCache::shared().addSpriteFrame(SpriteFrame::create(texture, Rect(40, 0, 10, 10)),
                                                  "Hero/star.png");
        m_scene = runScene();
        m_probe = new EventProbe();
        // Gives up the reference that came with new, leaving m_probe as the owner.
        m_probe->release();
    }
    void TearDown() override {
        // Undoes SetUp before the base class tears down the runtime. Data left in the manager
        // would make the next test's load of "Hero.ExportJson" succeed without reading its new
        // file.
        ArmatureDataManager::shared().removeAll();
        SpriteFrameCache::shared().removeSpriteFrames();
        FileUtils::shared().setSearchPaths(m_paths);
        RuntimeTest::TearDown();
    }

    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the loader sees the whole text.
        std::ofstream(m_folder.file(name)) << text;
    }
    // A Hero armature in the running scene, its events going to the probe.
    Armature* addHero(const std::vector<std::tuple<std::string, int, bool>>& movements) {
        write("Hero.ExportJson", heroFile(movements));
        EXPECT_TRUE(ArmatureDataManager::shared().addArmatureFileInfo("Hero.ExportJson"));
        Armature* armature = Armature::create("Hero");
        EXPECT_NE(armature, nullptr);
        // Set before the caller plays anything, so the start event is caught too.
        armature->getAnimation()->setMovementEventCallFunc(m_probe,
                                                           movementEventSelector(&EventProbe::onMovement));
        m_scene->addChild(armature);
        return armature;
    }
    // Number of frames finished so far; tests take it right after play() as the base for the
    // frames they expect.
    int frameNow() const { return static_cast<int>(director().getTotalFrames()); }

    testsupport::TempFolder m_folder{"armature"};
    std::vector<std::string> m_paths;
    testsupport::LogCapture m_log;
    Scene* m_scene = nullptr;
    Ref<EventProbe> m_probe;
};

} // namespace

// A movement of n frames completes during the nth step after play(). For 44, the first 43 steps
// bring only the start and the 44th brings the completion, at played + 44.
TEST_F(ArmatureTest, CompleteComesOnTheFrameTheLengthGives) {
    for (int length : {1, 2, 44, 150, 360}) {
        m_probe->events.clear();
        m_probe->frames.clear();
        Armature* armature = addHero({{"Once", length, false}});
        armature->getAnimation()->play("Once");
        const int played = frameNow();
        // With a length of 1 the start and the completion come in the same step, so there is no
        // moment between them to check.
        if (length > 1) {
            step(length - 1);
            EXPECT_EQ(m_probe->events, std::vector<std::string>{"0:Once"}) << length;
            EXPECT_TRUE(armature->getAnimation()->isPlaying());
        }
        step();
        ASSERT_EQ(m_probe->events, (std::vector<std::string>{"0:Once", "1:Once"})) << length;
        EXPECT_EQ(m_probe->frames.back(), played + length);
        EXPECT_TRUE(armature->getAnimation()->isComplete());
        EXPECT_EQ(armature->getAnimation()->getCurrentFrameIndex(), length);
        step(30);
        EXPECT_EQ(m_probe->events.size(), 2u) << "nothing after the end";
        armature->removeFromParent();
        // A file already loaded is not read again. Without this the next pass would get the old
        // movement instead of the one with its own length.
        ArmatureDataManager::shared().removeArmatureFileInfo("Hero.ExportJson");
    }
}

TEST_F(ArmatureTest, LoopingMovementsReportEveryRound) {
    Armature* armature = addHero({{"Idle", 60, true}});
    armature->getAnimation()->play("Idle");
    const int played = frameNow();
    // 180 steps of a 60-frame loop make three rounds, reported at 60, 120 and 180 frames after
    // play(). The start is reported once, not again for each round.
    step(180);
    EXPECT_EQ(m_probe->events, (std::vector<std::string>{"0:Idle", "2:Idle", "2:Idle", "2:Idle"}));
    EXPECT_EQ(m_probe->frames, (std::vector<int>{played + 1, played + 60, played + 120, played + 180}));
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    // Played once on request, a looping movement completes.
    m_probe->events.clear();
    // The final 0 overrides the loop flag from the file, so the 60th frame reports type 1 instead
    // of 2. Playing the same movement again also begins with a new start event.
    armature->getAnimation()->play("Idle", -1, 0);
    step(60);
    EXPECT_EQ(m_probe->events, (std::vector<std::string>{"0:Idle", "1:Idle"}));
}

// A movement played from the completion callback starts on the following frame. Big ends at 30, so
// Mega starts at 31 and ends at 30 + 20 = 50; End starts at 51 and ends at 60.
TEST_F(ArmatureTest, TheCallbackCanChainMovementsOrRemoveTheArmature) {
    Armature* armature = addHero({{"Big", 30, false}, {"Mega", 20, false}, {"End", 10, false}});
    m_probe->action = [this](Armature* target, MovementEventType type, const std::string& name) {
        // Start events pass through here as well; acting on them would cut each movement short.
        if (type != kMovementComplete) {
            return;
        }
        if (name == "Big") {
            target->getAnimation()->play("Mega");
        } else if (name == "Mega") {
            target->getAnimation()->play("End");
        } else {
            target->removeFromParent();
        }
    };
    // Holds the armature after the callback has removed it from the scene, so that its parent can
    // still be read below.
    Ref<Armature> watch(armature);
    armature->getAnimation()->play("Big");
    const int played = frameNow();
    // Runs 40 frames past the last completion to show that a removed armature reports nothing
    // more.
    step(100);
    EXPECT_EQ(m_probe->events,
              (std::vector<std::string>{"0:Big", "1:Big", "0:Mega", "1:Mega", "0:End", "1:End"}));
    EXPECT_EQ(m_probe->frames, (std::vector<int>{played + 1, played + 30, played + 31, played + 50,
                                                 played + 51, played + 60}));
    EXPECT_EQ(watch->getParent(), nullptr);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
}

// Unlike the test above, no Ref is held here: the scene lets go of the armature while the armature
// is still in the middle of its own step. The movement loops every 5 frames, so 20 steps would
// otherwise have brought four round reports.
TEST_F(ArmatureTest, RemovedInItsOwnCallbackTheArmatureIsFreedSafely) {
    Armature* armature = addHero({{"Idle", 5, true}});
    m_probe->action = [](Armature* target, MovementEventType, const std::string&) {
        target->removeFromParent();
    };
    armature->getAnimation()->play("Idle");
    step(20);
    // Removed at its start: no loop report follows, and the node is gone.
    EXPECT_EQ(m_probe->events, std::vector<std::string>{"0:Idle"});
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
}

TEST_F(ArmatureTest, BonesShowTheirFramesAndFollowTheKeys) {
    Armature* armature = addHero({{"Walk", 20, false}});
    Sprite* body = armature->getBone("body");
    Sprite* star = armature->getBone("star");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(body->getSpriteFrameName(), "Hero/body.png");
    EXPECT_EQ(star->getSpriteFrameName(), "Hero/star.png");
    // The size comes from the rectangle of the frame, not from the 64 x 64 texture.
    EXPECT_EQ(body->getContentSize(), Size(40, 30));
    armature->getAnimation()->play("Walk");
    step(5);
    // Halfway to frame 10 the star has turned 90 degrees; the body is a quarter of its way.
    EXPECT_NEAR(star->getRotation(), 90.0f, 0.01f);
    // Key positions are added to the bone's place in the file: 10 + 100 * 5 / 20 = 35.
    EXPECT_NEAR(body->getPositionX(), 10 + 25.0f, 0.01f);
    // The child bone is carried by its parent.
    EXPECT_NEAR(star->getPositionX(), body->getPositionX() + 5, 0.01f);
    EXPECT_TRUE(star->isVisible());
    step(5);
    EXPECT_FALSE(star->isVisible()) << "display -1 from frame 10";
    // Two runs of 5 steps have brought the movement to frame 10, which the description must name.
    EXPECT_NE(armature->describe().find("movement Walk frame 10"), std::string::npos);
}

TEST_F(ArmatureTest, UnknownNamesAreLoggedAndChangeNothing) {
    Armature* armature = addHero({{"Walk", 20, false}});
    // Drops what loading may have logged, so the totals below count one line for each failed call:
    // 1, 2, then 3.
    m_log.clear();
    armature->getAnimation()->play("Fly");
    EXPECT_EQ(m_log.lines().size(), 1u);
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    EXPECT_EQ(Armature::create("Villain"), nullptr);
    EXPECT_EQ(m_log.lines().size(), 2u);
    EXPECT_FALSE(ArmatureDataManager::shared().addArmatureFileInfo("Missing.ExportJson"));
    EXPECT_EQ(m_log.lines().size(), 3u);
}

TEST_F(ArmatureTest, AFileIsReadOnceAndItsArmaturesOutliveItsRemoval) {
    write("Hero.ExportJson", heroFile({{"Walk", 20, false}}));
    ASSERT_TRUE(ArmatureDataManager::shared().addArmatureFileInfo("Hero.ExportJson"));
    // The new text is not valid JSON, so the second load can succeed only by using what is already
    // in memory.
    write("Hero.ExportJson", "not read again");
    EXPECT_TRUE(ArmatureDataManager::shared().addArmatureFileInfo("Hero.ExportJson"));
    // The armature has no parent yet, so this Ref keeps it until it is added to the scene.
    Ref<Armature> made(Armature::create("Hero"));
    ArmatureDataManager::shared().removeArmatureFileInfo("Hero.ExportJson");
    EXPECT_FALSE(ArmatureDataManager::shared().isFileLoaded("Hero.ExportJson"));
    EXPECT_EQ(Armature::create("Hero"), nullptr);
    // Unloading the file stops new armatures from being created, but one made earlier still has
    // what it needs to play to its end.
    m_scene->addChild(made);
    made->getAnimation()->play("Walk");
    step(20);
    EXPECT_TRUE(made->getAnimation()->isComplete());
}

TEST_F(ArmatureTest, MalformedFilesAreRefusedWithOneLogLine) {
    std::string deep = "{\"armature_data\": ";
    for (int i = 0; i < 100; ++i) {
        deep += "[";
    }
    // The brackets are closed again, which leaves well-formed JSON whose problem is its 100 levels
    // of nesting.
    deep += std::string(100, ']') + "}";
    std::string manyBones = R"({"armature_data": [{"name": "Hero", "bone_data": [)";
    // The names b0 to b1999 are all different and a movement is present, so the number of bones is
    // what gets the file refused.
    for (int i = 0; i < 2000; ++i) {
        manyBones += (i ? "," : "") + std::string("{\"name\": \"b") + std::to_string(i) + "\"}";
    }
    manyBones += R"(]}], "animation_data": [{"name": "Hero", "mov_data": [{"name": "m", "dr": 1}]}]})";
    const std::string bones = R"("bone_data": [{"name": "body"}])";
    // Each text departs from a loadable file in one respect: a key at frame 9 in a movement of 5,
    // for example, or a child bone listed before its parent. A new loader rule belongs here as one
    // more row.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"armature_data\": [ "},
        {"text after the value", "{} {}"},
        {"no armature", R"({"animation_data": []})"},
        {"no movements", R"({"armature_data": [{"name": "Hero", )" + bones + "}]}"},
        {"negative length",
         R"({"armature_data": [{"name": "Hero", )" + bones +
             R"(}], "animation_data": [{"name": "Hero", "mov_data": [{"name": "m", "dr": -5}]}]})"},
        {"no length", R"({"armature_data": [{"name": "Hero", )" + bones +
                          R"(}], "animation_data": [{"name": "Hero", "mov_data": [{"name": "m"}]}]})"},
        {"huge length",
         R"({"armature_data": [{"name": "Hero", )" + bones +
             R"(}], "animation_data": [{"name": "Hero", "mov_data": [{"name": "m", "dr": 1e12}]}]})"},
        {"nameless movement", R"({"armature_data": [{"name": "Hero", )" + bones +
                                  R"(}], "animation_data": [{"name": "Hero", "mov_data": [{"dr": 5}]}]})"},
        {"key past the end",
         R"({"armature_data": [{"name": "Hero", )" + bones +
             R"(}], "animation_data": [{"name": "Hero", "mov_data": [{"name": "m", "dr": 5,
                                 "mov_bone_data": [{"name": "body", "frame_data": [{"fi": 9}]}]}]}]})"},
        {"unknown bone moved",
         R"({"armature_data": [{"name": "Hero", )" + bones +
             R"(}], "animation_data": [{"name": "Hero", "mov_data": [{"name": "m", "dr": 5,
                                   "mov_bone_data": [{"name": "tail"}]}]}]})"},
        {"parent after child",
         R"({"armature_data": [{"name": "Hero", "bone_data": [{"name": "a", "parent": "b"},
                                   {"name": "b"}]}], "animation_data": [{"name": "Hero", "mov_data": [{"name": "m", "dr": 1}]}]})"},
        {"huge count", manyBones},
        {"deep nesting", deep},
    };
    for (const auto& c : cases) {
        // The same name is reused for each case. That works because a refused file is not marked
        // as loaded, so the next text is read afresh.
        write("Bad.ExportJson", c.text);
        m_log.clear();
        EXPECT_FALSE(ArmatureDataManager::shared().addArmatureFileInfo("Bad.ExportJson")) << c.what;
        EXPECT_EQ(m_log.lines().size(), 1u) << c.what;
        // Most of the texts name an armature "Hero"; finding none shows that a refused file leaves
        // no partial data behind.
        EXPECT_EQ(ArmatureDataManager::shared().armatureData("Hero"), nullptr) << c.what;
        EXPECT_FALSE(ArmatureDataManager::shared().isFileLoaded("Bad.ExportJson")) << c.what;
    }
}

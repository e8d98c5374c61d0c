// A resource missing at run time (a user's own data folder) gives null or false and one log
// line, so the screen that needed it fails the way its create function says; never a crash.
#include "RuntimeTestSupport.h"
#include "engine/base/FileUtils.h"
#include "engine/runtime/Armature.h"
#include "engine/runtime/ArmatureDataManager.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "support/LogCapture.h"

#include <functional>

using namespace engine;

namespace {

class MissingResourceTest : public runtimetest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        m_paths = FileUtils::shared().searchPaths();
        FileUtils::shared().setSearchPaths({"/nonexistent-brimvale-folder"});
    }
    void TearDown() override {
        FileUtils::shared().setSearchPaths(m_paths);
        RuntimeTest::TearDown();
    }
    std::vector<std::string> m_paths;
    testsupport::LogCapture m_log;
};

} // namespace

TEST_F(MissingResourceTest, EachMissingKindGivesNullAndOneLogLine) {
    const struct {
        const char* what;
        std::function<bool()> fails;
    } cases[] = {
        {"frame", [] { return Sprite::createWithSpriteFrameName("Common/nothing.png") == nullptr; }},
        {"sheet",
         [] {
             SpriteFrameCache::shared().addSpriteFramesWithFile("Common/Nothing.plist");
             return !SpriteFrameCache::shared().isSpriteFramesFileLoaded("Common/Nothing.plist");
         }},
        {"armature file",
         [] { return !ArmatureDataManager::shared().addArmatureFileInfo("Effect/Nothing.ExportJson"); }},
        {"armature", [] { return Armature::create("Nothing") == nullptr; }},
    };
    for (const auto& c : cases) {
        m_log.clear();
        EXPECT_TRUE(c.fails()) << c.what;
        EXPECT_EQ(m_log.lines().size(), 1u) << c.what;
    }
}

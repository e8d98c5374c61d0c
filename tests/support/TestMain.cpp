// The main of every test program: the sample data as resource root, a private writable
// folder per program, and the autorelease pool drained after every test.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class DrainPoolAfterEachTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { engine::AutoreleasePool::shared().drain(); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* data = std::getenv("BRIMVALE_DATA_DIR");
    engine::FileUtils::shared().setResourceRoot(data ? data : "data");
    static testsupport::TempFolder writable("writable");
    engine::FileUtils::shared().setWritablePath(writable.path());
    testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest());
    return RUN_ALL_TESTS();
}

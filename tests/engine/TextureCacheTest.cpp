// Pictures loaded together: decoded on worker threads and uploaded here, each under its own
// key and size, with what cannot be read left out and logged as one by one.
#include "engine/runtime/TextureCache.h"
#include "engine/runtime/Image.h"

#include "support/DrawingFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

class TextureCacheTest : public testsupport::DrawingFixture {
protected:
    // A picture of (n + 1) x (2n + 1) pixels, so that each has a size of its own.
    std::string picture(int n) {
        const int width = n + 1;
        const int height = 2 * n + 1;
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4,
                                        static_cast<unsigned char>(n * 20));
        const std::string path = m_folder.file("p" + std::to_string(n) + ".png");
        EXPECT_TRUE(Image::createWithRgba(width, height, rgba, false)->saveToPng(path));
        return path;
    }

    testsupport::TempFolder m_folder{"texture-cache"};
};

} // namespace

TEST_F(TextureCacheTest, PicturesLoadedTogetherAreEachTheirOwn) {
    TextureCache& cache = TextureCache::shared();
    std::vector<std::string> names;
    for (int n = 0; n < 9; ++n) {
        names.push_back(picture(n));
    }
    Texture2D* first = cache.addImage(names[0]);
    ASSERT_NE(first, nullptr);
    const std::string damaged = m_folder.file("damaged.png");
    std::ofstream(damaged, std::ios::binary) << "\x89PNG\r\n\x1a\nnot a picture";
    std::vector<std::string> asked = names;
    asked.push_back(names[4]); // twice
    asked.push_back(damaged);
    asked.push_back(m_folder.file("missing.png"));
    asked.push_back("");

    testsupport::LogCapture log;
    cache.addImages(asked);
    EXPECT_EQ(cache.textureForKey(names[0]), first); // kept, not loaded again
    for (int n = 0; n < 9; ++n) {
        SCOPED_TRACE(n);
        Texture2D* texture = cache.textureForKey(names[n]);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getContentSizeInPixels().width, n + 1);
        EXPECT_EQ(texture->getContentSizeInPixels().height, 2 * n + 1);
        EXPECT_NE(texture->getGLName(), 0u);
        EXPECT_EQ(cache.addImage(names[n]), texture);
    }
    EXPECT_EQ(cache.textureForKey(damaged), nullptr);
    EXPECT_EQ(cache.count(), 9u);
    EXPECT_TRUE(log.contains("damaged.png"));
    EXPECT_TRUE(log.contains("missing.png"));
}

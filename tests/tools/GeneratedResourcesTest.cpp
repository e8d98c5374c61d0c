// The tree the build generated: every file of the catalogue in every folder, and every sheet
// read by the engine's frame cache with each frame at its size.
#include "tools/resources/ResourceCatalogue.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "engine/base/Utf8.h"
#include "engine/runtime/Armature.h"
#include "engine/runtime/ArmatureDataManager.h"
#include "engine/runtime/BitmapFontCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/TextureCache.h"

#include "support/Environment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using resources::ResourceCatalogue;
using testsupport::environment;

namespace {

// Walks the nested values of a table and gathers the characters of the strings it reaches.
// Dictionaries and arrays recurse with the same set, so one set can collect several tables and a
// repeated character is kept once. A value of another type adds nothing.
void collectCharacters(const engine::Object* value, std::set<char32_t>& out) {
    if (const engine::String* text = engine::cast<engine::String>(value)) {
        for (char32_t c : engine::decodeUtf8(text->getString())) {
            // Codes below 32, such as a line feed, are control characters; collecting them would
            // make the font test demand glyphs for line breaks.
            if (c >= 32) {
                out.insert(c);
            }
        }
    } else if (const engine::Dictionary* dictionary = engine::cast<engine::Dictionary>(value)) {
        // Only the values are followed. A character that occurs just in a key is not asked of the
        // fonts.
        for (const engine::Dictionary::Entry& entry : *dictionary) {
            collectCharacters(entry.object.get(), out);
        }
    } else if (const engine::Array* array = engine::cast<engine::Array>(value)) {
        for (const engine::Object* item : *array) {
            collectCharacters(item, out);
        }
    }
}

// The tests point the engine's shared FileUtils at one generated folder at a time and ask its
// shared caches for the catalogue's names. Those singletons outlive a test, so the fixture puts
// the search paths back and empties the frame and texture caches afterwards.
class GeneratedResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test loops over a
        // catalogue that failed to load and passes for lack of entries.
        ASSERT_TRUE(m_catalogue.load(environment("BRIMVALE_DATA_DIR") + "/ResourceCatalogue.txt", error))
            << error;
        m_root = fs::path(environment("BRIMVALE_BINARY_DIR")) / "resources";
        // Taken before a test replaces the whole list with a single folder.
        m_savedPaths = engine::FileUtils::shared().searchPaths();
    }
    void TearDown() override {
        // A test that stops at a fatal assertion skips its own clean-up, so the frames and
        // textures it leaves are dropped here.
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
        engine::FileUtils::shared().setSearchPaths(m_savedPaths);
    }

    ResourceCatalogue m_catalogue;
    fs::path m_root;
    std::vector<std::string> m_savedPaths;
};

} // namespace

TEST_F(GeneratedResourcesTest, EveryFolderHoldsEveryFile) {
    // One set of relative names serves all folders: they differ in scale, not in the files they
    // hold.
    const std::set<std::string> files = m_catalogue.fileNames();
    for (const resources::CatalogueFolder& folder : m_catalogue.folders()) {
        // Counted anew for each folder. The eleventh missing file ends the whole test, later
        // folders included, so an ungenerated tree does not flood the report.
        std::size_t missing = 0;
        for (const std::string& file : files) {
            if (!fs::is_regular_file(m_root / folder.name / file)) {
                ADD_FAILURE() << folder.name << "/" << file << " was not generated";
                if (++missing > 10) {
                    return;
                }
            }
        }
    }
}

TEST_F(GeneratedResourcesTest, TheEngineReadsEverySheetWithItsFramesAtTheirSize) {
    // The sizes expected below are catalogue sizes times the folder's scale and nothing else, so
    // the content scale must add no factor of its own.
    engine::Director::shared().setContentScaleFactor(1.0f);
    for (const resources::CatalogueFolder& folder : m_catalogue.folders()) {
        // Replaces the list instead of adding to it; otherwise a file absent from this folder
        // could be found in the one before, which uses the same names.
        engine::FileUtils::shared().setSearchPaths({(m_root / folder.name).string()});
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
        for (const resources::CatalogueSheet& sheet : m_catalogue.sheets()) {
            // The variants of a sheet are checked against the same list of frame names, so they
            // are loaded, checked and removed one after the other.
            for (const std::string& key : ResourceCatalogue::sheetVariants(sheet)) {
                cache.addSpriteFramesWithFile(key + ".plist");
                ASSERT_TRUE(cache.isSpriteFramesFileLoaded(key + ".plist")) << folder.name << "/" << key;
                for (const resources::CatalogueImage& frame : sheet.frames) {
                    const engine::SpriteFrame* loaded = cache.spriteFrameByName(frame.name);
                    ASSERT_NE(loaded, nullptr) << key << ": " << frame.name;
                    // Sizes round to the nearest whole pixel, halves upwards, and never fall below
                    // 1: at scale 0.5 a width of 80 gives 40, and 25 gives 12.5 and so 13. A width
                    // of 1 at scale 0.25 rounds to 0 and is raised to 1.
                    EXPECT_EQ(loaded->getOriginalSize().width,
                              std::max(1.0f, std::round(frame.width * folder.scale)))
                        << frame.name;
                    EXPECT_EQ(loaded->getOriginalSize().height,
                              std::max(1.0f, std::round(frame.height * folder.scale)))
                        << frame.name;
                    EXPECT_NE(loaded->getTexture(), nullptr);
                }
                // Decodes the page itself as well, so a broken texture is reported by its own name
                // and not only through its frames.
                EXPECT_NE(engine::Image::createWithFile(
                              engine::FileUtils::shared().fullPathForFilename(key + ".pvr.ccz")),
                          nullptr)
                    << folder.name << "/" << key << ".pvr.ccz does not decode";
                // Frames are looked up by name alone. If this variant stayed loaded, the next
                // one's lookups could be answered by its frames and a frame missing there would go
                // unnoticed.
                cache.removeSpriteFramesFromFile(key + ".plist");
            }
        }
        // Every picture decodes, .pvr.ccz ones included, at the size of its entry.
        for (const resources::CatalogueImage& image : m_catalogue.images()) {
            engine::Image* decoded =
                engine::Image::createWithFile(engine::FileUtils::shared().fullPathForFilename(image.name));
            ASSERT_NE(decoded, nullptr) << folder.name << "/" << image.name;
            // The same rounding as for frames, in whole numbers: a picture 25 wide is 13 at scale
            // 0.5.
            EXPECT_EQ(decoded->getWidth(),
                      std::max(1, static_cast<int>(std::lround(image.width * folder.scale))))
                << folder.name << "/" << image.name;
            EXPECT_EQ(decoded->getHeight(),
                      std::max(1, static_cast<int>(std::lround(image.height * folder.scale))))
                << folder.name << "/" << image.name;
        }
        engine::TextureCache::shared().removeAllTextures();
    }
}

TEST_F(GeneratedResourcesTest, TheArmaturePlayerReadsEveryArmatureWithItsMovements) {
    for (const resources::CatalogueFolder& folder : m_catalogue.folders()) {
        engine::FileUtils::shared().setSearchPaths({(m_root / folder.name).string()});
        for (const resources::CatalogueArmature& armature : m_catalogue.armatures()) {
            // The data must be registered from the file before armatureData and Armature::create
            // can be asked for the armature by name.
            ASSERT_TRUE(engine::ArmatureDataManager::shared().addArmatureFileInfo(armature.file))
                << folder.name << "/" << armature.file;
            const auto data = engine::ArmatureDataManager::shared().armatureData(armature.name);
            ASSERT_NE(data, nullptr) << armature.name;
            // Fatal, because the loop below indexes both lists with the same i. Movements are
            // compared by position, so their order in the file has to be the catalogue's.
            ASSERT_EQ(data->movements.size(), armature.movements.size());
            for (std::size_t i = 0; i < armature.movements.size(); ++i) {
                EXPECT_EQ(data->movements[i].name, armature.movements[i].name);
                EXPECT_EQ(data->movements[i].duration, armature.movements[i].frames);
                EXPECT_EQ(data->movements[i].loop, armature.movements[i].loop);
            }
            engine::Armature* made = engine::Armature::create(armature.name);
            ASSERT_NE(made, nullptr);
            for (const resources::CatalogueBone& bone : armature.bones) {
                // Fatal, since the next line calls through the pointer. No movement has been
                // started, so the frame compared there is the one the bone has right after
                // creation.
                ASSERT_NE(made->getBone(bone.name), nullptr);
                EXPECT_EQ(made->getBone(bone.name)->getSpriteFrameName(), armature.boneFrame(bone));
            }
            // The next folder holds a file and an armature of the same names; removing this one
            // first keeps its data from standing in for the next.
            engine::ArmatureDataManager::shared().removeArmatureFileInfo(armature.file);
        }
    }
}

// The screens draw their texts with the localised fonts: the engine reads each of them with
// its page, and each language's font holds every character of that language's tables (the
// bare name is the Russian font).
TEST_F(GeneratedResourcesTest, TheEngineReadsEveryFontWithEveryCharacterOfItsLanguagesTables) {
    // Pairs of font suffix and table suffix. The last pair checks the bare font name against the
    // Russian tables, and is also the only round in which fonts that are not localised are read.
    const std::vector<std::pair<std::string, std::string>> languages = {
        {"-en", "-en"}, {"-zh", "-zh"}, {"-zh-hant", "-zh-hant"}, {"-ru", "-ru"}, {"", "-ru"}};
    for (const auto& [fontSuffix, tableSuffix] : languages) {
        std::set<char32_t> needed;
        // The characters of all four tables go into one set, so each localised font must hold them
        // all, whichever table its screen uses.
        for (const char* table : {"GameText", "UIText", "TestText", "AchievementText"}) {
            const std::string file =
                environment("BRIMVALE_DATA_DIR") + "/Text/" + table + tableSuffix + ".plist";
            engine::Dictionary* texts = engine::PropertyList::readDictionary(file);
            ASSERT_NE(texts, nullptr) << file;
            // An empty table would ask for no characters and let the font check pass without
            // testing anything.
            ASSERT_GT(texts->count(), 0u) << file;
            collectCharacters(texts, needed);
        }
        for (const resources::CatalogueFolder& folder : m_catalogue.folders()) {
            engine::FileUtils::shared().setSearchPaths({(m_root / folder.name).string()});
            for (const resources::CatalogueFont& font : m_catalogue.fonts()) {
                // Such a font has a single file without a language suffix, so it is skipped until
                // the round with the empty suffix.
                if (!font.localised && !fontSuffix.empty()) {
                    continue;
                }
                // With "-en" a localised Font/Title becomes Font/Title-en.fnt; in the last round
                // it becomes Font/Title.fnt.
                const std::string name = font.name + (font.localised ? fontSuffix : "") + ".fnt";
                engine::BitmapFontConfiguration* loaded = engine::BitmapFontCache::shared().fontForFile(name);
                ASSERT_NE(loaded, nullptr) << folder.name << "/" << name;
                EXPECT_NE(engine::TextureCache::shared().addImage(loaded->getAtlasName()), nullptr)
                    << folder.name << "/" << loaded->getAtlasName();
                // The 95 printable ASCII characters, 32 to 126, are required of every font,
                // whether or not a table uses them.
                for (char32_t c = 32; c < 127; ++c) {
                    EXPECT_TRUE(loaded->hasCharacter(c)) << name << " lacks " << static_cast<char>(c);
                }
                if (!font.localised) {
                    continue;
                }
                // Gathers the gaps into one text, so a single failure shows all the characters to
                // add.
                std::string missing;
                for (char32_t c : needed) {
                    if (!loaded->hasCharacter(c)) {
                        engine::appendUtf8(missing, c);
                    }
                }
                EXPECT_TRUE(missing.empty()) << folder.name << "/" << name << " lacks \"" << missing << "\"";
            }
            // Fonts are asked for by a name that is the same in each folder. Without emptying the
            // cache, the next folder could be answered with this folder's font and its own file
            // never read.
            engine::BitmapFontCache::shared().purge();
            engine::TextureCache::shared().removeAllTextures();
        }
    }
}

TEST_F(GeneratedResourcesTest, TheEngineMakesEveryParticleSystemWithItsTexture) {
    for (const resources::CatalogueFolder& folder : m_catalogue.folders()) {
        engine::FileUtils::shared().setSearchPaths({(m_root / folder.name).string()});
        for (const resources::CatalogueParticle& particle : m_catalogue.particles()) {
            engine::ParticleSystem* system = engine::ParticleSystem::create(particle.name);
            ASSERT_NE(system, nullptr) << folder.name << "/" << particle.name;
            ASSERT_NE(system->getTexture(), nullptr) << particle.name;
            // Having some texture is not enough: one without a path fails as well, because the
            // system should draw with the picture file named for it.
            EXPECT_FALSE(system->getTexture()->getPath().empty()) << particle.name << " lacks its texture";
            EXPECT_GT(system->getTotalParticles(), 0) << particle.name;
        }
        engine::TextureCache::shared().removeAllTextures();
    }
}

/*
 * Checks the resource catalogue's parser and the generator that turns a catalogue into files,
 * using a small inline catalogue whose sizes and names can be worked out by hand. The plain tests
 * parse text or call the packer directly and write nothing. The fixture's tests parse the
 * catalogue and open a font in SetUp, generate a whole tree into a temporary folder, then read the
 * files back: textures by inflating them and picking out header fields, sheets through the
 * engine's property list reader, fonts by splitting their text lines. Expected numbers in the
 * tests come from that catalogue, so the two have to change together.
 */
#include "tools/resources/ResourceGenerator.h"

#include "engine/base/Dictionary.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace resources;

namespace {

// An absolute system path: on a machine without this font, SetUp fails for all the tests of the
// fixture.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Three folders, two at full size and one at half. Common/Common appears twice on purpose, once
// plain and once localised, so that the plain sheet and the language sheets must come out with
// different frames. The chars line adds a character beyond ASCII for the font test to look for.
const char* kSmallCatalogue = R"(folder big 1
folder same 1
folder small 0.5
image Splash.jpg 64x96
image Common/AlertBg_1.pvr.ccz 40x30 chosen
sheet Common/Common
frame Common/icon_coin.png 80x80 chosen
frame Common/button_close_1.png 100x40
sheet Common/Common localised
frame Common/str_ok.png 60x20 chosen
font Font/Title 20 localised
font Font/Price 16
chars €
particle Particles/explode.plist Particles/particle_1.png burst
armature Effect/Win/Win.ExportJson Win
bone glow 40x40
bone star 10x10 glow
movement Win_Big 30 once
movement Win_Idle 60 loop
)";

// Binary mode keeps the bytes as they are for comparison. A file that cannot be opened reads as
// empty, so a missing twin shows up as a difference from any file with content.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Reads four bytes, lowest first: 50 56 52 03 in hexadecimal give 0x03525650. The bytes go through
// uint8_t because a negative char would spread its sign over the higher bits, and the last is
// widened before the shift by 24 so it cannot overflow an int. The caller makes sure that at + 3
// lies inside the text.
std::uint32_t little(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

class ResourceGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_catalogue.parse(kSmallCatalogue, error)) << error;
        ASSERT_TRUE(m_face.open(kFont, error)) << error;
    }

    // Builds a new generator for each call, so two runs share only the catalogue and the face. The
    // message is reported here; the result is returned so that the caller can stop with
    // ASSERT_TRUE, which a function returning a value cannot do itself.
    bool generate(const fs::path& folder) {
        ResourceGenerator generator(m_catalogue, m_face);
        std::string error;
        const bool done = generator.generate(folder.string(), error);
        EXPECT_TRUE(done) << error;
        return done;
    }

    ResourceCatalogue m_catalogue;
    TextFace m_face;
    // GoogleTest makes a new fixture object for each test, so each starts in an empty folder that
    // goes away with the object.
    testsupport::TempFolder m_folder{"resgen"};
    // Has to stay declared after m_folder: members are initialised in order of declaration, and
    // this one reads its path.
    fs::path m_root{m_folder.path()};
};

} // namespace

TEST(ResourceCatalogueTest, RefusesMalformedEntriesWithTheirLine) {
    // Each text holds one fault, mostly after a valid folder line so that the parser gets as far
    // as the fault. Lines count from 1; a catalogue without a folder is reported without a line.
    // Messages are compared whole, so rewording one in the parser means changing it here.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"image a.png 10x10\n", "no folder"},
        {"folder f 1\nimage a.png 10\n", "line 2: bad size 10"},
        {"folder f 1\nimage a.png 0x10\n", "line 2: bad size 0x10"},
        {"folder f 1\nimage a.png 5000x10\n", "line 2: bad size 5000x10"},
        {"folder f 1\nframe a.png 10x10\n", "line 2: frame before any sheet"},
        {"folder f 0\n", "line 1: bad scale"},
        {"folder f 1\narmature a.ExportJson A\nmovement m -3 once\n",
         "line 3: movement NAME FRAMES loop|once after an armature"},
        {"folder f 1\narmature a.ExportJson A\nbone b 10x10 nobody\n", "line 3: unknown parent bone nobody"},
        {"folder f 1\nsprite a.png\n", "line 2: unknown entry sprite"},
    };
    for (const auto& c : cases) {
        // A new catalogue for each case, so that entries accepted from one text cannot influence
        // the next.
        ResourceCatalogue catalogue;
        std::string error;
        EXPECT_FALSE(catalogue.parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ResourceCatalogueTest, NamesTheVariantsOfLocalisedSheetsAndFonts) {
    ResourceCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.parse(kSmallCatalogue, error)) << error;
    const std::set<std::string> files = catalogue.fileNames();
    // A sample of each kind, not the full list. The armature file Win.ExportJson brings its own
    // sheet, named with a 0 after the base name: Win0.plist and Win0.png.
    for (const char* name :
         {"Common/Common.plist", "Common/Common.pvr.ccz", "Common/Common-zh-hant.plist",
          "Common/Common-ru.pvr.ccz", "Font/Title-en.fnt", "Font/Title-zh.png", "Font/Title.fnt",
          "Font/Price.fnt", "Effect/Win/Win0.plist", "Effect/Win/Win0.png"}) {
        EXPECT_EQ(files.count(name), 1u) << name;
    }
    // Russian fonts go by the bare name and by "-ru".
    EXPECT_EQ(files.count("Font/Title-ru.fnt"), 1u);
    // A bone's picture is known by armature and bone, so bone star of armature Win is
    // Win/star.png.
    EXPECT_EQ(catalogue.resourceNames().count("Win/star.png"), 1u);
}

TEST(ResourceCatalogueTest, PackingKeepsPicturesApartAndInsideThePage) {
    std::vector<std::pair<int, int>> sizes = {{100, 40}, {30, 30}, {200, 10}, {64, 64}, {1, 1}, {120, 40}};
    std::vector<PackedRect> rects;
    int width = 0, height = 0;
    ASSERT_TRUE(ResourceGenerator::pack(sizes, 2, 4096, rects, width, height));
    // Rectangle i must belong to size i, whatever order the packer places them in; callers could
    // not match pictures to places otherwise.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i].width, sizes[i].first);
        EXPECT_LE(rects[i].x + rects[i].width, width);
        EXPECT_LE(rects[i].y + rects[i].height, height);
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            // Two rectangles need a gap along only one axis. The comparison is strict, so touching
            // edges fail: a picture at x 2 with width 30 ends at 32, and a neighbour at 32 is too
            // close while one at 33 passes.
            const bool apart =
                rects[i].x + rects[i].width < rects[j].x || rects[j].x + rects[j].width < rects[i].x ||
                rects[i].y + rects[i].height < rects[j].y || rects[j].y + rects[j].height < rects[i].y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // Each square fits a 4096 page alone, but two need 6000 in one direction, so packing has to
    // report failure.
    EXPECT_FALSE(ResourceGenerator::pack({{3000, 3000}, {3000, 3000}}, 2, 4096, rects, width, height));
}

// The page is what the game loads: a mix of frame sizes fills most of it.
TEST(ResourceCatalogueTest, PackingFillsMostOfThePage) {
    // 120 pictures of four sizes: 14 of 360x120, 26 of 220x90, and 40 each of 36x48 and 180x64.
    std::vector<std::pair<int, int>> sizes;
    for (int i = 0; i < 40; ++i) {
        sizes.emplace_back(i % 3 == 0 ? 360 : 220, i % 3 == 0 ? 120 : 90);
        sizes.emplace_back(36, 48);
        sizes.emplace_back(180, 64);
    }
    long long area = 0;
    for (const auto& size : sizes) {
        // Widened before multiplying, so the product is not formed in int.
        area += static_cast<long long>(size.first) * size.second;
    }
    std::vector<PackedRect> rects;
    int width = 0, height = 0;
    ASSERT_TRUE(ResourceGenerator::pack(sizes, 2, 4096, rects, width, height));
    // The area is 1,649,520 pixels, so the page may have at most about 1,940,600. Padding between
    // pictures is not part of the area and counts as waste.
    EXPECT_GE(static_cast<double>(area) / (static_cast<double>(width) * height), 0.85)
        << width << "x" << height;
    EXPECT_EQ(width % 16, 0);
    EXPECT_EQ(height % 4, 0);
}

TEST_F(ResourceGeneratorTest, TheSameCatalogueGivesTheSameBytes) {
    ASSERT_TRUE(generate(m_root / "one"));
    ASSERT_TRUE(generate(m_root / "two"));
    std::size_t files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_root / "one")) {
        if (entry.is_regular_file()) {
            ++files;
            // Pairs files by their path below each root: one/big/Common/Common.plist is compared
            // with two/big/Common/Common.plist.
            const fs::path twin = m_root / "two" / fs::relative(entry.path(), m_root / "one");
            EXPECT_EQ(readAll(entry.path()), readAll(twin)) << twin;
        }
    }
    // Three folders of every file the catalogue names.
    EXPECT_EQ(files, 3 * m_catalogue.fileNames().size());
}

TEST_F(ResourceGeneratorTest, PvrTexturesArePremultipliedRgbaOfTheScaledSize) {
    ASSERT_TRUE(generate(m_root));
    // The number divides the catalogue size: 1 for the full-size folder, 2 for the one at scale
    // 0.5.
    for (const auto& folder : {std::make_pair("big", 1), std::make_pair("small", 2)}) {
        const std::string file = readAll(m_root / folder.first / "Common/AlertBg_1.pvr.ccz");
        // The header takes 16 bytes; the reads of bytes 12 to 15 and the compressed data after
        // them depend on this check.
        ASSERT_GT(file.size(), 16u);
        EXPECT_EQ(file.substr(0, 4), "CCZ!");
        // The unpacked length is stored highest byte first, unlike the PVR fields that little()
        // reads. For the 40x30 picture it is 52 + 40 * 30 * 4 = 4852.
        const uLongf expected = static_cast<uLongf>(
            static_cast<std::uint8_t>(file[12]) << 24 | static_cast<std::uint8_t>(file[13]) << 16 |
            static_cast<std::uint8_t>(file[14]) << 8 | static_cast<std::uint8_t>(file[15]));
        std::string pvr(expected, '\0');
        uLongf length = expected;
        // Passes length as the room available and gets back the bytes written; the check after it
        // makes sure that the header announced exactly that many.
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(&pvr[0]), &length,
                             reinterpret_cast<const Bytef*>(file.data() + 16),
                             static_cast<uLong>(file.size() - 16)),
                  Z_OK);
        ASSERT_EQ(length, expected);
        EXPECT_EQ(little(pvr, 0), 0x03525650u);
        EXPECT_EQ(little(pvr, 4), 2u); // premultiplied
        EXPECT_EQ(little(pvr, 8), static_cast<std::uint32_t>('r' | 'g' << 8 | 'b' << 16 | 'a' << 24));
        // Height is stored before width, so swapping the two offsets would exchange 40 and 30.
        const std::uint32_t height = little(pvr, 24), width = little(pvr, 28);
        EXPECT_EQ(width, 40u / folder.second);
        EXPECT_EQ(height, 30u / folder.second);
        // A header of 52 bytes, then four bytes a pixel and nothing more: 52 + 20 * 15 * 4 = 1252
        // in the small folder.
        ASSERT_EQ(pvr.size(), 52u + width * height * 4);
        // Near the corner, away from the written name: the name's colour, fully opaque.
        const Rgba colour = colourForName("Common/AlertBg_1.pvr.ccz");
        // The pixel in column 4 of row 4: for width 40 that is byte 52 + 164 * 4 = 708. Its alpha
        // is full, so premultiplying leaves the colour unchanged and it can be compared directly.
        const std::size_t at = 52 + (4 * width + 4) * 4;
        EXPECT_EQ(static_cast<std::uint8_t>(pvr[at + 3]), 255);
        EXPECT_EQ(static_cast<std::uint8_t>(pvr[at]), colour.r);
        EXPECT_EQ(static_cast<std::uint8_t>(pvr[at + 2]), colour.b);
    }
}

TEST_F(ResourceGeneratorTest, SheetsListEveryFrameAtItsScaledSize) {
    ASSERT_TRUE(generate(m_root));
    engine::Dictionary* sheet =
        engine::PropertyList::readDictionary((m_root / "small/Common/Common.plist").string());
    ASSERT_NE(sheet, nullptr);
    const engine::Dictionary* frames = engine::cast<engine::Dictionary>(sheet->objectForKey("frames"));
    ASSERT_NE(frames, nullptr);
    // The coin and the close button. Common/str_ok.png belongs to the localised entry of the same
    // key and must not slip into the plain sheet.
    EXPECT_EQ(frames->count(), 2u);
    const engine::Dictionary* coin =
        engine::cast<engine::Dictionary>(frames->objectForKey("Common/icon_coin.png"));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(engine::cast<engine::String>(coin->objectForKey("sourceSize"))->getString(), "{40,40}");
    const engine::Dictionary* metadata = engine::cast<engine::Dictionary>(sheet->objectForKey("metadata"));
    // The texture is named without its folder, although the sheet itself lies in Common/.
    EXPECT_EQ(engine::cast<engine::String>(metadata->objectForKey("textureFileName"))->getString(),
              "Common.pvr.ccz");
    // Each language's sheet holds the localised frames.
    for (const char* language : {"en", "zh", "zh-hant", "ru"}) {
        engine::Dictionary* twin = engine::PropertyList::readDictionary(
            (m_root / "big/Common" / (std::string("Common-") + language + ".plist")).string());
        ASSERT_NE(twin, nullptr) << language;
        EXPECT_NE(
            engine::cast<engine::Dictionary>(twin->objectForKey("frames"))->objectForKey("Common/str_ok.png"),
            nullptr);
    }
}

TEST_F(ResourceGeneratorTest, FontsHoldTheirCharactersInsideTheirPage) {
    ASSERT_TRUE(generate(m_root));
    std::istringstream fnt(readAll(m_root / "big/Font/Price.fnt"));
    std::string line;
    // declared starts at -1 so that a file without a chars line cannot match a count of 0. The
    // page size starts at 0, so the common line has to come before the characters it bounds.
    int pageWidth = 0, pageHeight = 0, declared = -1, listed = 0;
    bool euro = false;
    while (std::getline(fnt, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        std::map<std::string, std::string> values;
        for (std::string word; words >> word;) {
            // Splits words such as id=65 at the first equals sign; words without one are ignored.
            // Quotes stay part of the value, which is why the page's file name is compared with
            // them.
            const std::size_t equals = word.find('=');
            if (equals != std::string::npos) {
                values[word.substr(0, equals)] = word.substr(equals + 1);
            }
        }
        if (kind == "common") {
            pageWidth = std::stoi(values["scaleW"]);
            pageHeight = std::stoi(values["scaleH"]);
        } else if (kind == "page") {
            EXPECT_EQ(values["file"], "\"Price.png\"");
        } else if (kind == "chars") {
            declared = std::stoi(values["count"]);
        } else if (kind == "char") {
            ++listed;
            // 8364 is the code point of the euro sign, which the catalogue asks for in its chars
            // line.
            euro = euro || values["id"] == "8364";
            EXPECT_LE(std::stoi(values["x"]) + std::stoi(values["width"]), pageWidth) << line;
            EXPECT_LE(std::stoi(values["y"]) + std::stoi(values["height"]), pageHeight) << line;
        }
    }
    EXPECT_EQ(listed, declared);
    EXPECT_EQ(listed, 95 + 1); // printable ASCII and the euro sign
    EXPECT_TRUE(euro);
    EXPECT_TRUE(fs::exists(m_root / "big/Font/Price.png"));
}

// Every resource name written in src/ must be one the catalogue makes (or, for the game's
// configuration and string tables, a file of data/), so no screen loads a missing file unnoticed.
#include "tools/resources/ResourceCatalogue.h"

#include "support/Environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using resources::ResourceCatalogue;
using testsupport::environment;

namespace {

// The length is compared first; without that, the subtraction would wrap round for a text shorter
// than the ending.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool isResourceFile(const std::string& text) {
    for (const char* extension : {".png", ".jpg", ".plist", ".fnt", ".ExportJson", ".pvr.ccz"}) {
        if (endsWith(text, extension)) {
            return true;
        }
    }
    return false;
}

// A name, not a message or a bare format such as "%s.plist": path characters only, and some
// fixed letters besides the formats and the extension.
bool isName(const std::string& text) {
    // A space, colon or backslash is enough to refuse a text, which sorts out messages such as
    // "cannot read %s.plist".
    for (char c : text) {
        // isalnum is undefined for negative values, which bytes beyond ASCII can be when char is
        // signed.
        if (!std::isalnum(static_cast<unsigned char>(c)) &&
            std::string("_./%+-").find(c) == std::string::npos) {
            return false;
        }
    }
    // The extension goes first, so that its own letters do not pass for fixed ones.
    std::string fixed = text;
    for (const char* extension : {".pvr.ccz", ".png", ".jpg", ".plist", ".fnt", ".ExportJson"}) {
        if (endsWith(fixed, extension)) {
            fixed.resize(fixed.size() - std::string(extension).size());
            break;
        }
    }
    // Removes each format: the percent sign, its digits and the letter after them. "Symbol_%02d"
    // leaves "Symbol_" and is a name; "%s" leaves nothing and is not. The search goes on from the
    // same position, because the rest has moved up into the gap.
    for (std::size_t at = fixed.find('%'); at != std::string::npos; at = fixed.find('%', at)) {
        std::size_t end = at + 1;
        while (end < fixed.size() && std::isdigit(static_cast<unsigned char>(fixed[end]))) {
            ++end;
        }
        fixed.erase(at, end + 1 - at);
    }
    return std::any_of(fixed.begin(), fixed.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// The string literals of a line of code.
std::vector<std::string> literalsOf(const std::string& line) {
    std::vector<std::string> literals;
    std::size_t at = line.find('"');
    while (at != std::string::npos) {
        std::string text;
        std::size_t end = at + 1;
        while (end < line.size() && line[end] != '"') {
            // Copies a backslash together with the character after it, so an escaped quote does
            // not end the literal. The backslash stays in the text, and isName then refuses it.
            if (line[end] == '\\' && end + 1 < line.size()) {
                text.push_back(line[end]);
                ++end;
            }
            text.push_back(line[end]);
            ++end;
        }
        // A quote that is not closed on the line gives no literal.
        if (end >= line.size()) {
            break;
        }
        literals.push_back(text);
        at = line.find('"', end + 1);
    }
    return literals;
}

// The texts handed as the first argument to the loaders of sheets and fonts.
std::vector<std::string> keysOf(const std::string& line) {
    std::vector<std::string> keys;
    for (const char* function : {"loadTextureForKey", "unloadTextureForKey", "unloadFontTextureForKey",
                                 "getLocalizedFontName", "getLocalizedString", "getLocalizedFile"}) {
        const std::string name(function);
        // Finds the name inside longer words too: unloadTextureForKey contains loadTextureForKey,
        // so its key is listed twice, which only repeats the same check.
        for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
            std::size_t next = at + name.size();
            while (next < line.size() && line[next] == ' ') {
                ++next;
            }
            if (next >= line.size() || line[next] != '(') {
                continue;
            }
            ++next;
            while (next < line.size() && line[next] == ' ') {
                ++next;
            }
            // Only a literal directly after the bracket counts. A variable, or an argument written
            // on the next line, gives no key.
            const std::size_t close =
                next < line.size() && line[next] == '"' ? line.find('"', next + 1) : std::string::npos;
            if (close != std::string::npos) {
                keys.push_back(line.substr(next + 1, close - next - 1));
            }
        }
    }
    return keys;
}

// The names a formatted text stands for, with the values the catalogue gives its formats.
bool expand(const ResourceCatalogue& catalogue, const std::string& text, std::vector<std::string>& names) {
    // The end of the recursion: a text without formats stands for itself.
    if (text.find('%') == std::string::npos) {
        names.push_back(text);
        return true;
    }
    const std::string* best = nullptr;
    for (const auto& pattern : catalogue.patterns()) {
        // The longest pattern found in the text wins, so a specific entry takes precedence over a
        // shorter one that also matches.
        if (text.find(pattern.first) != std::string::npos && (!best || pattern.first.size() > best->size())) {
            best = &pattern.first;
        }
    }
    if (!best) {
        return false;
    }
    const std::size_t mark = best->find('%');
    const std::size_t end = best->find_first_of("ds", mark);
    // Cuts the format out of the pattern, from the percent sign to the first d or s: "%d", or
    // "%02d" with its digits.
    const std::string directive = best->substr(mark, end - mark + 1);
    for (const std::string& value : catalogue.patterns().at(*best)) {
        std::string name = text;
        // Puts one value in all the places where this format stands, also outside the pattern, so
        // both halves of GameCfg/Slots_%d/Slots_%d.plist get the same number. The position moves
        // past the inserted value so that it is not searched again.
        for (std::size_t at = name.find(directive); at != std::string::npos; at = name.find(directive, at)) {
            name.replace(at, directive.size(), value);
            at += value.size();
        }
        // Other formats may remain, and the recursion looks for their patterns in the partly
        // filled name. On failure, names may already hold the results completed before it.
        if (!expand(catalogue, name, names)) {
            return false;
        }
    }
    return true;
}

// One name found in the sources, with the file and line that a failure message points to.
struct Reference {
    std::string file;
    int line;
    std::string text;
    bool key; // a sheet or font key, without its extension
};

std::vector<Reference> referencesIn(const fs::path& folder) {
    std::vector<Reference> references;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || !(endsWith(path, ".cpp") || endsWith(path, ".h"))) {
            continue;
        }
        std::ifstream in(path);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            // Lines are read one by one as plain text, without regard to comments, so a name
            // quoted in a comment is checked as well.
            for (const std::string& text : literalsOf(line)) {
                if (isResourceFile(text) && isName(text)) {
                    references.push_back({path, number, text, false});
                }
            }
            for (const std::string& text : keysOf(line)) {
                // Texts with an extension were already taken by the loop above. A key needs a
                // folder in it; a plain word passed to getLocalizedString is not taken for a sheet
                // or font.
                if (!isResourceFile(text) && text.find('/') != std::string::npos && isName(text)) {
                    references.push_back({path, number, text, true});
                }
            }
        }
    }
    return references;
}

bool resolves(const std::set<std::string>& names, const std::string& dataFolder, const std::string& name,
              bool key) {
    if (!key) {
        // Names in these three folders are looked up on disk in the data folder. rfind from
        // position 0 matches only at the start of the name.
        if (name.rfind("GameCfg/", 0) == 0 || name.rfind("UICfg/", 0) == 0 || name.rfind("Text/", 0) == 0) {
            return fs::exists(fs::path(dataFolder) / name);
        }
        return names.count(name) != 0;
    }
    // One existing file is enough for a key. Trying "-en" as well finds keys of which only
    // language variants exist; that one language stands for the others.
    for (const char* suffix : {"", "-en"}) {
        for (const char* extension : {".plist", ".fnt", ".pvr.ccz", ".png"}) {
            if (names.count(name + suffix + extension)) {
                return true;
            }
        }
    }
    return false;
}

class ResourceNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_catalogue.load(environment("BRIMVALE_DATA_DIR") + "/ResourceCatalogue.txt", error))
            << error;
    }
    ResourceCatalogue m_catalogue;
};

} // namespace

TEST_F(ResourceNamesTest, EveryNameInTheCodeIsInTheCatalogue) {
    // Computed once for all references, since the catalogue does not change during the test.
    const std::set<std::string> names = m_catalogue.resourceNames();
    const std::vector<Reference> references =
        referencesIn(fs::path(environment("BRIMVALE_SOURCE_DIR")) / "src");
    for (const Reference& reference : references) {
        std::vector<std::string> expanded;
        // Not fatal, so one run lists all the unresolved names. After a failure, the names already
        // expanded are still checked below.
        EXPECT_TRUE(expand(m_catalogue, reference.text, expanded))
            << reference.file << ":" << reference.line << ": no values for the formats of " << reference.text;
        for (const std::string& name : expanded) {
            EXPECT_TRUE(resolves(names, environment("BRIMVALE_DATA_DIR"), name, reference.key))
                << reference.file << ":" << reference.line << ": " << name << " is not in the catalogue";
        }
    }
}

// The scan itself: what it takes for a name, and how it expands formats.
TEST_F(ResourceNamesTest, TheScanFindsNamesAndExpandsTheirFormats) {
    const fs::path folder = fs::temp_directory_path() / "brimvale-names-scan";
    // The folder's name is fixed, so whatever an interrupted run left there has to go before the
    // scan counts files.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The stream is a temporary: it closes at the end of this statement, so the text is on disk
    // when referencesIn opens the file.
    std::ofstream(folder / "Screen.cpp")
        << "load(\"Common/Common.plist\");\n"
           "log(\"cannot read %s.plist\"); fmt(\"%s.plist\");\n"
           "loadTextureForKey(\"GameLayer/GameLayer\");\n"
           "frame(\"Symbol/Symbol_%d.png\"); frame(\"Nowhere/missing.png\");\n";
    const std::vector<Reference> references = referencesIn(folder);
    std::vector<std::string> texts;
    for (const Reference& reference : references) {
        texts.push_back(reference.text + (reference.key ? " key" : ""));
    }
    // In the order of the lines. Both texts of the second line are gone, one for its spaces and
    // one for having no fixed letters. The GameLayer key has no extension, so only the scan of
    // loader calls finds it. Nowhere/missing.png is listed because the scan does not consult the
    // catalogue.
    EXPECT_EQ(texts, (std::vector<std::string>{"Common/Common.plist", "GameLayer/GameLayer key",
                                               "Symbol/Symbol_%d.png", "Nowhere/missing.png"}));

    const std::set<std::string> names = m_catalogue.resourceNames();
    std::vector<std::string> symbols;
    ASSERT_TRUE(expand(m_catalogue, "Symbol/Symbol_%d.png", symbols));
    EXPECT_EQ(symbols.size(), 12u);
    EXPECT_EQ(symbols.front(), "Symbol/Symbol_1.png");
    std::vector<std::string> configuration;
    ASSERT_TRUE(expand(m_catalogue, "GameCfg/Slots_%d/Slots_%d.plist", configuration));
    // The single value 1001 appears in both places, not combined with other values of the pattern.
    EXPECT_EQ(configuration.back(), "GameCfg/Slots_1001/Slots_1001.plist");
    std::vector<std::string> unknown;
    // No pattern fits this text, so expand has to refuse it instead of returning it with its
    // format.
    EXPECT_FALSE(expand(m_catalogue, "Nowhere/thing_%d.png", unknown));

    EXPECT_TRUE(resolves(names, environment("BRIMVALE_DATA_DIR"), "GameLayer/GameLayer", true));
    EXPECT_TRUE(resolves(names, environment("BRIMVALE_DATA_DIR"), "Font/MissionTitle", true));
    EXPECT_FALSE(resolves(names, environment("BRIMVALE_DATA_DIR"), "Nowhere/missing.png", false));
    // Starts with GameCfg/, so this one fails because the data folder has no such file, not
    // because of the catalogue.
    EXPECT_FALSE(resolves(names, environment("BRIMVALE_DATA_DIR"), "GameCfg/Missing.plist", false));
    fs::remove_all(folder);
}

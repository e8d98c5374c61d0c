/*
 * Turns the line-based text of the resource catalogue into typed lists and works out from them
 * which file and frame names exist. load reads the whole file and hands its text to parse, which
 * takes one entry per line and appends it to the matching list. The order of lines carries
 * meaning: a frame belongs to the latest sheet, a chars line to the latest font, and a bone or
 * movement to the latest armature. The variant functions expand a localised sheet or font into one
 * name per suffix, and fileNames and resourceNames build on them.
 */
#include "tools/resources/ResourceCatalogue.h"

#include "engine/base/Utf8.h"

#include <fstream>
#include <sstream>

namespace resources {

namespace {

// Splits at whitespace of any length, so indentation and a trailing carriage return vanish; a
// blank line gives an empty list.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// Reads WxH with both sides from 1 to 4096: "120x80" gives 120 and 80, while "120x", "x80" and
// "0x80" fail. On failure width and height may already be changed, so callers have to drop them.
bool parseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) {
        return false;
    }
    try {
        std::size_t used = 0;
        width = std::stoi(text.substr(0, x), &used);
        // stoi stops quietly at the first character it cannot use, so the count it used is
        // compared with the length: "12ax8" stops after 2 of 3 and is refused.
        if (used != x) {
            return false;
        }
        height = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1) {
            return false;
        }
    } catch (...) {
        return false;
    }
    return width > 0 && height > 0 && width <= 4096 && height <= 4096;
}

// The whole text must be one integer: "12" passes, "12px" fails because only 2 of its 4 characters
// are used. Text that is no number or overflows an int throws inside and comes back as false.
bool parseInt(const std::string& text, int& value) {
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

} // namespace

// Without a slash the folder is empty, so the sheet names built from it stay relative to the same
// root as the file.
std::string CatalogueArmature::folder() const {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// generateFolder pairs this list by index with the keys from sheetVariants, so both have to keep
// the same order.
const std::vector<std::string>& ResourceCatalogue::sheetSuffixes() {
    static const std::vector<std::string> suffixes = {"-en", "-zh", "-zh-hant", "-ru"};
    return suffixes;
}

const std::vector<std::string>& ResourceCatalogue::fontSuffixes() {
    static const std::vector<std::string> suffixes = {"-en", "-zh", "-zh-hant", "-ru", ""};
    return suffixes;
}

// A localised sheet "menu" gives menu-en, menu-zh, menu-zh-hant and menu-ru but no bare "menu";
// any other sheet gives its key alone.
std::vector<std::string> ResourceCatalogue::sheetVariants(const CatalogueSheet& sheet) {
    if (!sheet.localised) {
        return {sheet.key};
    }
    std::vector<std::string> keys;
    for (const std::string& suffix : sheetSuffixes()) {
        keys.push_back(sheet.key + suffix);
    }
    return keys;
}

std::vector<std::string> ResourceCatalogue::fontVariants(const CatalogueFont& font) {
    if (!font.localised) {
        return {font.name};
    }
    std::vector<std::string> names;
    for (const std::string& suffix : fontSuffixes()) {
        names.push_back(font.name + suffix);
    }
    return names;
}

bool ResourceCatalogue::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}

// Starts from an empty catalogue, so a second call replaces the first instead of adding to it.
// Entries read before a bad line stay in the lists, so the content is complete only after true.
bool ResourceCatalogue::parse(const std::string& text, std::string& error) {
    *this = ResourceCatalogue();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // Everything from the first # on is a comment, even inside a word, so no name or chars
        // text can contain that character.
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        const std::vector<std::string> words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        const std::string& kind = words[0];
        const bool chosen = words.back() == "chosen";
        if (kind == "folder") {
            if (words.size() != 3) {
                return fail("folder NAME SCALE");
            }
            CatalogueFolder folder;
            folder.name = words[1];
            try {
                folder.scale = std::stof(words[2]);
            } catch (...) {
                return fail("bad scale");
            }
            // Written as a negated range so that NaN, for which the comparisons are false, is
            // refused too.
            if (!(folder.scale > 0.0f && folder.scale <= 4.0f)) {
                return fail("bad scale");
            }
            m_folders.push_back(folder);
        } else if (kind == "image" || kind == "frame") {
            CatalogueImage image;
            // A fourth word has to be "chosen". With three words the last one is the size, and
            // "chosen" in its place fails in parseSize.
            if (words.size() < 3 || words.size() > 4 || (words.size() == 4 && !chosen)) {
                return fail(kind + " NAME WxH [chosen]");
            }
            image.name = words[1];
            image.chosen = chosen;
            if (!parseSize(words[2], image.width, image.height)) {
                return fail("bad size " + words[2]);
            }
            if (kind == "image") {
                m_images.push_back(image);
            } else if (m_sheets.empty()) {
                return fail("frame before any sheet");
            } else {
                m_sheets.back().frames.push_back(image);
            }
        } else if (kind == "sheet") {
            if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && words[2] != "localised")) {
                return fail("sheet KEY [localised]");
            }
            CatalogueSheet sheet;
            sheet.key = words[1];
            sheet.localised = words.size() == 3;
            m_sheets.push_back(sheet);
        } else if (kind == "font") {
            CatalogueFont font;
            // The word count is tested first, since the later conditions depend on words[2].
            if (words.size() < 3 || !parseInt(words[2], font.size) || font.size < 4 || font.size > 200) {
                return fail("font NAME SIZE [localised] [chosen]");
            }
            font.name = words[1];
            for (std::size_t i = 3; i < words.size(); ++i) {
                if (words[i] == "localised") {
                    font.localised = true;
                } else if (words[i] != "chosen") {
                    return fail("unknown word " + words[i]);
                }
            }
            m_fonts.push_back(font);
        } else if (kind == "chars") {
            if (m_fonts.empty() || words.size() < 2) {
                return fail("chars TEXT after a font");
            }
            // Words are joined without the spaces between them. Neither a space nor # can be given
            // here, but writeFont adds printable ASCII to each font anyway.
            for (std::size_t i = 1; i < words.size(); ++i) {
                m_fonts.back().extraChars += engine::decodeUtf8(words[i]);
            }
        } else if (kind == "particle") {
            if (words.size() != 4) {
                return fail("particle NAME TEXTURE STYLE");
            }
            m_particles.push_back({words[1], words[2], words[3]});
        } else if (kind == "armature") {
            if (words.size() != 3) {
                return fail("armature FILE NAME");
            }
            CatalogueArmature armature;
            armature.file = words[1];
            armature.name = words[2];
            m_armatures.push_back(armature);
        } else if (kind == "bone") {
            CatalogueBone bone;
            if (m_armatures.empty() || words.size() < 3 || words.size() > 4 ||
                !parseSize(words[2], bone.width, bone.height)) {
                return fail("bone NAME WxH [PARENT] after an armature");
            }
            bone.name = words[1];
            if (words.size() == 4) {
                bone.parent = words[3];
                bool known = false;
                // The parent has to be an earlier bone of the same armature; the new bone is added
                // only below, so parents come before children in the list.
                for (const CatalogueBone& other : m_armatures.back().bones) {
                    known = known || other.name == bone.parent;
                }
                if (!known) {
                    return fail("unknown parent bone " + bone.parent);
                }
            }
            m_armatures.back().bones.push_back(bone);
        } else if (kind == "movement") {
            CatalogueMovement movement;
            if (m_armatures.empty() || words.size() != 4 || !parseInt(words[2], movement.frames) ||
                movement.frames <= 0 || (words[3] != "loop" && words[3] != "once")) {
                return fail("movement NAME FRAMES loop|once after an armature");
            }
            movement.name = words[1];
            movement.loop = words[3] == "loop";
            m_armatures.back().movements.push_back(movement);
        } else if (kind == "pattern") {
            if (words.size() < 3) {
                return fail("pattern TEXT VALUE...");
            }
            // Assignment lets a later line with the same text replace the earlier values.
            m_patterns[words[1]] = std::vector<std::string>(words.begin() + 2, words.end());
        } else {
            return fail("unknown entry " + kind);
        }
    }
    // This check concerns the whole text, so its message has no line number.
    if (m_folders.empty()) {
        error = "no folder";
        return false;
    }
    return true;
}

// These names have to follow what generateFolder writes, for example a .pvr.ccz texture for a
// sheet but a .png for an armature. The set merges a name that is listed twice.
std::set<std::string> ResourceCatalogue::fileNames() const {
    std::set<std::string> names;
    for (const CatalogueImage& image : m_images) {
        names.insert(image.name);
    }
    for (const CatalogueSheet& sheet : m_sheets) {
        for (const std::string& key : sheetVariants(sheet)) {
            names.insert(key + ".plist");
            names.insert(key + ".pvr.ccz");
        }
    }
    for (const CatalogueFont& font : m_fonts) {
        for (const std::string& name : fontVariants(font)) {
            names.insert(name + ".fnt");
            names.insert(name + ".png");
        }
    }
    for (const CatalogueParticle& particle : m_particles) {
        names.insert(particle.name);
    }
    for (const CatalogueArmature& armature : m_armatures) {
        names.insert(armature.file);
        names.insert(armature.sheetPlist());
        names.insert(armature.sheetTexture());
    }
    return names;
}

// The variants of a sheet hold the same frames, and frame names carry no language suffix, so they
// are added once per sheet.
std::set<std::string> ResourceCatalogue::resourceNames() const {
    std::set<std::string> names = fileNames();
    for (const CatalogueSheet& sheet : m_sheets) {
        for (const CatalogueImage& frame : sheet.frames) {
            names.insert(frame.name);
        }
    }
    for (const CatalogueArmature& armature : m_armatures) {
        for (const CatalogueBone& bone : armature.bones) {
            names.insert(armature.boneFrame(bone));
        }
    }
    return names;
}

} // namespace resources

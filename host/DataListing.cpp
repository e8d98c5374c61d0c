/*
 * Lists the property lists of a data folder and tells whether they can be read. The files are
 * found by walking the folder, but each is opened by its relative name through the shared
 * FileUtils, so the resource root must already point at the same folder. Each file is parsed,
 * printed as one line and counted by kind, and the counts close the listing.
 */
#include "DataListing.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// Every ".plist" under the folder, as names relative to it, sorted.
std::vector<std::string> propertyListsUnder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::recursive_directory_iterator walk(folder, error), end;
    for (; !error && walk != end; walk.increment(error)) {
        if (walk->is_regular_file(error) && walk->path().extension() == ".plist") {
            names.push_back(std::filesystem::relative(walk->path(), folder, error).generic_string());
        }
    }
    // Directory order is unspecified, so sorting keeps the listing the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// With most = 4, five keys print as "a, b, c, d, ..." and four keys print without the dots.
std::string firstKeys(const engine::Dictionary* dictionary, std::size_t most) {
    std::string keys;
    std::size_t shown = 0;
    for (const engine::Dictionary::Entry& entry : *dictionary) {
        if (shown == most) {
            keys += ", ...";
            break;
        }
        keys += shown++ ? ", " : "";
        keys += entry.stringKey;
    }
    return keys;
}

} // namespace

int listDataFolder(const std::string& data) {
    engine::FileUtils& files = engine::FileUtils::shared();
    std::printf("brimvale: data folder %s\n", data.c_str());
    int dictionaries = 0;
    int arrays = 0;
    int stringTables = 0;
    int unreadable = 0;
    for (const std::string& name : propertyListsUnder(data)) {
        // Found by name through the resource root, the way the game finds its files.
        std::string contents;
        engine::Object* root = files.readFile(name, contents)
                                   ? engine::PropertyList::parse(contents.data(), contents.size())
                                   : nullptr;
        if (auto* dictionary = engine::cast<engine::Dictionary>(root)) {
            // True only when the name starts with "Text/"; the names use forward slashes on every
            // platform.
            bool table = name.rfind("Text/", 0) == 0;
            std::printf("  %-44s %s of %zu: %s\n", name.c_str(), table ? "string table" : "dictionary",
                        dictionary->count(), firstKeys(dictionary, 4).c_str());
            ++(table ? stringTables : dictionaries);
        } else if (auto* array = engine::cast<engine::Array>(root)) {
            std::printf("  %-44s array of %zu\n", name.c_str(), array->count());
            ++arrays;
        } else {
            std::printf("  %-44s UNREADABLE\n", name.c_str());
            ++unreadable;
        }
        // Drained after the last use of root, so that pooled objects do not pile up over the whole
        // folder.
        engine::AutoreleasePool::shared().drain();
    }
    std::printf("brimvale: %d dictionaries, %d arrays, %d string tables, %d unreadable\n", dictionaries,
                arrays, stringTables, unreadable);
    return unreadable == 0 ? 0 : 1;
}

#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/SpriteFrame.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Dictionary;

// Sprite frames by name, loaded from sprite-sheet property lists ("frames" by name and
// "metadata" with the texture file; the sheet formats 0 to 3 of the usual packing tools),
// or added one by one.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Loads the frames of the list and the texture it names (its "textureFileName", taken
    // beside the list; the list's name with ".png" when it names none). A list that cannot be
    // read adds nothing (logged); a list already loaded is not read again.
    void addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture given.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Frames from a dictionary already read, all on the given texture.
    void addSpriteFramesWithDictionary(Dictionary* dictionary, Texture2D* texture, const std::string& source);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when no frame has the name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool isSpriteFramesFileLoaded(const std::string& plist) const { return m_loadedFiles.count(plist) != 0; }
    void removeSpriteFrameByName(const std::string& name);
    // The frames the list added (the list need not be readable any more).
    void removeSpriteFramesFromFile(const std::string& plist);
    // Frames held by nothing but the cache.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t count() const { return m_frames.size(); }
    std::vector<std::string> frameNames() const;

private:
    SpriteFrameCache() = default;
    // The sheet of a list not yet loaded; null for a list loaded already or one that cannot
    // be read (logged).
    Dictionary* readSheet(const std::string& plist) const;

    std::map<std::string, Ref<SpriteFrame>> m_frames;
    // Which list each frame came from ("" for frames added one by one).
    std::map<std::string, std::string> m_sources;
    std::set<std::string> m_loadedFiles;
};

} // namespace engine

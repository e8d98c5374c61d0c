/*
 * Reads sprite sheets into named frames and hands them out by name. Loading a list goes through
 * readSheet, which filters out lists already loaded, then the texture cache, then
 * addSpriteFramesWithDictionary, which decodes each entry by the sheet's format and converts it
 * from pixels to points. Two maps with the same keys carry the result: one holds the frames, the
 * other the list each name came from, and code that adds or removes a name must change both. The
 * set of loaded files decides whether a list is read again.
 */
#include "engine/runtime/SpriteFrameCache.h"

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"

namespace engine {

namespace {

// Property lists may hold a number as any of several types, text included, so each is tried in
// turn; a value of another kind counts as 0.
float numberOf(const Object* value) {
    if (const Integer* integer = cast<Integer>(value)) {
        return static_cast<float>(integer->getValue());
    }
    if (const Double* real = cast<Double>(value)) {
        return static_cast<float>(real->getValue());
    }
    if (const Float* real = cast<Float>(value)) {
        return real->getValue();
    }
    if (const String* text = cast<String>(value)) {
        return text->floatValue();
    }
    if (const Bool* flag = cast<Bool>(value)) {
        return flag->getValue() ? 1.0f : 0.0f;
    }
    return 0.0f;
}

// Text is tested before numberOf gets a chance, because numberOf would read it as a float and not
// as a yes or no.
bool flagOf(const Object* value) {
    if (const Bool* flag = cast<Bool>(value)) {
        return flag->getValue();
    }
    if (const String* text = cast<String>(value)) {
        return text->boolValue();
    }
    return numberOf(value) != 0.0f;
}

std::string textOf(const Object* value) {
    const String* text = cast<String>(value);
    return text ? text->getString() : std::string();
}

// Turns pixels into points, position and size alike: a 64 x 32 rectangle at scale 2 becomes 32 x
// 16.
Rect scaled(const Rect& rect, float scale) {
    return Rect(rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale,
                rect.size.height / scale);
}

} // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    // Allocated on first use and not deleted, so the cache and the frames it holds are not torn
    // down by static destructors at exit.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    Dictionary* sheet = readSheet(plist);
    if (!sheet) {
        return;
    }
    std::string texture;
    if (const Dictionary* metadata = cast<Dictionary>(sheet->objectForKey("metadata"))) {
        texture = textOf(metadata->objectForKey("textureFileName"));
        if (texture.empty()) {
            texture = textOf(metadata->objectForKey("realTextureFileName"));
        }
    }
    const std::size_t slash = plist.rfind('/');
    // Keeps the trailing slash, so "ui/menu.plist" gives "ui/" and a texture named "menu.png"
    // becomes "ui/menu.png"; a list without a folder gives an empty prefix.
    const std::string folder = slash == std::string::npos ? std::string() : plist.substr(0, slash + 1);
    if (texture.empty()) {
        const std::size_t dot = plist.rfind('.');
        // A dot before the last slash belongs to a folder and is not an extension: "v1.2/menu"
        // becomes "v1.2/menu.png", while "ui/menu.plist" becomes "ui/menu.png". The folder is
        // already part of the path here, so it is not added again.
        texture =
            (dot == std::string::npos || (slash != std::string::npos && dot < slash) ? plist
                                                                                     : plist.substr(0, dot)) +
            ".png";
    } else {
        texture = folder + texture;
    }
    addSpriteFramesWithDictionary(sheet, TextureCache::shared().addImage(texture), plist);
    m_loadedFiles.insert(plist);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    Dictionary* sheet = readSheet(plist);
    if (!sheet) {
        return;
    }
    addSpriteFramesWithDictionary(sheet, TextureCache::shared().addImage(textureFile), plist);
    m_loadedFiles.insert(plist);
}

// Null tells both callers to stop, whether the list is loaded already, has an empty name or cannot
// be read; only the last is logged.
Dictionary* SpriteFrameCache::readSheet(const std::string& plist) const {
    if (plist.empty() || isSpriteFramesFileLoaded(plist)) {
        return nullptr;
    }
    Dictionary* sheet = PropertyList::readDictionary(plist);
    if (!sheet) {
        log("SpriteFrameCache: cannot read %s", plist.c_str());
    }
    return sheet;
}

void SpriteFrameCache::addSpriteFramesWithDictionary(Dictionary* dictionary, Texture2D* texture,
                                                     const std::string& source) {
    const Dictionary* frames = dictionary ? cast<Dictionary>(dictionary->objectForKey("frames")) : nullptr;
    if (!frames) {
        return;
    }
    // A sheet without metadata is read as format 0.
    int format = 0;
    if (const Dictionary* metadata = cast<Dictionary>(dictionary->objectForKey("metadata"))) {
        format = static_cast<int>(numberOf(metadata->objectForKey("format")));
    }
    // Sheets are in pixels of the art; frames are in points.
    const float scale = Director::shared().getContentScaleFactor();
    for (const Dictionary::Entry& entry : *frames) {
        const Dictionary* f = cast<Dictionary>(entry.object.get());
        if (!f || entry.stringKey.empty()) {
            continue;
        }
        Rect rect;
        Point offset;
        Size original;
        bool rotated = false;
        std::vector<std::string> aliases;
        // Format 0 keeps each number under its own key; the later formats pack rectangles, points
        // and sizes into strings.
        if (format == 0) {
            rect = Rect(numberOf(f->objectForKey("x")), numberOf(f->objectForKey("y")),
                        numberOf(f->objectForKey("width")), numberOf(f->objectForKey("height")));
            offset = Point(numberOf(f->objectForKey("offsetX")), numberOf(f->objectForKey("offsetY")));
            original =
                Size(numberOf(f->objectForKey("originalWidth")), numberOf(f->objectForKey("originalHeight")));
        } else if (format == 1 || format == 2) {
            rect = rectFromString(textOf(f->objectForKey("frame")));
            offset = pointFromString(textOf(f->objectForKey("offset")));
            original = sizeFromString(textOf(f->objectForKey("sourceSize")));
            // Format 1 shares the keys of format 2 but its frames are taken as upright, whatever
            // the entry says.
            rotated = format == 2 && flagOf(f->objectForKey("rotated"));
        } else if (format == 3) {
            const Size size = sizeFromString(textOf(f->objectForKey("spriteSize")));
            rect = rectFromString(textOf(f->objectForKey("textureRect")));
            // When the texture rectangle has no size, its origin is kept and the size comes from
            // "spriteSize".
            if (rect.size.width == 0.0f && rect.size.height == 0.0f) {
                rect.size = size;
            }
            offset = pointFromString(textOf(f->objectForKey("spriteOffset")));
            original = sizeFromString(textOf(f->objectForKey("spriteSourceSize")));
            rotated = flagOf(f->objectForKey("textureRotated"));
            if (const Array* list = cast<Array>(f->objectForKey("aliases"))) {
                for (Object* alias : *list) {
                    aliases.push_back(textOf(alias));
                }
            }
        } else {
            // The format is the same for the whole sheet, so this is reached at the first usable
            // entry, before any frame has been added.
            log("SpriteFrameCache: sheet format %d of %s not known", format, source.c_str());
            return;
        }
        // An untrimmed frame is its own picture.
        if (original.width == 0.0f && original.height == 0.0f) {
            original = rect.size;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, scaled(rect, scale), rotated,
                                                 Point(offset.x / scale, offset.y / scale),
                                                 Size(original.width / scale, original.height / scale));
        frame->setName(entry.stringKey);
        // A name already present is taken over, source included. If two lists both hold "star", it
        // belongs to the one loaded last, and removing the earlier list leaves it in place.
        m_frames[entry.stringKey] = frame;
        m_sources[entry.stringKey] = source;
        // Aliases share the one frame object, which keeps its main name, and are recorded under
        // the same source so that they go when the list goes.
        for (const std::string& alias : aliases) {
            if (!alias.empty()) {
                m_frames[alias] = frame;
                m_sources[alias] = source;
            }
        }
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame && !name.empty()) {
        if (frame->getName().empty()) {
            frame->setName(name);
        }
        m_frames[name] = frame;
        m_sources[name] = std::string();
    }
}

// The pointer is borrowed from the cache: a caller that keeps it past a removal needs its own
// reference.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto found = m_frames.find(name);
    return found == m_frames.end() ? nullptr : found->second.get();
}

// Drops this one name; other names of the same frame have entries of their own and stay.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    m_frames.erase(name);
    m_sources.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    for (auto it = m_sources.begin(); it != m_sources.end();) {
        if (it->second == plist) {
            // The frame goes first because the key is read from the source entry, which the next
            // line destroys.
            m_frames.erase(it->first);
            it = m_sources.erase(it);
        } else {
            ++it;
        }
    }
    // Without this, readSheet would still take the list for loaded and refuse to read it again.
    m_loadedFiles.erase(plist);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        if (it->second->retainCount() == 1) {
            // Uses the key while the frame entry still exists; the erase below ends it and yields
            // the next iterator.
            m_sources.erase(it->first);
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    m_sources.clear();
    m_loadedFiles.clear();
}

// Copies the keys in the map's sorted order, aliases included.
std::vector<std::string> SpriteFrameCache::frameNames() const {
    std::vector<std::string> names;
    for (const auto& entry : m_frames) {
        names.push_back(entry.first);
    }
    return names;
}

} // namespace engine

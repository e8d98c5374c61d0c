#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Texture2D.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The textures loaded so far, by key. The key of a picture is the full path it resolves to
// through the search paths, or the name itself when no file is found. With the renderer
// initialised a picture is decoded and uploaded when added, and a missing or undecodable
// file gives null (logged once). Without it (headless runs and tests) nothing is decoded: a
// missing file still gives a texture (of unknown size), so every screen can be built and
// inspected.
class TextureCache {
public:
    static TextureCache& shared();

    // The cached texture, loaded on first use; null for an empty name.
    Texture2D* addImage(const std::string& name);
    // Loads the pictures as addImage does, decoding them on worker threads while this (the GL)
    // thread uploads each one as it is ready, in the order given; the textures are then cached.
    void addImages(const std::vector<std::string>& names);
    // A texture of the image's pixels under the key (the cached one when the key is known);
    // null for a null image or an empty key.
    Texture2D* addImage(Image* image, const std::string& key);
    Texture2D* textureForKey(const std::string& name) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    // Textures held by nothing but the cache.
    void removeUnusedTextures();
    // After the GL context was re-created: every cached texture is reloaded.
    void reloadAllTextures();

    // The size in pixels of a picture whose header cannot be read (a compressed texture, or a
    // file not on this machine); used for textures loaded afterwards.
    void setImageSize(const std::string& name, const Size& pixels);
    // The names (as asked for) of the cached textures, sorted.
    std::vector<std::string> cachedNames() const;
    std::size_t count() const { return m_textures.size(); }

private:
    // Threads that decode for addImages at most.
    static constexpr std::size_t kMostDecoders = 4;

    TextureCache() = default;
    std::string keyFor(const std::string& name) const;
    Size sizeOf(const std::string& name, const std::string& path) const;

    std::map<std::string, Ref<Texture2D>> m_textures;
    std::map<std::string, Size> m_knownSizes;
};

} // namespace engine

#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

#include <string>

namespace engine {

// A picture as the texture cache knows it. Nothing is uploaded; the texture keeps its name,
// the file it resolved to and its size in pixels (read from the file's header for PNG and
// JPEG pictures, or registered with the cache; 0 x 0 when neither is known).
class Texture2D : public Object {
public:
    static Texture2D* create(const std::string& name, const std::string& path, const Size& pixels);

    // The name the texture was asked for by.
    const std::string& getName() const { return m_sName; }
    // The file found through the search paths; empty when there is none.
    const std::string& getPath() const { return m_sPath; }
    const Size& getContentSizeInPixels() const { return m_pixels; }
    // The size in points: pixels divided by the director's content scale factor.
    Size getContentSize() const;
    // Times the cache reloaded it (after the GL context was re-created).
    int getReloadCount() const { return m_nReloads; }

private:
    friend class TextureCache;
    Texture2D(const std::string& name, const std::string& path, const Size& pixels)
        : m_sName(name), m_sPath(path), m_pixels(pixels) {}
    std::string m_sName;
    std::string m_sPath;
    Size m_pixels;
    int m_nReloads = 0;
};

} // namespace engine

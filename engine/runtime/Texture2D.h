#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Image.h"

#include <string>

namespace engine {

// A picture as the texture cache knows it: its name, the file it resolved to (or the image it
// was made from) and its size in pixels. Without a renderer nothing is uploaded and the size
// comes from the file's header (PNG, JPEG) or from the cache's registered sizes (0 x 0 when
// neither is known); with one, the pixels are uploaded to a GL texture when first drawn.
class Texture2D : public Object {
public:
    static Texture2D* create(const std::string& name, const std::string& path, const Size& pixels);
    // A transparent texture of the size (not cached); null for a side outside 1..4096.
    static Texture2D* createEmpty(int width, int height);
    ~Texture2D() override;

    // The name the texture was asked for by.
    const std::string& getName() const { return m_sName; }
    // The file found through the search paths; empty when there is none.
    const std::string& getPath() const { return m_sPath; }
    const Size& getContentSizeInPixels() const { return m_pixels; }
    // The size in points: pixels divided by the director's content scale factor.
    Size getContentSize() const;
    // Times the cache reloaded it (after the GL context was re-created).
    int getReloadCount() const { return m_nReloads; }
    // Whether the colour channels are already multiplied by alpha.
    bool hasPremultipliedAlpha() const { return m_bPremultiplied; }
    // The image the texture was made from (null for textures read from their file).
    Image* getImage() const { return m_pImage; }

    // The PVR loader's settings, process-wide: the four 32-bit parts of the key that
    // enciphered PVR files are read with (index 0 to 3; the loader joins them in that
    // order), and whether PVR pictures carry premultiplied alpha.
    static void setPvrEncryptionKeyPart(int index, unsigned int part);
    static unsigned int getPvrEncryptionKeyPart(int index);
    static bool hasPvrEncryptionKey();
    static void setPvrImagesHavePremultipliedAlpha(bool premultiplied);
    static bool getPvrImagesHavePremultipliedAlpha();
    // Back to no key and straight alpha.
    static void resetPvrSettings();

    // Linear (smooth, the default) or nearest filtering.
    void setSmooth(bool smooth);
    bool isSmooth() const { return m_bSmooth; }
    // The GL texture, uploaded on first use in the current context; 0 without a context or
    // when the pixels cannot be had (the file is gone or does not decode).
    unsigned int getGLName();

private:
    friend class TextureCache;
    Texture2D(const std::string& name, const std::string& path, const Size& pixels)
        : m_sName(name), m_sPath(path), m_pixels(pixels) {}
    // Uploads the image's pixels (or, for null, the file's) into a new GL texture.
    bool upload(Image* image);
    // After a context loss: the old name is stale; uploads again.
    void reload();
    void applyFilter();
    std::string m_sName;
    std::string m_sPath;
    Size m_pixels;
    int m_nReloads = 0;
    bool m_bPremultiplied = false;
    Ref<Image> m_pImage;
    bool m_bSmooth = true;
    unsigned int m_uName = 0;
    unsigned int m_uGeneration = 0;
    // The upload failed in this generation: not tried again.
    bool m_bFailed = false;
};

} // namespace engine

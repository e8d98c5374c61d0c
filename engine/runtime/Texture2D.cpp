/*
 * Ties each picture to a GL texture that belongs to one generation of the GL context. Drawing code
 * asks getGLName, which drops a name left from an earlier context and calls upload when there is
 * no name yet. upload takes its pixels from the image passed in, else from the kept image, else
 * from the file. A failure is remembered, so repeated draws do not read the file again until
 * reload or a new context clears it. The PVR settings at the end are process-wide and belong to no
 * single texture.
 */
#include "engine/runtime/Texture2D.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/GLContext.h"
#include "engine/runtime/GLStateCache.h"

#include <GLES2/gl2.h>

namespace engine {

Texture2D* Texture2D::create(const std::string& name, const std::string& path, const Size& pixels) {
    return autoreleased(new Texture2D(name, path, pixels));
}

Texture2D* Texture2D::createEmpty(int width, int height) {
    if (width < 1 || height < 1 || width > Image::kMaxSide || height > Image::kMaxSide) {
        return nullptr;
    }
    Image* image = Image::createWithRgba(
        width, height, std::vector<unsigned char>(std::size_t(width) * height * 4, 0), true);
    Texture2D* texture =
        create(std::string(), std::string(), Size(static_cast<float>(width), static_cast<float>(height)));
    // With no path to read, the kept image is the sole source of pixels for the first upload and
    // for any reload.
    texture->m_pImage = image;
    texture->m_bPremultiplied = true;
    return texture;
}

Texture2D::~Texture2D() {
    // A name from an older generation is left alone: in the present context the same number may
    // belong to another texture.
    if (m_uName && GLContext::exists() && m_uGeneration == GLContext::generation()) {
        GLStateCache::forgetTexture(m_uName);
        glDeleteTextures(1, &m_uName);
    }
}

Size Texture2D::getContentSize() const {
    const float scale = Director::shared().getContentScaleFactor();
    return Size(m_pixels.width / scale, m_pixels.height / scale);
}

void Texture2D::setSmooth(bool smooth) {
    m_bSmooth = smooth;
    if (m_uName && GLContext::exists() && m_uGeneration == GLContext::generation()) {
        // Filtering is stored per GL texture, so this one must be bound before applyFilter.
        // Without a live name the flag alone is kept, and upload applies it later.
        GLStateCache::bindTexture(m_uName);
        applyFilter();
    }
}

void Texture2D::applyFilter() {
    const GLint filter = m_bSmooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

unsigned int Texture2D::getGLName() {
    if (!GLContext::exists()) {
        return 0;
    }
    if (m_uGeneration != GLContext::generation()) {
        // Made before this context: the old name (if any) died with its context.
        m_uName = 0;
        m_bFailed = false;
        m_uGeneration = GLContext::generation();
    }
    if (!m_uName && !m_bFailed) {
        upload(nullptr);
    }
    return m_uName;
}

bool Texture2D::upload(Image* image) {
    if (!GLContext::exists()) {
        return false;
    }
    Ref<Image> pixels = image ? image : m_pImage.get();
    if (!pixels && !m_sPath.empty()) {
        pixels = Image::createWithFile(m_sPath);
    }
    // Set before the failure return, so that getGLName sees a matching generation and does not
    // clear m_bFailed.
    m_uGeneration = GLContext::generation();
    if (!pixels) {
        m_bFailed = true;
        return false;
    }
    // The decoded size replaces the one given at creation, which may have been 0 x 0.
    m_pixels = Size(static_cast<float>(pixels->getWidth()), static_cast<float>(pixels->getHeight()));
    m_bPremultiplied = pixels->hasPremultipliedAlpha();
    if (!m_uName) {
        glGenTextures(1, &m_uName);
    }
    GLStateCache::bindTexture(m_uName);
    // OpenGL ES 2.0 samples sides that are not powers of two only with edge clamping and no
    // mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    applyFilter();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels->getWidth(), pixels->getHeight(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels->getRgba().data());
    m_bFailed = false;
    return true;
}

void Texture2D::reload() {
    if (m_uGeneration != GLContext::generation()) {
        m_uName = 0;
    }
    m_bFailed = false;
    upload(nullptr);
}

} // namespace engine

namespace engine {

namespace {

unsigned int s_pvrKey[4] = {0, 0, 0, 0};
bool s_pvrKeySet = false;
bool s_pvrPremultiplied = false;

} // namespace

void Texture2D::setPvrEncryptionKeyPart(int index, unsigned int part) {
    if (index < 0 || index > 3) {
        return;
    }
    s_pvrKey[index] = part;
    // Storing one part is enough for hasPvrEncryptionKey to answer true.
    s_pvrKeySet = true;
}

unsigned int Texture2D::getPvrEncryptionKeyPart(int index) {
    return index < 0 || index > 3 ? 0u : s_pvrKey[index];
}

bool Texture2D::hasPvrEncryptionKey() {
    return s_pvrKeySet;
}

void Texture2D::setPvrImagesHavePremultipliedAlpha(bool premultiplied) {
    s_pvrPremultiplied = premultiplied;
}

bool Texture2D::getPvrImagesHavePremultipliedAlpha() {
    return s_pvrPremultiplied;
}

void Texture2D::resetPvrSettings() {
    for (unsigned int& part : s_pvrKey) {
        part = 0;
    }
    s_pvrKeySet = false;
    s_pvrPremultiplied = false;
}

} // namespace engine

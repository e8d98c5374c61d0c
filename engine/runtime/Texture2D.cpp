#include "engine/runtime/Texture2D.h"

#include "engine/runtime/Director.h"

namespace engine {

Texture2D* Texture2D::create(const std::string& name, const std::string& path, const Size& pixels) {
    return autoreleased(new Texture2D(name, path, pixels));
}

Size Texture2D::getContentSize() const {
    const float scale = Director::shared().getContentScaleFactor();
    return Size(m_pixels.width / scale, m_pixels.height / scale);
}

} // namespace engine

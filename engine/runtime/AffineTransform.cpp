/*
 * Maps a rectangle to its bounds through its corners, and inverts a map using its determinant.
 */
#include "engine/runtime/AffineTransform.h"

#include <algorithm>

namespace engine {

Rect AffineTransform::apply(const Rect& rect) const {
    // Any corner can become an extreme. With a = 0, b = 1, c = -1, d = 0, a 2 x 1 rectangle at the
    // origin gets bounds from (-1, 0), 1 wide and 2 high.
    const Point corners[4] = {
        apply(Point(rect.getMinX(), rect.getMinY())),
        apply(Point(rect.getMaxX(), rect.getMinY())),
        apply(Point(rect.getMinX(), rect.getMaxY())),
        apply(Point(rect.getMaxX(), rect.getMaxY())),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::inverse() const {
    const float determinant = a * d - b * c;
    if (determinant == 0.0f) {
        return identity();
    }
    const float inv = 1.0f / determinant;
    AffineTransform result;
    result.a = d * inv;
    result.b = -b * inv;
    result.c = -c * inv;
    result.d = a * inv;
    // The offset is undone too: scale 2 with tx 6 inverts to scale 0.5 with tx -3, so 10 goes back
    // to 2.
    result.tx = (c * ty - d * tx) * inv;
    result.ty = (b * tx - a * ty) * inv;
    return result;
}

} // namespace engine

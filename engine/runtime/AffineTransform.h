#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static AffineTransform identity() { return AffineTransform(); }

    Point apply(const Point& point) const {
        return Point(a * point.x + c * point.y + tx, b * point.x + d * point.y + ty);
    }
    // The axis-aligned bounds of the mapped rectangle.
    Rect apply(const Rect& rect) const;
    // This map after `first`: (this * first)(p) = this(first(p)).
    AffineTransform concat(const AffineTransform& first) const {
        AffineTransform result;
        result.a = a * first.a + c * first.b;
        result.b = b * first.a + d * first.b;
        result.c = a * first.c + c * first.d;
        result.d = b * first.c + d * first.d;
        result.tx = a * first.tx + c * first.ty + tx;
        result.ty = b * first.tx + d * first.ty + ty;
        return result;
    }
    // The inverse map; the identity when the map cannot be inverted.
    AffineTransform inverse() const;
};

} // namespace engine

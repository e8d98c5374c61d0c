/*
 * Plain float value types for points, sizes and rectangles, with their text conversions. A
 * rectangle stores its origin and size, and its far edges and middles are computed on demand, so
 * changing either field needs no other update. Default values are all zero.
 */
#pragma once

#include <string>

namespace engine {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
    Point() = default;
    Point(float px, float py) : x(px), y(py) {}
    // Exact comparison without tolerance: results of different roundings can differ, and a NaN
    // equals nothing, itself included.
    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Point& other) const { return !(*this == other); }
    Point operator+(const Point& other) const { return Point(x + other.x, y + other.y); }
    Point operator-(const Point& other) const { return Point(x - other.x, y - other.y); }
    Point operator*(float factor) const { return Point(x * factor, y * factor); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& other) const { return width == other.width && height == other.height; }
    bool operator!=(const Size& other) const { return !(*this == other); }
};

struct Rect {
    Point origin;
    Size size;
    Rect() = default;
    Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    Rect(const Point& o, const Size& s) : origin(o), size(s) {}
    bool operator==(const Rect& other) const { return origin == other.origin && size == other.size; }
    bool operator!=(const Rect& other) const { return !(*this == other); }
    // The min getters return the origin as it is, so they give the lower edge only while the size
    // is not negative.
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    // An origin of 10 and a width of 5 give 12.5.
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    // Edges included.
    bool containsPoint(const Point& point) const;
    // Rectangles that share just an edge or a corner count as intersecting.
    bool intersectsRect(const Rect& other) const;
    // The smallest rectangle holding both.
    Rect unionWithRect(const Rect& other) const;
};

// Texts of the form "{x,y}", "{w,h}" and "{{x,y},{w,h}}" (spaces allowed). A text that is not
// of that form gives zeros.
Point pointFromString(const std::string& text);
Size sizeFromString(const std::string& text);
Rect rectFromString(const std::string& text);
std::string stringFromPoint(const Point& point);

} // namespace engine

/*
 * Implements the rectangle tests and the conversion between brace texts and geometry values. The
 * three parsers share readNumbers, which collects the numbers in order and checks their count;
 * each parser then builds its value, or a zero one on failure.
 */
#include "engine/base/Geometry.h"

#include "engine/base/Numeric.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {

bool Rect::containsPoint(const Point& point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& other) const {
    // Two rectangles miss each other only if one ends before the other starts on some axis. Spans
    // 0 to 10 and 10 to 20 touch, and so intersect.
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
             other.getMaxY() < getMinY());
}

Rect Rect::unionWithRect(const Rect& other) const {
    float minX = std::min(getMinX(), other.getMinX());
    float minY = std::min(getMinY(), other.getMinY());
    float maxX = std::max(getMaxX(), other.getMaxX());
    float maxY = std::max(getMaxY(), other.getMaxY());
    // A zero-sized rectangle still counts as a point: Rect() with (5,5,10,10) gives (0,0,15,15).
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

namespace {

// The numbers of a brace text with the given nesting: "{a,b}" (pairs) or "{{a,b},{c,d}}".
bool readNumbers(const std::string& text, std::size_t wanted, std::vector<float>& numbers) {
    std::string stripped;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            stripped += c;
        }
    }
    // The size test comes first because front and back need a non-empty text.
    if (stripped.size() < 2 || stripped.front() != '{' || stripped.back() != '}') {
        return false;
    }
    std::string current;
    for (std::size_t i = 0; i < stripped.size(); ++i) {
        char c = stripped[i];
        // Braces and commas all end a number, so the closing brace checked above also stores the
        // last one.
        if (c == '{' || c == '}' || c == ',') {
            if (!current.empty()) {
                numbers.push_back(toFloat(std::atof(current.c_str())));
                current.clear();
            }
        } else {
            current += c;
        }
    }
    // Counts everything in the vector, so callers must pass it empty.
    return numbers.size() == wanted;
}

} // namespace

Point pointFromString(const std::string& text) {
    std::vector<float> numbers;
    if (!readNumbers(text, 2, numbers)) {
        return Point();
    }
    return Point(numbers[0], numbers[1]);
}

Size sizeFromString(const std::string& text) {
    std::vector<float> numbers;
    if (!readNumbers(text, 2, numbers)) {
        return Size();
    }
    return Size(numbers[0], numbers[1]);
}

Rect rectFromString(const std::string& text) {
    std::vector<float> numbers;
    if (!readNumbers(text, 4, numbers)) {
        return Rect();
    }
    return Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

std::string stringFromPoint(const Point& point) {
    char buffer[64];
    // %g keeps six significant digits; two such floats fit the buffer easily.
    std::snprintf(buffer, sizeof buffer, "{%g,%g}", point.x, point.y);
    return buffer;
}

} // namespace engine

#pragma once

namespace engine {
class Object;
}

namespace qorvex {

// Something that turns JSON text into a tree of engine objects.
class QXJsonParserInterface {
public:
    virtual ~QXJsonParserInterface() = default;
    // The root dictionary or array of the text, or null on failure.
    virtual engine::Object* objectWithString(const char* text) = 0;
};

} // namespace qorvex

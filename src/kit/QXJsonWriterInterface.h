#pragma once

namespace engine {
class Object;
class String;
} // namespace engine

namespace qorvex {

// Something that turns a tree of engine objects into JSON text.
class QXJsonWriterInterface {
public:
    virtual ~QXJsonWriterInterface() = default;
    // The JSON text of a dictionary or array, or null on failure.
    virtual engine::String* stringWithObject(const engine::Object* object) = 0;
    // Indented output with line breaks; off by default (compact text, no whitespace).
    virtual bool humanReadable() const { return m_bHumanReadable; }
    virtual void setHumanReadable(bool humanReadable) { m_bHumanReadable = humanReadable; }

protected:
    bool m_bHumanReadable = false;
};

} // namespace qorvex

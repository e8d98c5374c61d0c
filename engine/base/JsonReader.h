#pragma once

#include <cstddef>
#include <string>

namespace engine {

class Object;

// JSON text (RFC 8259) to value objects, for the engine's own data files (armatures):
//   object -> Dictionary (keys in file order; a repeated key keeps the last value)
//   array -> Array, string -> String (UTF-8; \u escapes and surrogate pairs decoded)
//   number -> Double, true/false -> Bool
//   null -> nothing: a member whose value is null is left out, a null element skipped
// Null (with the reason in `error`) for malformed text, trailing text, more than kMaxDepth
// nested containers or more than kMaxBytes of text.
class JsonReader {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;

    // The root value, autoreleased.
    static Object* parse(const std::string& text, std::string* error = nullptr);
};

} // namespace engine

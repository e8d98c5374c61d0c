#pragma once

#include "kit/QXJsonBase.h"
#include "kit/QXJsonParserInterface.h"

#include <cstddef>

namespace qorvex {

// A strict JSON reader. The result is a tree of engine dictionaries (string keys, in the
// order of the text), arrays and strings with QXNumber leaves for numbers, true and false and
// QXNull for null. Failures leave null and the errors in the trace.
//
// The reader takes any bytes: invalid UTF-8 is carried through as it is, and the nesting
// is followed on the heap, not the stack.
class QXJsonParser : public QXJsonBase, public QXJsonParserInterface {
public:
    static QXJsonParser* create();

    // Reads the C text up to its terminating NUL.
    engine::Object* objectWithString(const char* text) override;
    // Reads exactly `length` bytes. A NUL byte among them is an ordinary character, and so
    // an error wherever it stands, instead of an early end of the text.
    engine::Object* objectWithString(const char* text, std::size_t length);

private:
    class Reader;
    QXJsonParser() = default;
};

} // namespace qorvex

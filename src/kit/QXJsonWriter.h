#pragma once

#include "kit/QXJsonBase.h"
#include "kit/QXJsonWriterInterface.h"

namespace qorvex {

// Writes a tree of engine dictionaries (string keys, in their key order), arrays, strings,
// QXNumber and QXNull as JSON text: compact unless human-readable mode is on. Failures
// leave null and the errors in the trace, the last being error 4.
//
// Non-finite numbers, which JSON cannot spell, are written so that the reader gives them
// back: infinities as an overflowing exponent ("1e999", or "1.0e999" for a float), NaN as null.
class QXJsonWriter : public QXJsonBase, public QXJsonWriterInterface {
public:
    static QXJsonWriter* create();

    engine::String* stringWithObject(const engine::Object* object) override;

private:
    class Writer;
    QXJsonWriter() = default;
};

} // namespace qorvex

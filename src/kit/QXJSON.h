#pragma once

#include "kit/QXJsonBase.h"
#include "kit/QXJsonParser.h"
#include "kit/QXJsonParserInterface.h"
#include "kit/QXJsonWriter.h"
#include "kit/QXJsonWriterInterface.h"

#include "engine/base/Ref.h"

#include <cstddef>

namespace qorvex {

class QXError;

// The JSON reader and writer behind one object: what callers use. After each run the
// facade's error trace is that of the run (null after a success). Its depth limit applies
// to both the reader and the writer.
class QXJSON : public QXJsonBase, public QXJsonParserInterface, public QXJsonWriterInterface {
public:
    static QXJSON* create();

    engine::Object* objectWithString(const char* text) override;
    // On failure `*error` is the outermost error (null when there is none); on success it
    // is left as it was. `error` may be null.
    engine::Object* objectWithString(const char* text, QXError** error);
    // Reads exactly `length` bytes: a NUL byte among them is an error, not the end of the text.
    engine::Object* objectWithString(const char* text, std::size_t length);
    engine::Object* objectWithString(const char* text, std::size_t length, QXError** error);

    engine::String* stringWithObject(const engine::Object* object) override;
    engine::String* stringWithObject(const engine::Object* object, QXError** error);

    bool humanReadable() const override;
    void setHumanReadable(bool humanReadable) override;

private:
    QXJSON();
    engine::Object* finishRead(engine::Object* result, QXError** error);

    engine::Ref<QXJsonParser> m_pParser;
    engine::Ref<QXJsonWriter> m_pWriter;
};

} // namespace qorvex

/*
 * Reads and writes JSON by handing the work to one parser and one writer kept for the life of the
 * object. Each run first passes on the depth limit and, on failure, takes over the worker's error
 * trace so that lastError can answer from here.
 */
#include "kit/QXJSON.h"

#include "kit/QXError.h"

#include "engine/base/String.h"

namespace qorvex {

QXJSON::QXJSON() : m_pParser(QXJsonParser::create()), m_pWriter(QXJsonWriter::create()) {
    setMaxDepth(kDefaultMaxDepth);
}

QXJSON* QXJSON::create() {
    return engine::autoreleased(new QXJSON());
}

// The facade's trace is the trace of its last failure: a success leaves it as it was.
engine::Object* QXJSON::finishRead(engine::Object* result, QXError** error) {
    if (!result) {
        // The trace is taken over before lastError is asked, as lastError looks at this object's
        // own trace. The array is shared, but the parser lets go of it when its next run starts,
        // so later errors do not land in it.
        takeErrorTrace(*m_pParser);
        if (error) {
            *error = lastError();
        }
    }
    return result;
}

engine::Object* QXJSON::objectWithString(const char* text) {
    return objectWithString(text, nullptr);
}

engine::Object* QXJSON::objectWithString(const char* text, QXError** error) {
    // setMaxDepth on the facade changes its own field only, so the parser must be told before each
    // run.
    m_pParser->setMaxDepth(maxDepth());
    return finishRead(m_pParser->objectWithString(text), error);
}

engine::Object* QXJSON::objectWithString(const char* text, std::size_t length) {
    return objectWithString(text, length, nullptr);
}

engine::Object* QXJSON::objectWithString(const char* text, std::size_t length, QXError** error) {
    m_pParser->setMaxDepth(maxDepth());
    return finishRead(m_pParser->objectWithString(text, length), error);
}

engine::String* QXJSON::stringWithObject(const engine::Object* object) {
    return stringWithObject(object, nullptr);
}

engine::String* QXJSON::stringWithObject(const engine::Object* object, QXError** error) {
    m_pWriter->setMaxDepth(maxDepth());
    engine::String* text = m_pWriter->stringWithObject(object);
    if (!text) {
        takeErrorTrace(*m_pWriter);
        if (error) {
            *error = lastError();
        }
    }
    return text;
}

bool QXJSON::humanReadable() const {
    return m_pWriter->humanReadable();
}

void QXJSON::setHumanReadable(bool humanReadable) {
    m_pWriter->setHumanReadable(humanReadable);
}

} // namespace qorvex

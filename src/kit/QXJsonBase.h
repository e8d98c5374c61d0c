#pragma once

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

namespace qorvex {

class QXError;

// What the JSON reader and writer share: the trace of errors of the last run and the
// nesting limit.
class QXJsonBase : public engine::Object {
public:
    static constexpr unsigned int kDefaultMaxDepth = 512;
    // No tree deeper than this is read or written, whatever the limit (0 included): the
    // engine frees a tree, and the coder converts one, with one call per level, and those
    // calls must stay well within a thread's stack. The reader and writer themselves keep
    // their open containers on the heap.
    static constexpr unsigned int kDepthCeiling = 2048;

    // 0 means no limit of its own (only the ceiling).
    void setMaxDepth(unsigned int maxDepth) { m_uMaxDepth = maxDepth; }
    unsigned int maxDepth() const { return m_uMaxDepth; }

    // The QXError objects of the last run, innermost first; null when there were none.
    engine::Array* errorTrace() const { return m_pErrorTrace; }
    // The outermost error of the last run, or null.
    QXError* lastError() const;
    // Appends an error of the JSON domain; a null message is stored as the empty text.
    void addError(int code, const char* message);
    void clearErrorTrace() { m_pErrorTrace = nullptr; }

protected:
    QXJsonBase() = default;
    // Holds the other object's trace (the same array) in place of its own.
    void takeErrorTrace(const QXJsonBase& other) { m_pErrorTrace = other.m_pErrorTrace; }
    // One level deeper; false, with error 7, past the limit.
    bool enterLevel();

    engine::Ref<engine::Array> m_pErrorTrace;
    int m_nDepth = 0;
    unsigned int m_uMaxDepth = kDefaultMaxDepth;
};

} // namespace qorvex

#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "kit/QXResSlot.h"
#include "kit/QXResolution.h"

namespace qorvex {

// A text given per design resolution, read back for the chosen one (or a friend's).
class QXResString : public engine::Object {
public:
    static QXResString* create();
    // The texts of the design resolutions 0, 1, 4, 5 and 9.
    static QXResString* create(const char* s0, const char* s1, const char* s4, const char* s5,
                               const char* s9);

    // The text is copied; a null text is the empty one.
    void setString(const char* text, QXFitResolutionType fitType);
    void setString(const char* text, QXResolutionType type);
    // The exact text, else the friend's; with neither, warns and gives the exact (empty) text.
    // The object stays the holder's.
    engine::String* getString() const;
    void reset();

private:
    QXResString() = default;

    struct EmptyText {
        static engine::Ref<engine::String> make() { return engine::String::create(""); }
    };
    QXResSlots<engine::Ref<engine::String>, EmptyText> m_values;
};

} // namespace qorvex

#pragma once

#include "engine/base/Object.h"

namespace qorvex {

// The JSON null. Test for it by kind (`isKindOf<QXNull>()`), never by identity.
class QXNull : public engine::Object {
public:
    static QXNull* create() { return engine::autoreleased(new QXNull()); }
    engine::Object* clone() const override { return create(); }
    bool isSameValue(const engine::Object* other) const override {
        return engine::cast<QXNull>(other) != nullptr;
    }

private:
    QXNull() = default;
};

} // namespace qorvex

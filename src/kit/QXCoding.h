#pragma once

#include "engine/base/Object.h"

namespace qorvex {

class QXCoder;

// An object that saves itself: it writes its fields into a coder by key, and reads them
// back from one.
class QXCoding : public engine::Object {
public:
    virtual void encodeWithCoder(QXCoder* coder) = 0;
    virtual void initWithCoder(QXCoder* coder) = 0;
};

} // namespace qorvex

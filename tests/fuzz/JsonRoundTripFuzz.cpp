// What the reader makes of any bytes, the writer writes, and the reader reads back as the
// same tree: same kinds, keys in the same order, same texts and integers, and floating-point
// numbers within the six decimals that the text form keeps.
#include "kit/QXJSON.h"
#include "kit/QXNull.h"
#include "kit/QXNumber.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using qorvex::QXNumber;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool isReal(const QXNumber* number) {
    return number->valueType() == qorvex::kQXNumberValueTypeFloat ||
           number->valueType() == qorvex::kQXNumberValueTypeDouble;
}

// The value the writer prints for a floating-point number.
double printedValue(const QXNumber* number) {
    return number->valueType() == qorvex::kQXNumberValueTypeFloat ? static_cast<double>(number->floatValue())
                                                                  : number->doubleValue();
}

bool sameNumber(const QXNumber* first, const QXNumber* second) {
    if (!isReal(first)) {
        return first->valueType() == second->valueType() && first->int64Value() == second->int64Value() &&
               first->boolValue() == second->boolValue();
    }
    if (!isReal(second)) {
        return false;
    }
    double before = printedValue(first);
    double after = second->doubleValue();
    if (before == after) {
        return true; // infinities included
    }
    return std::fabs(before - after) <= 1e-6 + std::fabs(before) * 1e-15;
}

// Numbers as the writer prints them; every other value exactly.
bool sameLeaf(const engine::Object* first, const engine::Object* second) {
    const auto* number = engine::cast<QXNumber>(first);
    const auto* other = engine::cast<QXNumber>(second);
    if (number || other) {
        return number && other && sameNumber(number, other);
    }
    return first->isSameValue(second);
}

void roundTrip(qorvex::QXJSON* json, const engine::Object* tree, bool humanReadable) {
    json->setHumanReadable(humanReadable);
    engine::String* text = json->stringWithObject(tree);
    check(text != nullptr);
    engine::Object* back = json->objectWithString(text->getCString(), text->length());
    check(back != nullptr);
    check(engine::sameTree(tree, back, sameLeaf));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        qorvex::QXJSON* json = qorvex::QXJSON::create();
        engine::Object* tree = json->objectWithString(reinterpret_cast<const char*>(data), size);
        if (tree) {
            roundTrip(json, tree, false);
            roundTrip(json, tree, true);
        }
    }
    engine::AutoreleasePool::shared().drain();
    return 0;
}

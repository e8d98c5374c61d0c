// The JSON reader on any bytes: a tree or an error trace, never a crash, a hang or a leak.
#include "kit/QXError.h"
#include "kit/QXJSON.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A tree is a container and leaves the facade's trace as it was; a failure replaces the trace
// with JSON errors whose last one is handed out.
void checkResult(qorvex::QXJSON* json, engine::Object* tree, qorvex::QXError* error,
                 const engine::Array* traceBefore) {
    if (tree) {
        check(tree->isKindOf<engine::Dictionary>() || tree->isKindOf<engine::Array>());
        check(json->errorTrace() == traceBefore);
        return;
    }
    engine::Array* trace = json->errorTrace();
    check(trace && trace->count() > 0 && error == trace->lastObject());
    for (engine::Object* item : *trace) {
        qorvex::QXError* each = engine::cast<qorvex::QXError>(item);
        check(each && std::strcmp(each->domain(), qorvex::QXJsonErrorDomain) == 0);
        check(each->code() >= 1 && each->code() <= 12);
        check(each->localizedDescription() && each->localizedDescription()[0] != '\0');
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    {
        qorvex::QXJSON* json = qorvex::QXJSON::create();
        qorvex::QXError* error = nullptr;
        const engine::Array* before = json->errorTrace();
        checkResult(json, json->objectWithString(bytes, size, &error), error, before);

        // As a C text: the same bytes up to the first NUL.
        std::string text(bytes, size);
        error = nullptr;
        before = json->errorTrace();
        checkResult(json, json->objectWithString(text.c_str(), &error), error, before);

        json->setMaxDepth(0);
        error = nullptr;
        before = json->errorTrace();
        checkResult(json, json->objectWithString(bytes, size, &error), error, before);
    }
    engine::AutoreleasePool::shared().drain();
    return 0;
}

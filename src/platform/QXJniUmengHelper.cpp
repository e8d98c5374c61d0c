/*
 * Sends analytics events and online-configuration requests to a Java class, each as one QXJniCall.
 * The event functions share a Java method name and differ by signature; attributes are first
 * flattened into two string lists. Nothing is kept between calls.
 */
#include "platform/QXJniUmengHelper.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include "platform/QXJniCall.h"

#include <string>
#include <vector>

namespace qorvex {

namespace {

const char* const kAnalyticsClass = "com/qorvex/Brimvale/QXJniUmengHelper";

// The text of an attribute key or value; a value that is not a string object counts as "".
std::string keyText(const engine::Dictionary::Entry& entry, engine::Dictionary::KeyType type) {
    // The dictionary's key type tells which field of the entry holds the key; an integer key 7 is
    // sent as "7".
    return type == engine::Dictionary::KeyType::Integer ? std::to_string(entry.intKey) : entry.stringKey;
}

std::string valueText(const engine::Dictionary::Entry& entry) {
    const engine::String* text = engine::cast<engine::String>(entry.object.get());
    return text ? text->getString() : std::string();
}

} // namespace

void QXUmengEvent(const char* name) {
    QXJniCall call(kAnalyticsClass, "event", "(Ljava/lang/String;)V");
    if (call) {
        call.callVoid(call.text(name));
    }
}

void QXUmengEventLabel(const char* name, const char* label) {
    // The signature alone selects the overload, so it must match the number of texts passed.
    QXJniCall call(kAnalyticsClass, "event", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (call) {
        call.callVoid(call.text(name), call.text(label));
    }
}

void QXUmengEventAttributes(const char* name, const engine::Dictionary* attributes) {
    QXJniCall call(kAnalyticsClass, "event", "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V");
    if (!call) {
        return;
    }
    std::vector<std::string> keys;
    std::vector<std::string> values;
    // With a null dictionary both lists stay empty and the event is still sent.
    if (attributes) {
        keys.reserve(attributes->count());
        values.reserve(attributes->count());
        for (const engine::Dictionary::Entry& entry : *attributes) {
            keys.push_back(keyText(entry, attributes->keyType()));
            // A value is pushed for each key, even if only "", because Java gets no other link
            // between the lists than the position. For a="x", b=(not a string), c="z" the values
            // are "x", "", "z"; leaving out the second would give b the "z".
            values.push_back(valueText(entry));
        }
    }
    call.callVoid(call.text(name), call.texts(keys), call.texts(values));
}

void QXUmengUpdateOnlineConfig() {
    QXJniCall call(kAnalyticsClass, "updateOnlineConfig", "()V");
    call.callVoid();
}

engine::String* QXUmengGetConfigParams(const char* key) {
    QXJniCall call(kAnalyticsClass, "getConfigParams", "(Ljava/lang/String;)Ljava/lang/String;");
    return call ? call.callString(call.text(key)) : nullptr;
}

} // namespace qorvex

#pragma once

namespace engine {
class Dictionary;
class String;
} // namespace engine

namespace qorvex {

// Calls into the app's analytics class "com/qorvex/Brimvale/QXJniUmengHelper" (see
// QXJniHelper.h for how a call is made and what it answers when Java lacks the method).
// The three events are overloads of the Java method "event".

void QXUmengEvent(const char* name);
void QXUmengEventLabel(const char* name, const char* label);
// The attributes (text keys to string objects) go as two parallel string arrays, keys and
// values, in the dictionary's key order; a null dictionary gives two empty arrays.
void QXUmengEventAttributes(const char* name, const engine::Dictionary* attributes);
void QXUmengUpdateOnlineConfig();
// The online-configuration value of the key; null when the method is missing, empty when
// Java answers null.
engine::String* QXUmengGetConfigParams(const char* key);

} // namespace qorvex

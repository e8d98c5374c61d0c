#pragma once

#include <jni.h>

#include <string>

namespace engine {

// A Java string argument of a native, read as UTF-8 for as long as the native runs.
// A null Java string reads as a null C text, which the receiving operations accept.
//
//     JniText productId(env, jProductId);
//     handle(productId.c_str());
class JniText {
public:
    JniText(JNIEnv* env, jstring text);
    JniText(const JniText&) = delete;
    JniText& operator=(const JniText&) = delete;

    // Null for a null (or unreadable) Java string.
    const char* c_str() const { return m_bNull ? nullptr : m_sText.c_str(); }
    // The empty text for a null string.
    const std::string& str() const { return m_sText; }
    bool isNull() const { return m_bNull; }

private:
    std::string m_sText;
    bool m_bNull = true;
};

} // namespace engine

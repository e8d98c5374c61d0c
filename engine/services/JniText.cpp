/*
 * Keeps a Java string's text and whether reading it failed.
 */
#include "engine/services/JniText.h"

#include "engine/services/Jni.h"

namespace engine {

JniText::JniText(JNIEnv* env, jstring text) {
    m_bNull = !Jni::readString(env, text, m_sText);
}

} // namespace engine

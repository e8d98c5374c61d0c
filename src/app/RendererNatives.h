#pragma once

// The engine's renderer calls this native when its GL surface is made: once at start, and
// again whenever the GL context was lost and made anew (GameApplication::initRenderer).

#include <jni.h>

extern "C" JNIEXPORT void JNICALL Java_com_qorvex_engine_EngineRenderer_nativeInit(JNIEnv* env, jclass type,
                                                                                   jint width, jint height);

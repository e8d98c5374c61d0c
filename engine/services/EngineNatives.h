#pragma once

// The natives of the engine's Java renderer and activity, "com/qorvex/engine/EngineRenderer",
// exported under their JNI names. Java calls them on the GL thread:
//
//   nativeRender                      one frame of the animation interval
//   nativeTouchesBegin / End / Move   one finger, in surface pixels from the top left
//   nativeTouchesCancel
//   nativeKeyDown                     the back key (4) and the menu key (82)
//   nativeOnPause / nativeOnResume    the app leaves the screen / comes back
//
// The renderer's initialisation native (nativeInit) is the game's own.

#include <jni.h>

extern "C" {

JNIEXPORT void JNICALL Java_com_qorvex_engine_EngineRenderer_nativeRender(JNIEnv* env, jclass type);
JNIEXPORT void JNICALL Java_com_qorvex_engine_EngineRenderer_nativeTouchesBegin(JNIEnv* env, jclass type,
                                                                                jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_qorvex_engine_EngineRenderer_nativeTouchesEnd(JNIEnv* env, jclass type,
                                                                              jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_qorvex_engine_EngineRenderer_nativeTouchesMove(JNIEnv* env, jclass type,
                                                                               jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL Java_com_qorvex_engine_EngineRenderer_nativeTouchesCancel(JNIEnv* env, jclass type,
                                                                                 jint id, jfloat x, jfloat y);
JNIEXPORT jboolean JNICALL Java_com_qorvex_engine_EngineRenderer_nativeKeyDown(JNIEnv* env, jclass type,
                                                                               jint keyCode);
JNIEXPORT void JNICALL Java_com_qorvex_engine_EngineRenderer_nativeOnPause(JNIEnv* env, jclass type);
JNIEXPORT void JNICALL Java_com_qorvex_engine_EngineRenderer_nativeOnResume(JNIEnv* env, jclass type);

} // extern "C"

/*
 * Hands the new surface's width and height from the Java renderer on to the game's renderer
 * set-up.
 */
#include "app/RendererNatives.h"

#include "app/GameApplication.h"

extern "C" JNIEXPORT void JNICALL Java_com_qorvex_engine_EngineRenderer_nativeInit(JNIEnv* env, jclass type,
                                                                                   jint width, jint height) {
    (void)env;
    (void)type;
    GameApplication::initRenderer(width, height);
}

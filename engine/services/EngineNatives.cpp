/*
 * Turns the Java renderer's JNI calls into calls on the engine's shared objects. Touches go to the
 * view, keys to the director's keypad dispatcher, frames to the director, and pause and resume to
 * the application. The exported names spell out the Java package, class and method, so renaming
 * any of these on one side alone breaks the lookup.
 */
#include "engine/services/EngineNatives.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/KeypadDispatcher.h"

#include <vector>

namespace {

const jint kKeyBack = 4;
const jint kKeyMenu = 82;

// Java reports one finger per call while the view takes lists, so this and points build
// one-element lists whose entries match by index.
std::vector<int> ids(jint id) {
    return {static_cast<int>(id)};
}
std::vector<engine::Point> points(jfloat x, jfloat y) {
    return {engine::Point(x, y)};
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_qorvex_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
    engine::Director& director = engine::Director::shared();
    // Each frame advances by the configured interval, not by measured time. With an interval of
    // 1/60 s, 30 calls advance the game by half a second however long they really took.
    director.stepFrame(static_cast<float>(director.getAnimationInterval()));
}

JNIEXPORT void JNICALL Java_com_qorvex_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id,
                                                                                jfloat x, jfloat y) {
    engine::GLView::shared().handleTouchesBegin(ids(id), points(x, y));
}

JNIEXPORT void JNICALL Java_com_qorvex_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                              jfloat x, jfloat y) {
    engine::GLView::shared().handleTouchesEnd(ids(id), points(x, y));
}

JNIEXPORT void JNICALL Java_com_qorvex_engine_EngineRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id,
                                                                               jfloat x, jfloat y) {
    engine::GLView::shared().handleTouchesMove(ids(id), points(x, y));
}

JNIEXPORT void JNICALL Java_com_qorvex_engine_EngineRenderer_nativeTouchesCancel(JNIEnv*, jclass, jint id,
                                                                                 jfloat x, jfloat y) {
    engine::GLView::shared().handleTouchesCancel(ids(id), points(x, y));
}

JNIEXPORT jboolean JNICALL Java_com_qorvex_engine_EngineRenderer_nativeKeyDown(JNIEnv*, jclass,
                                                                               jint keyCode) {
    engine::KeypadDispatcher* keypad = engine::Director::shared().getKeypadDispatcher();
    // Both handled keys return JNI_TRUE whether or not a handler reacted; other codes return
    // JNI_FALSE without reaching the dispatcher.
    if (keyCode == kKeyBack) {
        keypad->dispatchBackClicked();
        return JNI_TRUE;
    }
    if (keyCode == kKeyMenu) {
        keypad->dispatchMenuClicked();
        return JNI_TRUE;
    }
    return JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_qorvex_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    engine::Application::enterBackground();
}

JNIEXPORT void JNICALL Java_com_qorvex_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    engine::Application::enterForeground();
}

} // extern "C"

// The library's JNI load entry: the app's Java VM calls it once when it loads the library.
#include "app/GameStart.h"

#include "engine/services/Jni.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved) {
    (void)reserved;
    engine::Jni::setJavaVM(vm);
    GameStart::connectAreas();
    return engine::Jni::kVersion;
}

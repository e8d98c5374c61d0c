package com.qorvex.engine;

/**
 * The engine's GL renderer and activity as the app has them: the natives it calls on the
 * GL thread when the surface is made, each frame, for touches, keys, pause and resume. The
 * tests call the static methods through JNI; each forwards to its native unchanged.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    public static void onSurfaceCreated(int width, int height) { nativeInit(width, height); }

    public static void onDrawFrame() { nativeRender(); }

    public static void onPause() { nativeOnPause(); }

    public static void onResume() { nativeOnResume(); }

    public static boolean onKeyDown(int keyCode) { return nativeKeyDown(keyCode); }

    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesCancel(int id, float x, float y);

    public static native boolean nativeKeyDown(int keyCode);

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}

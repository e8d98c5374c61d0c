package com.qorvex.Brimvale;

import com.qorvex.Brimvale.harness.Recorder;

/** Stand-in for the app's analytics class (see Recorder). */
public final class QXJniUmengHelper {
    private QXJniUmengHelper() {}

    public static void event(String name) { Recorder.call("event", name); }

    public static void event(String name, String label) { Recorder.call("event", name, label); }

    public static void event(String name, String[] keys, String[] values) { Recorder.call("event", name, keys, values); }

    public static void updateOnlineConfig() { Recorder.call("updateOnlineConfig"); }

    public static String getConfigParams(String key) { return Recorder.callString("getConfigParams", key); }
}

package com.qorvex.Brimvale.harness;

/** Loads the game's shared library the way the app does, so that its natives bind and its load entry runs. */
public final class NativeLibrary {
    private static boolean loaded;

    private NativeLibrary() {}

    /** Loads the library at the path of the system property "brimvale.library" (once). */
    public static synchronized void load() {
        if (!loaded) {
            System.load(System.getProperty("brimvale.library"));
            loaded = true;
        }
    }
}

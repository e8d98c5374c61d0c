package com.qorvex.Brimvale.harness;

/** Java methods of every answer kind, for the tests of the JNI utility itself. */
public final class Probe {
    private Probe() {}

    public static String echo(String text) { return text; }

    public static String nothing() { return null; }

    /** The UTF-16 units of the text as hexadecimal numbers separated by spaces ("null" for null). */
    public static String units(String text) {
        if (text == null) {
            return "null";
        }
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < text.length(); ++i) {
            if (i > 0) {
                out.append(' ');
            }
            out.append(Integer.toHexString(text.charAt(i)));
        }
        return out.toString();
    }

    /** A string of the given UTF-16 units. */
    public static String fromUnits(int[] units) {
        StringBuilder out = new StringBuilder();
        for (int unit : units) {
            out.append((char) unit);
        }
        return out.toString();
    }

    public static int length(String[] texts) { return texts == null ? -1 : texts.length; }

    public static boolean isTrue(boolean flag) { return flag; }

    public static int sum(int a, int b) { return a + b; }

    public static void raise(String message) { throw new IllegalArgumentException(message); }

    public static boolean raiseBoolean() { throw new IllegalStateException("no answer"); }

    public static String raiseString() { throw new IllegalStateException("no text"); }

    /** The name of the thread that calls it. */
    public static String threadName() { return Thread.currentThread().getName(); }

    /** Whether a live thread has the name. */
    public static boolean isThreadAlive(String name) {
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.getName().equals(name)) {
                return true;
            }
        }
        return false;
    }
}

package com.qorvex.Brimvale.harness;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The log and the answers behind the stand-ins of the app's Java classes.
 *
 * A stand-in method is one line: it records its name and arguments and returns the answer
 * the test set for that name (false, 0 or null when none was set), or throws when the test
 * asked it to fail:
 *
 *     public static boolean isInstalledApp(String appId) { return Recorder.callBoolean("isInstalledApp", appId); }
 *
 * The test side (through JNI) reads the log with count, name and args, and sets answers
 * with answer and fail. Arguments are kept as given; arrays are copied. A method whose only
 * argument is an array passes it as one argument: Recorder.call("name", (Object) ids).
 */
public final class Recorder {
    private static final class Call {
        final String name;
        final Object[] args;

        Call(String name, Object[] args) {
            this.name = name;
            this.args = args;
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    private static final Map<String, Object> answers = new HashMap<>();
    private static final Map<String, Object> answersFor = new HashMap<>();
    private static final Map<String, String> failures = new HashMap<>();

    private Recorder() {}

    // Stand-in side.

    public static synchronized Object call(String name, Object... args) {
        Object[] kept = new Object[args == null ? 0 : args.length];
        for (int i = 0; i < kept.length; ++i) {
            Object arg = args[i];
            kept[i] = arg instanceof Object[] ? ((Object[]) arg).clone() : arg;
        }
        calls.add(new Call(name, kept));
        String failure = failures.get(name);
        if (failure != null) {
            throw new IllegalStateException(failure);
        }
        if (kept.length > 0 && kept[0] instanceof String) {
            String key = name + '\u0000' + kept[0];
            if (answersFor.containsKey(key)) {
                return answersFor.get(key);
            }
        }
        return answers.get(name);
    }

    public static boolean callBoolean(String name, Object... args) {
        Object answer = call(name, args);
        return answer instanceof Boolean && (Boolean) answer;
    }

    public static int callInt(String name, Object... args) {
        Object answer = call(name, args);
        return answer instanceof Number ? ((Number) answer).intValue() : 0;
    }

    public static String callString(String name, Object... args) {
        Object answer = call(name, args);
        return answer instanceof String ? (String) answer : null;
    }

    // Test side.

    public static synchronized void clear() {
        calls.clear();
        answers.clear();
        answersFor.clear();
        failures.clear();
    }

    public static synchronized int count() { return calls.size(); }

    public static synchronized String name(int index) { return calls.get(index).name; }

    public static synchronized Object[] args(int index) { return calls.get(index).args.clone(); }

    public static synchronized void answer(String name, Object value) { answers.put(name, value); }

    public static void answerBoolean(String name, boolean value) { answer(name, value); }

    /** The answer of the method when its first argument is this text (before the answer by name). */
    public static synchronized void answerFor(String name, String firstArg, Object value) {
        answersFor.put(name + '\u0000' + firstArg, value);
    }

    public static void answerBooleanFor(String name, String firstArg, boolean value) {
        answerFor(name, firstArg, value);
    }

    public static void answerInt(String name, int value) { answer(name, value); }

    public static synchronized void fail(String name, String message) { failures.put(name, message); }
}

/*
 * Runs a Java VM inside the host and plays the Java side of the game. start() creates the VM and
 * binds the game's native functions to the bridge classes; until it has succeeded, the answering
 * operations refuse. Price requests, purchases and shown videos are found as calls in a recorder
 * class, newest first, and answered by calling static methods of NativeCalls. One shared State
 * remembers which recorded calls are already used up, so a call is not answered twice. Failures
 * return false with a text in error.
 */
#include "JavaStandIn.h"

#include "app/QXJniNatives.h"
#include "app/RendererNatives.h"
#include "config/IAPConfig.h"
#include "config/IAPProductCfg.h"
#include "model/DataSource.h"
#include "model/IAPCallback.h"
#include "model/IAPInfo.h"
#include "platform/QXVideoAdCallback.h"

#include "engine/base/Dictionary.h"
#include "engine/services/EngineNatives.h"
#include "engine/services/Jni.h"
#include "engine/services/JniLocalRef.h"

#include <jni.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using engine::Jni;
using engine::JniLocalRef;

namespace {

// Class names in the slash form that FindClass takes. registerNatives also compares them with the
// names in the class list, so both must be spelled the same way.
const char* const kRecorder = "com/qorvex/Brimvale/harness/Recorder";
const char* const kNativeCalls = "com/qorvex/Brimvale/NativeCalls";
const char* const kBridge = "com/qorvex/Brimvale/QXJniHelper";
const char* const kRenderer = "com/qorvex/engine/EngineRenderer";

// The rewarded videos come through the app's mediation, reported as this network.
const jint kVideoNetwork = qorvex::kQXVideoAdsPlatformAdmob;

// One row of the binding table: a Java class, the name and JNI signature of a native it declares,
// and the C++ function to run for it.
struct Native {
    const char* className;
    const char* name;
    const char* signature;
    void* function;
};

// Builds the Java name and the C++ function name from the same word, so the two cannot drift
// apart, and a function that does not exist stops the build.
#define BRIDGE_NATIVE(name, signature)                                                                       \
    Native {                                                                                                 \
        kBridge, #name, signature, reinterpret_cast<void*>(&Java_com_qorvex_Brimvale_QXJniHelper_##name)     \
    }
#define RENDERER_NATIVE(name, signature)                                                                     \
    Native {                                                                                                 \
        kRenderer, #name, signature, reinterpret_cast<void*>(&Java_com_qorvex_engine_EngineRenderer_##name)  \
    }

// Must match the natives declared by the Java classes. registerNatives fails both on a declared
// native without a row here and on a row whose name or signature the class does not declare.
const Native kNatives[] = {
    BRIDGE_NATIVE(getCurrentLanguage, "()I"),
    BRIDGE_NATIVE(getUmengAppID, "()Ljava/lang/String;"),
    BRIDGE_NATIVE(getAdmobAppID, "()Ljava/lang/String;"),
    BRIDGE_NATIVE(getAdmobInterstitialMediationID, "()Ljava/lang/String;"),
    BRIDGE_NATIVE(getAdmobRewardedVideoMediationID, "()Ljava/lang/String;"),
    BRIDGE_NATIVE(didPressRateLaterButton, "()V"),
    BRIDGE_NATIVE(didPressRateButton, "()V"),
    BRIDGE_NATIVE(updateAllLocalizedPriceFailed, "(Ljava/lang/String;)V"),
    BRIDGE_NATIVE(isIAPUseSystemUI, "()Z"),
    BRIDGE_NATIVE(didUpdateAllLocalizedPrice, "([Ljava/lang/String;[Ljava/lang/String;)V"),
    BRIDGE_NATIVE(isConsumableProduct, "(Ljava/lang/String;)Z"),
    BRIDGE_NATIVE(purchaseProductFailed, "(Ljava/lang/String;Ljava/lang/String;I)V"),
    BRIDGE_NATIVE(didUpdateUmengOnlineConfig, "()V"),
    BRIDGE_NATIVE(videoAdsCompleted, "(I)V"),
    BRIDGE_NATIVE(videoAdsDidDismiss, "(I)V"),
    BRIDGE_NATIVE(videoAdsDidCache, "(I)V"),
    BRIDGE_NATIVE(videoAdsDidShow, "(I)V"),
    BRIDGE_NATIVE(getJniLocalizedString, "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"),
    BRIDGE_NATIVE(isBackgroundSoundOn, "()Z"),
    BRIDGE_NATIVE(didPurchaseProduct, "(Ljava/lang/String;Ljava/lang/String;)V"),
    RENDERER_NATIVE(nativeInit, "(II)V"),
    RENDERER_NATIVE(nativeRender, "()V"),
    RENDERER_NATIVE(nativeTouchesBegin, "(IFF)V"),
    RENDERER_NATIVE(nativeTouchesEnd, "(IFF)V"),
    RENDERER_NATIVE(nativeTouchesMove, "(IFF)V"),
    RENDERER_NATIVE(nativeTouchesCancel, "(IFF)V"),
    RENDERER_NATIVE(nativeKeyDown, "(I)Z"),
    RENDERER_NATIVE(nativeOnPause, "()V"),
    RENDERER_NATIVE(nativeOnResume, "()V"),
};

#undef BRIDGE_NATIVE
#undef RENDERER_NATIVE

struct State {
    // Set as soon as the VM exists, even if binding the natives then fails, so that start() does
    // not try to create a second one.
    JavaVM* vm = nullptr;
    // True only once the natives are bound and Jni has the VM.
    bool running = false;
    // The reason of a failed start, kept so that later calls of start() give it again.
    std::string startError;
    // Recorder indices of the last call each answer used up (-1: none yet).
    int answeredPrices = -1;
    int answeredPurchase = -1;
    int finishedVideo = -1;
    // The recorder's length when the video became ready; -1 while there is none.
    int videoReadySince = -1;
    // The number last tried for a transaction id; it only grows while the host runs.
    int lastTransaction = 0;
};

State& state() {
    static State instance;
    return instance;
}

// Clears a pending Java exception; false with its text in `error` when there was one.
bool checkJava(JNIEnv* env, const std::string& where, std::string& error) {
    if (!env->ExceptionCheck()) {
        return true;
    }
    // The exception is taken and cleared before anything else is asked of Java, since few JNI
    // functions may be called while one is pending.
    JniLocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    std::string text = "an exception";
    JniLocalRef<jclass> type(env, env->GetObjectClass(thrown.get()));
    jmethodID toString = env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;");
    if (toString) {
        JniLocalRef<jstring> described(env,
                                       static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
        // If toString itself throws, the text stays "an exception" and the second exception is
        // cleared below, so none is left pending for the caller.
        if (!env->ExceptionCheck()) {
            text = Jni::toString(env, described.get());
        }
    }
    env->ExceptionClear();
    error = "Java: " + where + ": " + text;
    return false;
}

// Frees the local references an operation made from this native thread, which has no Java
// frame to do it.
class LocalFrame {
public:
    // Asks for room for 32 references. A failed push leaves an OutOfMemoryError pending, so it is
    // cleared; the operation then goes on without a frame, and the destructor must not pop one.
    explicit LocalFrame(JNIEnv* env) : m_pEnv(env), m_bPushed(env->PushLocalFrame(32) == JNI_OK) {
        if (!m_bPushed) {
            env->ExceptionClear();
        }
    }
    // Not copyable, as a copy would pop the same frame twice.
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    ~LocalFrame() {
        if (m_bPushed) {
            // Null because no reference is carried out of the frame: the references made inside it
            // end here.
            m_pEnv->PopLocalFrame(nullptr);
        }
    }

private:
    JNIEnv* m_pEnv;
    bool m_bPushed;
};

// A static method of a stand-in class.
struct StaticMethod {
    jclass type = nullptr;
    jmethodID id = nullptr;
};

// Finds a static method and its class. The class is a plain local reference that nobody releases
// singly, so the result is valid only while the caller's LocalFrame lives, and the callers need
// one open.
bool findMethod(JNIEnv* env, const char* className, const char* name, const char* signature,
                StaticMethod& method, std::string& error) {
    method.type = env->FindClass(className);
    if (!checkJava(env, std::string("no class ") + className, error)) {
        return false;
    }
    method.id = env->GetStaticMethodID(method.type, name, signature);
    return checkJava(env, std::string("no method ") + className + "." + name + signature, error);
}

bool environment(JNIEnv*& env, std::string& error) {
    if (!state().running) {
        error = "the Java stand-in is not running";
        return false;
    }
    env = Jni::getEnv();
    if (!env) {
        error = "this thread has no Java environment";
        return false;
    }
    return true;
}

// The names of the native methods the class declares.
bool declaredNatives(JNIEnv* env, const char* className, std::vector<std::string>& natives,
                     std::string& error) {
    // Declared before the references below, so it is destroyed after them and they end while their
    // frame is still there.
    LocalFrame frame(env);
    JniLocalRef<jclass> type(env, env->FindClass(className));
    if (!checkJava(env, std::string("no class ") + className, error)) {
        return false;
    }
    JniLocalRef<jclass> classClass(env, env->FindClass("java/lang/Class"));
    JniLocalRef<jclass> methodClass(env, env->FindClass("java/lang/reflect/Method"));
    JniLocalRef<jclass> modifierClass(env, env->FindClass("java/lang/reflect/Modifier"));
    if (!checkJava(env, "reflection classes", error)) {
        return false;
    }
    jmethodID getMethods =
        env->GetMethodID(classClass.get(), "getDeclaredMethods", "()[Ljava/lang/reflect/Method;");
    jmethodID getName = env->GetMethodID(methodClass.get(), "getName", "()Ljava/lang/String;");
    jmethodID getModifiers = env->GetMethodID(methodClass.get(), "getModifiers", "()I");
    jmethodID isNative = env->GetStaticMethodID(modifierClass.get(), "isNative", "(I)Z");
    if (!checkJava(env, "reflection methods", error)) {
        return false;
    }
    // getDeclaredMethods gives the class's own methods, private ones included but inherited ones
    // not, so a native of a base class is found only if that class is listed as well.
    JniLocalRef<jobjectArray> methods(
        env, static_cast<jobjectArray>(env->CallObjectMethod(type.get(), getMethods)));
    if (!checkJava(env, std::string("methods of ") + className, error)) {
        return false;
    }
    const jsize count = env->GetArrayLength(methods.get());
    for (jsize i = 0; i < count; ++i) {
        JniLocalRef<jobject> method(env, env->GetObjectArrayElement(methods.get(), i));
        // Reflection tells a native only by its modifier bits, so each method's bits are fetched
        // and handed to Modifier.isNative.
        const jint modifiers = env->CallIntMethod(method.get(), getModifiers);
        if (!checkJava(env, "a method's modifiers", error)) {
            return false;
        }
        const jboolean native = env->CallStaticBooleanMethod(modifierClass.get(), isNative, modifiers);
        if (!checkJava(env, "Modifier.isNative", error)) {
            return false;
        }
        if (native == JNI_FALSE) {
            continue;
        }
        JniLocalRef<jstring> name(env, static_cast<jstring>(env->CallObjectMethod(method.get(), getName)));
        if (!checkJava(env, "a native's name", error)) {
            return false;
        }
        natives.push_back(Jni::toString(env, name.get()));
    }
    return true;
}

// Binds every native the stand-in classes declare to the game's function of that name (the
// natives have no overloads; RegisterNatives checks the signatures).
bool registerNatives(JNIEnv* env, std::string& error) {
    std::vector<std::string> classes;
    std::string list = BRIMVALE_JAVA_BRIDGE_CLASSES;
    // Splits the list at its colons. For "A:B" the pieces are [0, 1) and [2, 3), then at becomes 4
    // and ends the loop. The min turns "no colon found" into the end of the list, which yields the
    // last piece.
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t end = std::min(list.find(':', at), list.size());
        classes.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    for (const std::string& className : classes) {
        std::vector<std::string> declared;
        if (!declaredNatives(env, className.c_str(), declared, error)) {
            return false;
        }
        // Checked before anything is bound: a native without a game function would otherwise show
        // up only when Java first called it, as an UnsatisfiedLinkError.
        for (const std::string& method : declared) {
            bool known = false;
            for (const Native& native : kNatives) {
                known = known || (className == std::string(native.className) && method == native.name);
            }
            if (!known) {
                error = std::string("no native of the game for ") + className + "." + method;
                return false;
            }
        }
    }
    for (const Native& native : kNatives) {
        // A frame for each row, so the class references do not add up over the table.
        LocalFrame frame(env);
        jclass type = env->FindClass(native.className);
        if (!checkJava(env, std::string("no class ") + native.className, error)) {
            return false;
        }
        JNINativeMethod method{const_cast<char*>(native.name), const_cast<char*>(native.signature),
                               native.function};
        // Bound one at a time, so that a failure names the exact method. RegisterNatives throws
        // NoSuchMethodError when the class has no native of that name and signature.
        env->RegisterNatives(type, &method, 1);
        if (!checkJava(env, std::string("binding ") + native.className + "." + native.name + native.signature,
                       error)) {
            return false;
        }
    }
    return true;
}

// The index of the recorder's last call of the method after `after`; -1 when there is none.
bool lastCall(JNIEnv* env, const char* method, int after, int& found, std::string& error) {
    found = -1;
    StaticMethod count;
    StaticMethod name;
    if (!findMethod(env, kRecorder, "count", "()I", count, error) ||
        !findMethod(env, kRecorder, "name", "(I)Ljava/lang/String;", name, error)) {
        return false;
    }
    const jint total = env->CallStaticIntMethod(count.type, count.id);
    if (!checkJava(env, "Recorder.count", error)) {
        return false;
    }
    // Searches from the newest call down and stops above after, which is itself excluded. With 7
    // calls and after = 3 it looks at 6, 5 and 4; with after = -1 it looks at the whole record.
    for (jint i = total - 1; i > after; --i) {
        JniLocalRef<jstring> text(env,
                                  static_cast<jstring>(env->CallStaticObjectMethod(name.type, name.id, i)));
        if (!checkJava(env, "Recorder.name", error)) {
            return false;
        }
        if (Jni::toString(env, text.get()) == method) {
            found = static_cast<int>(i);
            return true;
        }
    }
    return true;
}

// The number of calls recorded so far, which is also the index the next call will get. It is -1,
// with error set, when Java fails.
int recordedCount(JNIEnv* env, std::string& error) {
    StaticMethod count;
    if (!findMethod(env, kRecorder, "count", "()I", count, error)) {
        return -1;
    }
    const jint total = env->CallStaticIntMethod(count.type, count.id);
    return checkJava(env, "Recorder.count", error) ? static_cast<int>(total) : -1;
}

// The arguments of the recorder's call at the index.
bool callArguments(JNIEnv* env, int index, JniLocalRef<jobjectArray>& arguments, std::string& error) {
    StaticMethod args;
    if (!findMethod(env, kRecorder, "args", "(I)[Ljava/lang/Object;", args, error)) {
        return false;
    }
    arguments = JniLocalRef<jobjectArray>(env, static_cast<jobjectArray>(env->CallStaticObjectMethod(
                                                   args.type, args.id, static_cast<jint>(index))));
    return checkJava(env, "Recorder.args", error);
}

// The first argument of the recorder's call at the index, as a text.
bool firstText(JNIEnv* env, int index, std::string& text, std::string& error) {
    JniLocalRef<jobjectArray> arguments;
    if (!callArguments(env, index, arguments, error)) {
        return false;
    }
    // Tested before the element is read, since index 0 of an empty array would throw.
    if (!arguments || env->GetArrayLength(arguments.get()) < 1) {
        error = "the recorded call has no argument";
        return false;
    }
    JniLocalRef<jstring> first(env, static_cast<jstring>(env->GetObjectArrayElement(arguments.get(), 0)));
    return checkJava(env, "reading a recorded argument", error) && Jni::readString(env, first.get(), text);
}

// Hands the recorder a boolean for the named method. setVideoReady and finishVideo use it for
// isVideoAdAvailable and showVideoAd together, so that the two do not contradict each other.
bool answerBoolean(JNIEnv* env, const char* method, bool value, std::string& error) {
    StaticMethod answer;
    if (!findMethod(env, kRecorder, "answerBoolean", "(Ljava/lang/String;Z)V", answer, error)) {
        return false;
    }
    JniLocalRef<jstring> name(env, Jni::newString(env, method));
    env->CallStaticVoidMethod(answer.type, answer.id, name.get(),
                              static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
    return checkJava(env, std::string("Recorder.answerBoolean ") + method, error);
}

// NativeCalls' video report of the network.
bool videoReport(JNIEnv* env, const char* report, std::string& error) {
    StaticMethod method;
    if (!findMethod(env, kNativeCalls, report, "(I)V", method, error)) {
        return false;
    }
    env->CallStaticVoidMethod(method.type, method.id, kVideoNetwork);
    return checkJava(env, std::string("NativeCalls.") + report, error);
}

// The store's price of the product: its catalogue price in US dollars, else a price by its place.
std::string priceText(const std::string& productId, int place) {
    // Used when the product has no configuration or no listed price above zero: place 0 costs
    // $0.99, place 2 costs $2.99. Products asked for together thus get different prices.
    float dollars = 0.99f + static_cast<float>(place);
    if (IAPProductCfg* cfg = IAPConfig::sharedIAPConfig()->getProductCfg(productId)) {
        const float listed = cfg->getPrice(kIAPPriceLocaleUSD);
        if (listed > 0) {
            dollars = listed;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(dollars));
    return text;
}

// The product asked for by the last purchase not yet answered, marked answered.
bool takePurchase(JNIEnv* env, std::string& productId, std::string& error) {
    int index = -1;
    // Only the newest open purchase is taken. With requests at 4 and 8 it takes 8, and moving the
    // mark there closes 4 as well.
    if (!lastCall(env, "purchaseProduct", state().answeredPurchase, index, error)) {
        return false;
    }
    if (index < 0) {
        error = "no purchase was asked for since the last answer";
        return false;
    }
    if (!firstText(env, index, productId, error)) {
        return false;
    }
    // Marked only once the product id has been read, so a failed read leaves the purchase open for
    // another try.
    state().answeredPurchase = index;
    return true;
}

// Answers the last purchase asked for through the NativeCalls method, which `call` invokes
// with the product id.
bool answerPurchase(const char* method, const char* signature,
                    const std::function<void(JNIEnv*, const StaticMethod&, jstring)>& call,
                    std::string& error) {
    JNIEnv* env = nullptr;
    if (!environment(env, error)) {
        return false;
    }
    LocalFrame frame(env);
    std::string productId;
    StaticMethod answer;
    // The method is looked up before the purchase is taken, so that a missing method does not use
    // the purchase up. Once taken, the purchase stays answered even if the call below throws.
    if (!findMethod(env, kNativeCalls, method, signature, answer, error) ||
        !takePurchase(env, productId, error)) {
        return false;
    }
    JniLocalRef<jstring> id(env, Jni::newString(env, productId));
    call(env, answer, id.get());
    return checkJava(env, std::string("NativeCalls.") + method, error);
}

// A transaction id the saved purchases do not hold yet ("play-1", "play-2", ...).
std::string newTransactionId() {
    IAPInfo* purchases = DataSource::sharedDataSource()->getIAPInfo();
    engine::Dictionary* known = purchases ? purchases->getPurchasedProducts() : nullptr;
    std::string id;
    // The counter starts anew with each run of the host, but saved purchases may hold ids from
    // earlier ones. With "play-1" and "play-2" saved, the first id given is "play-3". Without
    // saved purchases the next number is taken as it is.
    do {
        id = "play-" + std::to_string(++state().lastTransaction);
    } while (known && known->objectForKey(id));
    return id;
}

} // namespace

bool JavaStandIn::start(std::string& error) {
    State& current = state();
    if (current.running) {
        return true;
    }
    // A failed start is final: a process cannot count on creating a second VM, so the first reason
    // is given again.
    if (current.vm || !current.startError.empty()) {
        error = current.startError.empty() ? "the Java stand-in did not start" : current.startError;
        return false;
    }
    // Must stay alive until the VM is created, since the option below only points into its text.
    std::string classPath =
        std::string("-Djava.class.path=") + BRIMVALE_JAVA_HARNESS_JAR + ":" + BRIMVALE_JAVA_BRIDGE_JAR;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        // Checked JNI prints a warning for each misuse of JNI; -Xrs leaves the host its signals.
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-Xmx128m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
    };
    JavaVMInitArgs arguments;
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(sizeof options / sizeof options[0]);
    arguments.options = options;
    // An option the VM does not know makes the start fail instead of being dropped silently.
    arguments.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    // Also attaches the calling thread to the VM; env is valid for this thread only.
    const jint status = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments);
    if (status != JNI_OK || !vm) {
        current.startError = "the Java VM did not start (error " + std::to_string(status) + ")";
        error = current.startError;
        return false;
    }
    current.vm = vm;
    // Binding comes before running is set, so no operation can reach Java code whose natives are
    // still unbound. It works with the env it is given, as Jni gets the VM only afterwards.
    if (!registerNatives(env, current.startError)) {
        error = current.startError;
        return false;
    }
    Jni::setJavaVM(vm);
    current.running = true;
    return true;
}

bool JavaStandIn::isRunning() {
    return state().running;
}

bool JavaStandIn::answerPrices(std::string& error) {
    JNIEnv* env = nullptr;
    if (!environment(env, error)) {
        return false;
    }
    LocalFrame frame(env);
    int index = -1;
    if (!lastCall(env, "requestLocalizedPrice", state().answeredPrices, index, error)) {
        return false;
    }
    // Nothing matched above the mark: either no request was made or the newest one has been
    // answered.
    if (index < 0) {
        error = "no price request since the last answer";
        return false;
    }
    JniLocalRef<jobjectArray> arguments;
    if (!callArguments(env, index, arguments, error)) {
        return false;
    }
    JniLocalRef<jobjectArray> asked;
    if (arguments && env->GetArrayLength(arguments.get()) > 0) {
        // The first argument of the request is the array of product ids. If it is missing, count
        // stays 0 and the answer is sent with two empty lists.
        asked = JniLocalRef<jobjectArray>(
            env, static_cast<jobjectArray>(env->GetObjectArrayElement(arguments.get(), 0)));
    }
    std::vector<std::string> ids;
    std::vector<std::string> prices;
    const jsize count = asked ? env->GetArrayLength(asked.get()) : 0;
    for (jsize i = 0; i < count; ++i) {
        JniLocalRef<jstring> id(env, static_cast<jstring>(env->GetObjectArrayElement(asked.get(), i)));
        ids.push_back(Jni::toString(env, id.get()));
        // ids and prices grow in step, so entry i of one belongs to entry i of the other in the
        // arrays sent to Java.
        prices.push_back(priceText(ids.back(), static_cast<int>(i)));
    }
    if (!checkJava(env, "reading the asked products", error)) {
        return false;
    }
    StaticMethod answer;
    if (!findMethod(env, kNativeCalls, "didUpdateAllLocalizedPrice",
                    "([Ljava/lang/String;[Ljava/lang/String;)V", answer, error)) {
        return false;
    }
    JniLocalRef<jobjectArray> idArray(env, Jni::newStringArray(env, ids));
    JniLocalRef<jobjectArray> priceArray(env, Jni::newStringArray(env, prices));
    if (!idArray || !priceArray) {
        error = "the price lists could not be made";
        return false;
    }
    // Marked before the call, so an answer that ends in an exception is not sent again. The mark
    // is the request's own index, not the current count, so a request recorded during the call
    // stays open.
    state().answeredPrices = index;
    env->CallStaticVoidMethod(answer.type, answer.id, idArray.get(), priceArray.get());
    return checkJava(env, "NativeCalls.didUpdateAllLocalizedPrice", error);
}

bool JavaStandIn::completePurchase(std::string& error) {
    return answerPurchase(
        "didPurchaseProduct", "(Ljava/lang/String;Ljava/lang/String;)V",
        [](JNIEnv* env, const StaticMethod& answer, jstring id) {
            // Made only after a purchase has been taken, so a refused answer uses up no
            // transaction number.
            JniLocalRef<jstring> transaction(env, Jni::newString(env, newTransactionId()));
            env->CallStaticVoidMethod(answer.type, answer.id, id, transaction.get());
        },
        error);
}

// Reports the purchase as cancelled by the user. It uses up the request just as completePurchase
// does, so one request gets either a success or a failure, not both.
bool JavaStandIn::failPurchase(std::string& error) {
    return answerPurchase(
        "purchaseProductFailed", "(Ljava/lang/String;Ljava/lang/String;I)V",
        [](JNIEnv* env, const StaticMethod& answer, jstring id) {
            JniLocalRef<jstring> message(env, Jni::newString(env, "cancelled"));
            env->CallStaticVoidMethod(answer.type, answer.id, id, message.get(),
                                      static_cast<jint>(kIAPErrorCodeUserCancelled));
        },
        error);
}

bool JavaStandIn::setVideoReady(bool ready, std::string& error) {
    JNIEnv* env = nullptr;
    if (!environment(env, error)) {
        return false;
    }
    LocalFrame frame(env);
    // Both answers are set before the report at the end, so code that reacts to the report by
    // asking for a video already gets the new answer.
    if (!answerBoolean(env, "isVideoAdAvailable", ready, error) ||
        !answerBoolean(env, "showVideoAd", ready, error)) {
        return false;
    }
    if (!ready) {
        // Forgets the ready video. finishVideo then fails, even if a video was shown before this,
        // until one is made ready again.
        state().videoReadySince = -1;
        return true;
    }
    // Counted before the report is sent, so a video shown in response to that report has an index
    // of at least since and can be finished.
    const int since = recordedCount(env, error);
    if (since < 0) {
        return false;
    }
    // Making a ready video ready again keeps the older mark, so a video shown in between is still
    // found by finishVideo.
    if (state().videoReadySince < 0) {
        state().videoReadySince = since;
    }
    // The network reports the cached video, as it does once one has loaded: screens waiting for one update.
    return videoReport(env, "videoAdsDidCache", error);
}

bool JavaStandIn::finishVideo(std::string& error) {
    JNIEnv* env = nullptr;
    if (!environment(env, error)) {
        return false;
    }
    LocalFrame frame(env);
    State& current = state();
    int index = -1;
    // lastCall excludes its lower bound, hence the - 1: ready at count 5 gives 4, so a show at
    // index 5 is found. The max skips a show that was already finished. Without a ready video no
    // search is made and index stays -1.
    if (current.videoReadySince >= 0 &&
        !lastCall(env, "showVideoAd", std::max(current.finishedVideo, current.videoReadySince - 1), index,
                  error)) {
        return false;
    }
    if (index < 0) {
        error = "no video was shown since the last one finished";
        return false;
    }
    current.finishedVideo = index;
    // The video is used up: the network has none until the next one loads.
    current.videoReadySince = -1;
    // Switched off before the reports rather than after them, so a video made ready while they run
    // is not switched off again.
    if (!answerBoolean(env, "isVideoAdAvailable", false, error) ||
        !answerBoolean(env, "showVideoAd", false, error)) {
        return false;
    }
    // Sent in the order of a video watched to its end: shown, completed, dismissed. A report that
    // fails stops the ones after it.
    return videoReport(env, "videoAdsDidShow", error) && videoReport(env, "videoAdsCompleted", error) &&
           videoReport(env, "videoAdsDidDismiss", error);
}

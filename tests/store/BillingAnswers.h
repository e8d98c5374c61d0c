/*
 * Turns C++ strings into Java strings and arrays and passes them to static void methods of one
 * Java class, so that a test can play a purchase, a failure or a price list. Each delivery finds
 * its method by name and signature, asserts that it was found and then calls it. A Java machine
 * must already be running, as every helper takes its environment from the fixture.
 */
#pragma once

// The billing service's answers as the app's Java code delivers them: each one goes through
// com.qorvex.Brimvale.NativeCalls to the game's native of the same name.
#include "support/JvmFixture.h"

#include "engine/services/Jni.h"
#include "engine/services/JniLocalRef.h"
#include "engine/services/JniStaticMethod.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace storetest {

inline engine::JniLocalRef<jstring> jtext(const std::string& utf8) {
    JNIEnv* env = testsupport::Jvm::env();
    return engine::JniLocalRef<jstring>(env, engine::Jni::newString(env, utf8.c_str()));
}

inline engine::JniLocalRef<jobjectArray> jtexts(const std::vector<std::string>& items) {
    JNIEnv* env = testsupport::Jvm::env();
    engine::JniLocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    engine::JniLocalRef<jobjectArray> array(
        env, env->NewObjectArray(static_cast<jsize>(items.size()), stringClass.get(), nullptr));
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The array holds its own reference to the element, so this local one can go at the end of
        // each pass and a long list does not fill the local reference table.
        engine::JniLocalRef<jstring> item = jtext(items[i]);
        env->SetObjectArrayElement(array.get(), static_cast<jsize>(i), item.get());
    }
    return array;
}

inline const char* driver() {
    return "com/qorvex/Brimvale/NativeCalls";
}

inline void deliverPurchase(const std::string& productId, const std::string& transactionId) {
    engine::JniStaticMethod call(driver(), "didPurchaseProduct", "(Ljava/lang/String;Ljava/lang/String;)V");
    // ASSERT_TRUE returns from this helper only, which is why it has to be void; the calling test
    // carries on after a failure.
    ASSERT_TRUE(call);
    // The temporary references live until the whole statement ends, so the raw handles from get()
    // stay valid during the call.
    call.callVoid(jtext(productId).get(), jtext(transactionId).get());
}

inline void failPurchase(const std::string& productId) {
    engine::JniStaticMethod call(driver(), "purchaseProductFailed",
                                 "(Ljava/lang/String;Ljava/lang/String;I)V");
    ASSERT_TRUE(call);
    call.callVoid(jtext(productId).get(), jtext("cancelled").get(), 1);
}

// The lists travel as two separate arrays, and their lengths are not compared here.
inline void deliverPrices(const std::vector<std::string>& ids, const std::vector<std::string>& prices) {
    engine::JniStaticMethod call(driver(), "didUpdateAllLocalizedPrice",
                                 "([Ljava/lang/String;[Ljava/lang/String;)V");
    ASSERT_TRUE(call);
    call.callVoid(jtexts(ids).get(), jtexts(prices).get());
}

} // namespace storetest

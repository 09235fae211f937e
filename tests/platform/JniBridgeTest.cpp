// Java static methods found only by exact class, name and signature, with checked types.
#include "platform/JniBridge.h"

#include <gtest/gtest.h>

namespace {

using platform::JniArguments;
using platform::JniBridge;
using platform::JniSignature;
using platform::JniType;
using platform::JniValue;

constexpr const char* kClass = "org/test/Activity";

class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { bridge()->clear(); }
    void TearDown() override { bridge()->clear(); }
    static JniBridge* bridge() { return JniBridge::getInstance(); }
};

TEST(JniSignatureTest, ParsesTheCarriedTypesAndRefusesOthers)
{
    auto parsed = JniSignature::parse("(Ljava/lang/String;IZD)Ljava/lang/String;");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->arguments,
        (std::vector<JniType> { JniType::String, JniType::Int, JniType::Bool, JniType::Double }));
    EXPECT_EQ(parsed->result, JniType::String);
    EXPECT_EQ(JniSignature::parse("()V")->result, JniType::Void);

    for (const char* bad : { "", "()", "V", "I)V", "(I", "(V)V", "(J)V", "(F)I", "([I)V",
             "(Ljava/lang/Object;)V", "(Ljava/lang/String)V", "()II", "(I)V " }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(JniSignature::parse(bad).has_value());
    }
}

TEST_F(JniBridgeTest, TypedCallsReachTheBodyAndReturnItsResult)
{
    JniArguments seen;
    ASSERT_TRUE(bridge()->registerStaticMethod(
        kClass, "getIntegerForKeyQB", "(Ljava/lang/String;I)I", [&](const JniArguments& args) {
            seen = args;
            return JniValue(*args[1].asInt() + 1);
        }));
    ASSERT_TRUE(bridge()->registerStaticMethod(
        kClass, "name", "()Ljava/lang/String;", [](const JniArguments&) { return JniValue("qb"); }));
    ASSERT_TRUE(bridge()->registerStaticMethod(
        kClass, "half", "(D)D", [](const JniArguments& args) { return JniValue(*args[0].asDouble() / 2); }));
    ASSERT_TRUE(bridge()->registerStaticMethod(
        kClass, "flip", "(Z)Z", [](const JniArguments& args) { return JniValue(!*args[0].asBool()); }));
    int voidCalls = 0;
    ASSERT_TRUE(bridge()->registerStaticMethod(kClass, "ping", "()V", [&](const JniArguments&) {
        ++voidCalls;
        return JniValue(7); // a void method's answer is ignored
    }));

    EXPECT_EQ(
        bridge()->callStaticIntMethod(kClass, "getIntegerForKeyQB", "(Ljava/lang/String;I)I", "KEY", 41), 42);
    EXPECT_EQ(seen, (JniArguments { JniValue("KEY"), JniValue(41) }));
    EXPECT_EQ(bridge()->callStaticStringMethod(kClass, "name", "()Ljava/lang/String;"), "qb");
    EXPECT_EQ(bridge()->callStaticDoubleMethod(kClass, "half", "(D)D", 5.0), 2.5);
    EXPECT_EQ(bridge()->callStaticBoolMethod(kClass, "flip", "(Z)Z", false), true);
    EXPECT_TRUE(bridge()->callStaticVoidMethod(kClass, "ping", "()V"));
    EXPECT_EQ(voidCalls, 1);
}

TEST_F(JniBridgeTest, AbsentMethodsAndOtherSignaturesAnswerAbsent)
{
    int calls = 0;
    ASSERT_TRUE(bridge()->registerStaticMethod(kClass, "WXsendMsgToFriend", "()V", [&](const JniArguments&) {
        ++calls;
        return JniValue();
    }));
    EXPECT_TRUE(bridge()->hasStaticMethod(kClass, "WXsendMsgToFriend", "()V"));
    EXPECT_FALSE(bridge()->hasStaticMethod(kClass, "WXsendMsgToFriend", "()I"));
    EXPECT_FALSE(bridge()->hasStaticMethod(kClass, "WXsendMsgToFriend", "(Ljava/lang/String;)V"));
    EXPECT_FALSE(bridge()->hasStaticMethod("org/test/Other", "WXsendMsgToFriend", "()V"));
    EXPECT_FALSE(bridge()->hasStaticMethod(kClass, "WXsendMsgToTimeLine", "()V"));
    EXPECT_FALSE(bridge()->callStaticVoidMethod(kClass, "WXsendMsgToTimeLine", "()V"));
    EXPECT_FALSE(bridge()->callStaticIntMethod(kClass, "WXsendMsgToFriend", "()I").has_value());
    // The native table is apart from the static one.
    EXPECT_FALSE(bridge()->getNativeMethod(kClass, "WXsendMsgToFriend", "()V").has_value());
    EXPECT_EQ(calls, 0);

    EXPECT_TRUE(bridge()->unregisterStaticMethod(kClass, "WXsendMsgToFriend", "()V"));
    EXPECT_FALSE(bridge()->callStaticVoidMethod(kClass, "WXsendMsgToFriend", "()V"));
    EXPECT_EQ(calls, 0);
}

TEST_F(JniBridgeTest, MismatchedTypesAreRefusedWithoutRunningTheBody)
{
    int calls = 0;
    auto counting = [&](JniValue answer) {
        return [&calls, answer](const JniArguments&) {
            ++calls;
            return answer;
        };
    };
    ASSERT_TRUE(bridge()->registerStaticMethod(
        kClass, "setIntegerForKeyQB", "(Ljava/lang/String;I)I", counting(JniValue(1))));
    // Wrong argument types or counts: the body must not run.
    EXPECT_FALSE(bridge()->callStaticIntMethod(kClass, "setIntegerForKeyQB", "(Ljava/lang/String;I)I", 5, 5));
    EXPECT_FALSE(
        bridge()->callStaticIntMethod(kClass, "setIntegerForKeyQB", "(Ljava/lang/String;I)I", "K", true));
    EXPECT_FALSE(bridge()->callStaticIntMethod(kClass, "setIntegerForKeyQB", "(Ljava/lang/String;I)I", "K"));
    EXPECT_FALSE(
        bridge()->callStaticIntMethod(kClass, "setIntegerForKeyQB", "(Ljava/lang/String;I)I", "K", 1, 2));
    EXPECT_EQ(calls, 0);
    // Reading the result as another type than the signature's gives nothing.
    EXPECT_FALSE(
        bridge()->callStaticStringMethod(kClass, "setIntegerForKeyQB", "(Ljava/lang/String;I)I", "K", 1));
    EXPECT_FALSE(
        bridge()->callStaticVoidMethod(kClass, "setIntegerForKeyQB", "(Ljava/lang/String;I)I", "K", 1));
    // A body that answers with the wrong type is a failed call, not a wrong value.
    ASSERT_TRUE(bridge()->registerStaticMethod(kClass, "getChaNo", "()I", counting(JniValue("7"))));
    EXPECT_FALSE(bridge()->callStaticIntMethod(kClass, "getChaNo", "()I").has_value());
}

TEST_F(JniBridgeTest, RegistrationNeedsAParsableSignatureAndABody)
{
    auto body = [](const JniArguments&) { return JniValue(); };
    EXPECT_FALSE(bridge()->registerStaticMethod(kClass, "m", "(J)V", body));
    EXPECT_FALSE(bridge()->hasStaticMethod(kClass, "m", "(J)V"));
    EXPECT_FALSE(bridge()->registerStaticMethod(kClass, "m", "()V", nullptr));
    EXPECT_FALSE(bridge()->registerStaticMethod("", "m", "()V", body));
    EXPECT_FALSE(bridge()->hasStaticMethod(kClass, "m", "()V"));
    // Overloads by signature live side by side.
    EXPECT_TRUE(
        bridge()->registerStaticMethod(kClass, "m", "()I", [](const JniArguments&) { return JniValue(1); }));
    EXPECT_TRUE(
        bridge()->registerStaticMethod(kClass, "m", "(I)I", [](const JniArguments&) { return JniValue(2); }));
    EXPECT_EQ(bridge()->callStaticIntMethod(kClass, "m", "()I"), 1);
    EXPECT_EQ(bridge()->callStaticIntMethod(kClass, "m", "(I)I", 0), 2);
}

TEST_F(JniBridgeTest, MethodBodiesMayCallBackIntoTheBridge)
{
    // The Java side often answers through a native entry from inside a method.
    std::string received;
    ASSERT_TRUE(bridge()->registerNativeMethod(platform::kJavaNativeClass, platform::kSendInfoMethod,
        platform::kSendInfoSignature, [&](const JniArguments& args) {
            received = *args[0].asString();
            return JniValue();
        }));
    ASSERT_TRUE(bridge()->registerStaticMethod(
        kClass, "asyncPaymentQB", "(Ljava/lang/String;)V", [](const JniArguments& args) {
            JniBridge::getInstance()->callNativeMethod(platform::kJavaNativeClass, platform::kSendInfoMethod,
                platform::kSendInfoSignature, { JniValue("1102^" + *args[0].asString()) });
            return JniValue();
        }));
    EXPECT_TRUE(
        bridge()->callStaticVoidMethod(kClass, "asyncPaymentQB", "(Ljava/lang/String;)V", "quorbelite03"));
    EXPECT_EQ(received, "1102^quorbelite03");
    EXPECT_FALSE(bridge()->callNativeMethod(
        platform::kJavaNativeClass, platform::kSendInfoMethod, "(I)V", { JniValue(1) }));
}

} // namespace

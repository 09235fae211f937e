// The store bridge: the activity's store methods, product ids and the native entry the store answers through.
#include "core/QbFunc.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/JniBridge.h"

namespace {

constexpr int kSetupTextRow = 652;
constexpr int kStoreErrorRow = 665;
constexpr int kBuyRequestCode = 10001;
constexpr const char* kIosMessageKey = "QB_PAYMENT_MSG_IOS_TEMP";
constexpr const char* kIosEvent = "QB_GOT_PAY_MSG_IOS";

platform::JniBridge& bridge()
{
    return *platform::JniBridge::getInstance();
}

constexpr const char* kActivity = platform::kJavaActivityClass;

} // namespace

std::string QbFunc::getProductID(int n)
{
    return QbFormat("quorbelite%02d", n);
}

void QbFunc::setupPayment()
{
    bridge().callStaticVoidMethod(
        kActivity, "setupPaymentQB", "(Ljava/lang/String;)V", getDataEnv(kSetupTextRow));
}

void QbFunc::asyncPayment(const char* productId)
{
    bridge().callStaticVoidMethod(
        kActivity, "asyncPaymentQB", "(Ljava/lang/String;)V", std::string(productId ? productId : ""));
}

void QbFunc::buyPayment(const char* productId)
{
    bridge().callStaticVoidMethod(kActivity, "buyPaymentQB", "(Ljava/lang/String;I)V",
        std::string(productId ? productId : ""), kBuyRequestCode);
}

void QbFunc::consumePayment(const char* productId, int kind)
{
    bridge().callStaticVoidMethod(kActivity, "consumePaymentQB", "(Ljava/lang/String;I)V",
        std::string(productId ? productId : ""), kind);
}

std::string QbFunc::getMsgFromEnv(int)
{
    return getDataEnv(kStoreErrorRow);
}

void QbFunc::sendMsgToCustomEventListenersQB(const char* name, int value)
{
    int data = value;
    platform::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name ? name : "", &data);
}

void QbFunc::gotMsgFromJava(const char* text)
{
    setStringForKey(kPaymentMessageKey, text ? text : "");
    sendMsgToCustomEventListenersQB(kPaymentEvent, kPaymentEventValue);
}

void QbFunc::gotMsgFromIOS(int code, const char* text)
{
    setStringForKey(kIosMessageKey, QbFormat("%d^%s", code, text ? text : "").c_str());
    sendMsgToCustomEventListenersQB(kIosEvent, code);
}

void QbFunc::registerPaymentEntry()
{
    bridge().registerNativeMethod(platform::kJavaNativeClass, platform::kSendInfoMethod,
        platform::kSendInfoSignature, [](const platform::JniArguments& arguments) {
            const std::string text = arguments.empty() ? std::string() : arguments[0].asString().value_or("");
            gotMsgFromJava(text.c_str());
            return platform::JniValue();
        });
}

// The native side of the Java activity bridge: stored keys, device values, sharing, web pages, advert stubs.
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "platform/JniBridge.h"

namespace {

// Every call looks the method up afresh; an absent method answers the call's default.
platform::JniBridge& bridge()
{
    return *platform::JniBridge::getInstance();
}

constexpr const char* kActivity = platform::kJavaActivityClass;

constexpr int kShareFallbackRow = 515;
constexpr int kAccountPageRow = 300;

} // namespace

int QbFunc::getIntegerForKey(const char* key)
{
    return bridge()
        .callStaticIntMethod(kActivity, "getIntegerForKeyQB", "(Ljava/lang/String;I)I", key, 0)
        .value_or(0);
}

int QbFunc::setIntegerForKey(const char* key, int value)
{
    return bridge()
        .callStaticIntMethod(kActivity, "setIntegerForKeyQB", "(Ljava/lang/String;I)I", key, value)
        .value_or(0);
}

bool QbFunc::getBoolForKey(const char* key)
{
    return readBoolForKey(key).value_or(false);
}

int QbFunc::setBoolForKey(const char* key, bool value)
{
    return bridge()
        .callStaticIntMethod(kActivity, "setBoolForKeyQB", "(Ljava/lang/String;Z)I", key, value)
        .value_or(0);
}

std::string QbFunc::getStringForKey(const char* key)
{
    return readStringForKey(key).value_or(std::string());
}

int QbFunc::setStringForKey(const char* key, const char* value)
{
    return bridge()
        .callStaticIntMethod(
            kActivity, "setStringForKeyQB", "(Ljava/lang/String;Ljava/lang/String;)I", key, value)
        .value_or(0);
}

double QbFunc::getDoubleForKey(const char* key)
{
    return bridge()
        .callStaticDoubleMethod(kActivity, "getDoubleForKeyQB", "(Ljava/lang/String;D)D", key, 0.0)
        .value_or(0.0);
}

int QbFunc::setDoubleForKey(const char* key, double value)
{
    return bridge()
        .callStaticIntMethod(kActivity, "setDoubleForKeyQB", "(Ljava/lang/String;D)I", key, value)
        .value_or(0);
}

std::optional<bool> QbFunc::readBoolForKey(const char* key)
{
    return bridge().callStaticBoolMethod(kActivity, "getBoolForKeyQB", "(Ljava/lang/String;Z)Z", key, false);
}

std::optional<std::string> QbFunc::readStringForKey(const char* key)
{
    return bridge().callStaticStringMethod(
        kActivity, "getStringForKeyQB", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", key, "");
}

bool QbFunc::canWriteKeys()
{
    return bridge().callStaticBoolMethod(kActivity, "canWriteKeyQB", "()Z").value_or(true);
}

int QbFunc::clearAllKey()
{
    return bridge().callStaticIntMethod(kActivity, "clearAllKeyQB", "()I").value_or(0);
}

int QbFunc::getLanguageCodeFromMeta()
{
    return bridge().callStaticIntMethod(kActivity, "getLanguageCode", "()I").value_or(0);
}

int QbFunc::getGooglePlayFlag()
{
    return bridge().callStaticIntMethod(kActivity, "getGooglePlayFlag", "()I").value_or(0);
}

bool QbFunc::getPayMarketFlag()
{
    return getGooglePlayFlag() == 1;
}

void QbFunc::getChaNoFromMeta()
{
    setGInt(IntSlot::Channel, bridge().callStaticIntMethod(kActivity, "getChaNo", "()I").value_or(0));
}

void QbFunc::getPhoneInfoFromMeta()
{
    setGString(StringSlot::PhoneInfo,
        bridge().callStaticStringMethod(kActivity, "getPhoneInfo", "()Ljava/lang/String;").value_or(""));
}

void QbFunc::getSerialNoFromMeta()
{
    std::string serial
        = bridge().callStaticStringMethod(kActivity, "getSerialNo", "()Ljava/lang/String;").value_or("");
    serial = replaceChar(serial.c_str(), '`', ':');
    if (serial.size() > 20)
        serial.resize(20);
    setGString(StringSlot::Serial, std::move(serial));
}

void QbFunc::openUrlQB(const char* url)
{
    bridge().callStaticVoidMethod(kActivity, "openUrlQB", "(Ljava/lang/String;)V", url);
}

void QbFunc::openSgWeb()
{
    const char* tag = "tc";
    switch (getGInt(IntSlot::Language)) {
    case 1:
        tag = "sc";
        break;
    case 3:
        tag = "jp";
        break;
    default:
        break;
    }
    // The peer page takes the account's name and password in its query: that is its interface.
    std::string url = formatChecked(getDataEnv(kAccountPageRow),
        { UrlEncode(shQbEvn.getStringForKey("ARMY_NAME")), UrlEncode(shQbEvn.getStringForKey("ARMY_PASS")),
            UrlEncode(tag) });
    openUrlQB(url.c_str());
}

void QbFunc::shareToSnsC()
{
    std::string text = getGString(StringSlot::ShareText);
    if (text.size() <= 4)
        text = getDataEnv(kShareFallbackRow);
    text = replaceChar(text.c_str(), '`', '\n');
    bridge().callStaticVoidMethod(kActivity, "shareToSNS", "(Ljava/lang/String;)V", text);
}

void QbFunc::shareToWxFriend()
{
    bridge().callStaticVoidMethod(kActivity, "WXsendMsgToFriend", "()V");
}

void QbFunc::shareToWxQuan()
{
    bridge().callStaticVoidMethod(kActivity, "WXsendMsgToTimeLine", "()V");
}

void QbFunc::canShowAdChk() { }

void QbFunc::initAdBanner() { }

void QbFunc::showAdBanner() { }

void QbFunc::hideAdBanner() { }

bool QbFunc::canShowAd()
{
    return false;
}

bool QbFunc::canShowVipButton()
{
    return true;
}

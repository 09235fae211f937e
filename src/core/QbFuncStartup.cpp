// The core's one-time start-up, the device values it reads from the Java side, and the end of the game.
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "platform/Director.h"

#include <chrono>
#include <cstdlib>
#include <random>

namespace {

// Set once start-up began, so the helpers it calls (which call initStatic themselves)
// return at once; the visible rectangle alone would not do on a view without a size.
bool s_startupDone = false;

} // namespace

void QbFunc::initStatic()
{
    if (s_startupDone)
        return;
    s_startupDone = true;

    auto* director = platform::Director::getInstance();
    platform::Vec2 origin = director->getVisibleOrigin();
    platform::Size visible = director->getVisibleSize();
    platform::Size window = director->getWinSize();
    s_visibleRect = platform::Rect(origin, visible);
    centerWin = platform::Vec2(window.width / 2.0f, window.height / 2.0f);
    centerDesion = origin + platform::Vec2(visible.width / 2.0f, visible.height / 2.0f);
    zeroDesion = centerDesion + platform::Vec2(-360.0f, -240.0f);

    initGString();
    initGInt();
    shQbEvn.init();
    // The language names the data files, so it comes before the tables.
    getLanguageCodeFromSet();
    getChaNoFromMeta();
    getPhoneInfoFromMeta();
    getSerialNoFromMeta();
    initCsv();
    addToSpriteFrameCache("qnbp01.tnc", "qbp01.png");
    registerPaymentEntry();
}

void QbFunc::seedRandom()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds
        = static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    std::random_device device;
    std::srand(static_cast<unsigned>(nanoseconds ^ (nanoseconds >> 32)) ^ device());
}

void QbFunc::resetStartup()
{
    s_startupDone = false;
    s_visibleRect = platform::Rect();
    centerWin = platform::Vec2();
    centerDesion = platform::Vec2();
    zeroDesion = platform::Vec2();
    m_strDomain.clear();
}

int QbFunc::getLanguageCodeFromSet()
{
    int language = getIntegerForKey("QB_LANGUAGE_CODE_SET");
    if (language < 1)
        language = getLanguageCodeFromMeta();
    if (language < 1 || language > 3)
        language = 2;
    setGInt(IntSlot::Language, language);
    return language;
}

void QbFunc::endGame()
{
    platform::Director::getInstance()->end();
}

// The Java activity bridge: stored keys, sharing, the account web page and absent methods.
#include "CoreFixture.h"
#include "core/QbEnv.h"
#include "platform/JniBridge.h"

#include <gtest/gtest.h>

namespace {

std::string onlyText(const std::vector<platform::DesktopActivity::Call>& calls)
{
    if (calls.size() != 1 || calls[0].arguments.size() != 1)
        return "<" + std::to_string(calls.size()) + " calls>";
    return calls[0].arguments[0].asString().value_or("<not text>");
}

} // namespace

class QbFuncJava : public CoreFixture { };

TEST_F(QbFuncJava, StoredKeysAnswerTheirDefaultUntilWritten)
{
    activity();
    EXPECT_EQ(QbFunc::getDoubleForKey("D"), 0.0);
    EXPECT_EQ(QbFunc::setDoubleForKey("D", 2.5), 1);
    EXPECT_EQ(QbFunc::getDoubleForKey("D"), 2.5);
    EXPECT_EQ(QbFunc::getIntegerForKey("I"), 0);
    EXPECT_FALSE(QbFunc::getBoolForKey("B"));
    EXPECT_EQ(QbFunc::getStringForKey("S"), "");
    QbFunc::setIntegerForKey("I", -7);
    QbFunc::setBoolForKey("B", true);
    QbFunc::setStringForKey("S", "text");
    EXPECT_EQ(QbFunc::getIntegerForKey("I"), -7);
    EXPECT_TRUE(QbFunc::getBoolForKey("B"));
    EXPECT_EQ(QbFunc::getStringForKey("S"), "text");
    EXPECT_EQ(QbFunc::clearAllKey(), 1);
    EXPECT_EQ(QbFunc::getStringForKey("S"), "");
}

TEST_F(QbFuncJava, WithoutTheActivityEveryCallAnswersItsDefault)
{
    platform::JniBridge::getInstance()->clear();
    EXPECT_EQ(QbFunc::setIntegerForKey("I", 3), 0);
    EXPECT_EQ(QbFunc::getIntegerForKey("I"), 0);
    EXPECT_EQ(QbFunc::getStringForKey("S"), "");
    EXPECT_FALSE(QbFunc::getPayMarketFlag());
    QbFunc::shareToWxFriend();
    QbFunc::openUrlQB("http://x.example");
}

TEST_F(QbFuncJava, SharingTakesTheVersionTextOrRow515)
{
    setRow(515, "row`text");
    start();
    struct Case {
        const char* slot14;
        const char* shared;
    };
    const Case cases[] = {
        { "", "row\ntext" },
        { "abcd", "row\ntext" },
        { "one`two`three", "one\ntwo\nthree" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot14);
        activity().clearRecordedCalls();
        QbFunc::setGString(StringSlot::ShareText, c.slot14);
        QbFunc::shareToSnsC();
        EXPECT_EQ(onlyText(activity().getRecordedCalls("shareToSNS")), c.shared);
    }
}

TEST_F(QbFuncJava, AccountPageGetsEncodedNamePasswordAndLanguageTag)
{
    setRow(300, "http://qb.example/acc?n=%s&p=%s&l=%s");
    start();
    shQbEvn.setStringForKey("ARMY_NAME", "Red Army");
    shQbEvn.setStringForKey("ARMY_PASS", "A1/2b");
    struct Case {
        int language;
        const char* tag;
    };
    for (Case c : { Case { 1, "sc" }, Case { 2, "tc" }, Case { 3, "jp" }, Case { 0, "tc" } }) {
        SCOPED_TRACE(c.language);
        activity().clearRecordedCalls();
        QbFunc::setGInt(IntSlot::Language, c.language);
        QbFunc::openSgWeb();
        EXPECT_EQ(onlyText(activity().getRecordedCalls("openUrlQB")),
            std::string("http://qb.example/acc?n=Red+Army&p=A1%2F2b&l=") + c.tag);
    }
}

TEST_F(QbFuncJava, AccountPageRowWithOtherPlaceholdersIsOpenedUnfilled)
{
    setRow(300, "http://qb.example/acc?n=%s&p=%n");
    start();
    QbFunc::openSgWeb();
    EXPECT_EQ(onlyText(activity().getRecordedCalls("openUrlQB")), "http://qb.example/acc?n=%s&p=%n");
}

TEST_F(QbFuncJava, ChatSharingIsSkippedWhenTheActivityLacksIt)
{
    struct Case {
        void (*share)();
        const char* method;
    };
    for (Case c : { Case { QbFunc::shareToWxFriend, "WXsendMsgToFriend" },
             Case { QbFunc::shareToWxQuan, "WXsendMsgToTimeLine" } }) {
        SCOPED_TRACE(c.method);
        activity().clearRecordedCalls();
        c.share();
        EXPECT_EQ(activity().getRecordedCalls(c.method).size(), 1u);
        platform::JniBridge::getInstance()->unregisterStaticMethod(
            platform::kJavaActivityClass, c.method, "()V");
        activity().clearRecordedCalls();
        c.share();
        EXPECT_TRUE(activity().getRecordedCalls().empty());
    }
}

TEST_F(QbFuncJava, PayMarketFlagIsTheStoreFlagEqualToOne)
{
    for (int flag : { 0, 1, 2 }) {
        platform::DesktopSettings settings;
        settings.storeFlag = flag;
        installActivity(settings);
        EXPECT_EQ(QbFunc::getGooglePlayFlag(), flag);
        EXPECT_EQ(QbFunc::getPayMarketFlag(), flag == 1);
    }
}

// The request envelope: formatters, body builder, account identity, addresses and the reply rule.
#include "CoreFixture.h"
#include "HomeNoticeRecorder.h"
#include "core/QbBase64.h"
#include "core/QbEnv.h"

#include <cctype>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

QbFunc::Reply replyFrom(std::string_view text)
{
    return QbFunc::readReplyBody(QbBase64::encode(text));
}

} // namespace

TEST(QbFuncEnvelope, CheckedFormatFillsOnlyMatchingPlaceholders)
{
    struct Case {
        const char* format;
        std::string expected;
        std::vector<QbFunc::FormatArg> args;
    };
    const Case cases[] = {
        { "%s wins %d", "Lu wins 12", { "Lu", 12 } },
        { "100%% of %d", "100% of 3", { 3 } },
        { "no places", "no places", {} },
        { "trailing %", "trailing %", {} },
        { "%x %s", "%x ok", { "ok" } },
        // Mismatches come back unfilled.
        { "%s and %s", "%s and %s", { "one" } },
        { "%d", "%d", { "text" } },
        { "%s", "%s", { 1 } },
        { "%s", "%s", { "a", "b" } },
        { "%n%s", "%n%s", { "a", "b" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        std::string filled;
        switch (c.args.size()) {
        case 0:
            filled = QbFunc::formatChecked(c.format, {});
            break;
        case 1:
            filled = QbFunc::formatChecked(c.format, { c.args[0] });
            break;
        default:
            filled = QbFunc::formatChecked(c.format, { c.args[0], c.args[1] });
            break;
        }
        EXPECT_EQ(filled, c.expected);
    }
}

TEST(QbFuncEnvelope, QbFormatHasNoLengthLimit)
{
    std::string longText(5000, 'a');
    EXPECT_EQ(QbFunc::QbFormat("%s^%d", longText.c_str(), 7), longText + "^7");
}

TEST(QbFuncEnvelope, RequestBodyKeepsCaretsOutOfTextFields)
{
    QbFunc::RequestBody body;
    body.add("me@x").add("na^me").add(236).add(-5LL).add("").addEnd();
    EXPECT_EQ(body.text(), "me@x^name^236^-5^^e");
    EXPECT_EQ(QbFunc::RequestBody::clean("^a^^b^"), "ab");
}

TEST(QbFuncEnvelope, AccountIdIsTwentyDigitsEndingInANonZeroNumber)
{
    for (int seed : { 0, 1, 999999, 123456 }) {
        std::srand(static_cast<unsigned>(seed));
        std::string id = QbFunc::genQbID();
        SCOPED_TRACE(id);
        ASSERT_EQ(id.size(), 20u);
        for (char c : id)
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)));
        EXPECT_NE(id.substr(14), "000000");
        EXPECT_EQ(id.substr(0, 2), "20");
    }
}

TEST(QbFuncEnvelope, PasswordIsCapitalDigitsSmallWithoutLookalikeLetters)
{
    std::set<std::string> seen;
    for (int round = 0; round < 500; ++round) {
        std::string pass = QbFunc::getRandomPass(8);
        ASSERT_EQ(pass.size(), 10u);
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(pass.front()))) << pass;
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(pass.back()))) << pass;
        for (std::size_t i = 1; i < 9; ++i)
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(pass[i]))) << pass;
        EXPECT_EQ(pass.find_first_of("ILOXilox"), std::string::npos) << pass;
        seen.insert(pass);
    }
    // Drawn afresh each time, not from a time-seeded sequence.
    EXPECT_GT(seen.size(), 490u);
    EXPECT_EQ(QbFunc::getRandomPass(0).size(), 2u);
    EXPECT_EQ(QbFunc::getRandomPass(31).size(), 33u);
}

TEST(QbFuncEnvelope, ReplyRuleSortsResultCodes)
{
    using Kind = QbFunc::ReplyKind;
    struct Case {
        const char* text;
        Kind kind;
        int code;
    };
    const Case cases[] = {
        { "0^12^e", Kind::Success, 0 },
        { "8100^server says no", Kind::Refused, 8100 },
        { "8000^x", Kind::Refused, 8000 },
        { "7999^x", Kind::Failed, 7999 },
        { "9134^", Kind::Failed, 0 }, // the empty last field is dropped: one field
        { "9134^x", Kind::Resync, 9134 },
        { "9133^x", Kind::Resync, 9133 },
        { "8055^x", Kind::Relogin, 8055 },
        { "9136^x", Kind::Relogin, 9136 },
        { "5^x", Kind::Failed, 5 },
        { "0", Kind::Failed, 0 },
        { "", Kind::Failed, 0 },
        { "abc^x", Kind::Failed, 0 }, // noise is no result code
        { " 0^x", Kind::Success, 0 }, // white space before the code, as atoi skips it
        { "\t\n 8055^x", Kind::Relogin, 8055 },
        { " -5^x", Kind::Failed, -5 },
        { " ^x", Kind::Failed, 0 }, // white space alone has no digits
        { " -^x", Kind::Failed, 0 },
        { "- 5^x", Kind::Failed, 0 }, // no white space between the sign and the digits
        { "-5^x", Kind::Failed, -5 },
        { "0012^x", Kind::Failed, 12 },
        { "0x^y", Kind::Success, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QbFunc::Reply reply = replyFrom(c.text);
        EXPECT_EQ(reply.kind, c.kind);
        EXPECT_EQ(reply.code, c.code);
    }
    EXPECT_EQ(replyFrom("8100^server says no").message(), "server says no");
    QbFunc::Reply fields = replyFrom("0^a^^b^");
    ASSERT_EQ(fields.fields.size(), 4u);
    EXPECT_EQ(fields.fields.text(2), "");
    EXPECT_EQ(fields.fields.text(9, "none"), "none");
}

TEST(QbFuncEnvelope, InvalidBase64ReplyFails)
{
    for (const char* body : { "M=", "MDBe=", "%%%%", "" }) {
        SCOPED_TRACE(body);
        QbFunc::Reply reply = QbFunc::readReplyBody(body);
        EXPECT_EQ(reply.kind, QbFunc::ReplyKind::Failed);
        EXPECT_FALSE(reply.readable);
    }
    EXPECT_EQ(QbFunc::readReply(nullptr).kind, QbFunc::ReplyKind::Failed);
}

TEST(QbFuncEnvelope, DecodedReplyEndsAtItsFirstZeroByte)
{
    std::string withZero("0^ok\0^hidden", 12);
    EXPECT_EQ(QbFunc::decodeForHttp(QbBase64::encode(withZero)), std::optional<std::string>("0^ok"));
    std::string base64 = QbBase64::encode(withZero);
    std::vector<char> dst(base64.size() + 1, 0);
    EXPECT_EQ(QbFunc::DecodeForHttp(base64.data(), dst.data()), 12);
    EXPECT_STREQ(dst.data(), "0^ok");
}

TEST(QbFuncEnvelope, EncodeForHttpIsPlainBase64)
{
    char* out = nullptr;
    EXPECT_EQ(QbFunc::EncodeForHttp("a^b", &out), 4);
    ASSERT_NE(out, nullptr);
    EXPECT_STREQ(out, "YV5i");
    std::free(out);
    EXPECT_EQ(QbFunc::EncodeForHttp("", &out), 0);
    EXPECT_EQ(out, nullptr);
}

TEST(QbFuncEnvelope, SpecialCodesReachTheHomeNoticeOnlyWhenAsked)
{
    HomeNoticeRecorder notice;
    QbFunc::setHomeNotice(&notice);
    EXPECT_TRUE(QbFunc::handSpecialCode(replyFrom("9136^x")));
    EXPECT_TRUE(QbFunc::handSpecialCode(replyFrom("9133^x")));
    EXPECT_FALSE(QbFunc::handSpecialCode(replyFrom("8100^x")));
    EXPECT_FALSE(QbFunc::handSpecialCode(replyFrom("0^x")));
    EXPECT_EQ(notice.relogin, std::vector<int>({ 9136 }));
    EXPECT_EQ(notice.sync, std::vector<int>({ 9133 }));
    QbFunc::setHomeNotice(nullptr);
    // Without a home scene the code is still recognised, and nothing is called.
    EXPECT_TRUE(QbFunc::handSpecialCode(replyFrom("8055^x")));
    EXPECT_EQ(notice.relogin.size(), 1u);
}

class QbFuncEnvelopeTables : public CoreFixture { };

TEST_F(QbFuncEnvelopeTables, AddressIsBaseAndPathLessFourCharacters)
{
    setRow(366, "http://qb.example");
    setRow(187, "/qb/toly.php1234");
    setRow(188, "abc");
    setRow(189, "abcd");
    start();
    EXPECT_EQ(QbFunc::getUrlQB(187), "http://qb.example/qb/toly.php");
    EXPECT_EQ(QbFunc::getUrlQB(188), "http://qb.exampleabc");
    EXPECT_EQ(QbFunc::getUrlQB(189), "http://qb.example");
    // A base that the version reply set stays.
    QbFunc::m_strDomain = "http://other.example";
    EXPECT_EQ(QbFunc::getUrlQB(187), "http://other.example/qb/toly.php");
}

TEST_F(QbFuncEnvelopeTables, AccountCheckFillsOnlyEmptyValuesAndSaves)
{
    start();
    QbFunc::chkQbIDPassEmail();
    EXPECT_EQ(QbFunc::getGString(StringSlot::AccountId).size(), 20u);
    std::string pass = shQbEvn.getStringForKey("ARMY_PASS");
    EXPECT_EQ(pass.size(), 10u);
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_EMAIL"), QbFunc::getCommonEmail());
    EXPECT_FALSE(QbFunc::getStringForKey("QB_LINE_FIX").empty());

    shQbEvn.setStringForKey("ARMY_EMAIL", "mine@x.example");
    QbFunc::chkQbIDPassEmail();
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), pass);
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_EMAIL"), "mine@x.example");
}

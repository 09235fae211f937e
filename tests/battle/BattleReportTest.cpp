// The battle reports: request text per mode, reply field gates, what a reply changes, result text, the camp's
// property reward.
#include "battle/BattleReport.h"

#include "core/HomeNoticeRecorder.h"
#include "core/QbEnv.h"
#include "core/Slots.h"
#include "model/ModelFixture.h"

#include <gtest/gtest.h>

using namespace battle;

namespace {

// The EmptyLast::Drop argument concerns an empty piece after the last "^", so a reply built here
// should end in a filled field when its field count matters.
FieldList replyFrom(const std::string& text)
{
    return FieldList(text, '^', FieldList::EmptyLast::Drop);
}

// A reply of `count` fields: code 0, a message, then the values 2 to count - 1 given, "0" for the rest.
std::string reply(std::size_t count, const std::map<std::size_t, std::string>& values)
{
    // Two fields are already in place before the loop, so a count below 2 still yields two.
    // Entries of `values` for field 0, field 1 or a field at or past `count` are ignored, which
    // lets one map serve replies of several lengths.
    std::string text = "0^ok";
    for (std::size_t i = 2; i < count; ++i) {
        auto found = values.find(i);
        text += "^" + (found == values.end() ? std::string("0") : found->second);
    }
    return text;
}

// The name goes in through its column name and the count through setNum(), the counterpart of the
// getNum() that the tests compare.
platform::RefPtr<QbOre> ore(const char* name, int count)
{
    auto record = makeRecord<QbOre>();
    record->setStringValueByName("or_name", name);
    record->setNum(count);
    return record;
}

// One request serves every mode, so any difference between the expected texts comes from the kind
// and mode alone. Fields that a kind does not send are filled as well, so a value sent by the
// wrong kind breaks the comparison.
ReportRequest request(ReportKind kind, int mode)
{
    ReportRequest r;
    r.kind = kind;
    r.mode = mode;
    r.accountId = "acc";
    r.opponent = "opp";
    r.result = 0;
    r.language = 1;
    r.ticket = "tk";
    r.surrenderList = "7_9";
    r.turn = 4;
    r.headTotal = 6;
    // This value does not fit in 32 bits. The expected text holds all ten digits, so narrowing it
    // anywhere on the way to the text would show.
    r.battleExp = 5000000000LL;
    r.openingValue1 = 1;
    r.openingValue2 = 2;
    r.place = 12;
    // The "^" is here on purpose: it is also the field separator, and left in place it would shift
    // each later field by one. The expected text has "BossTeam".
    r.bossTitle = "Boss^Team";
    r.gains = "11_1_e#12_2_e";
    r.survivors = "11_12";
    r.findKind = 9;
    r.serial = "ser";
    r.allRoleData = "";
    r.vipLevel = "3";
    r.startMode = 1;
    r.abilitySum = "sum";
    r.opponentText = "key";
    r.costFactor = 20;
    return r;
}

} // namespace

TEST(BattleReportRequest, FieldsPerModeComparedWhole)
{
    struct Case {
        ReportKind kind;
        int mode;
        const char* fields;
    };
    // The common part: fields 5 to 23; a "^" inside a text field is dropped.
    const std::string common = "acc^236^opp^0^0^0^1^tk^";
    const std::string middle = "^4^6^5000000000^1^2^12^BossTeam^11_1_e#12_2_e^11_12^1^";
    // The tail depends on both kind and mode. Online puts the find kind 9 before the serial and
    // ends with the opponent text; Npc and Camp stop after the ability sum. Both City rows come
    // from a request with costFactor 20, but only mode 4 sends it, while mode 1 sends 1.
    const Case cases[] = {
        { ReportKind::Online, 2, "9^ser^^3^1^sum^key" },
        { ReportKind::Npc, 3, "ser^^3^1^sum" },
        { ReportKind::City, 1, "ser^^3^1^sum^0^key^1" },
        { ReportKind::City, 4, "ser^^3^1^sum^0^key^20" },
        { ReportKind::Camp, 5, "ser^^3^1^sum" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // An Online report leaves the surrender list empty but keeps its place: the text runs
        // "tk^^4" where the other kinds have "tk^7_9^4". Dropping the field instead would move all
        // later ones.
        const std::string surrender = c.kind == ReportKind::Online ? "" : "7_9";
        EXPECT_EQ(reportFields(request(c.kind, c.mode)), common + surrender + middle + c.fields);
    }
    EXPECT_EQ(std::string(reportCommand(ReportKind::Online).tag), "qb_sh_batreportol");
    // pathRow is a row number of the text table, not the path itself. BattleFixture fills rows
    // 1272, 1195 and 909 with paths.
    EXPECT_EQ(reportCommand(ReportKind::Online).pathRow, 1272);
    EXPECT_EQ(std::string(reportCommand(ReportKind::Npc).tag), "qb_sh_btrenpca");
    EXPECT_EQ(reportCommand(ReportKind::Npc).pathRow, 1195);
    EXPECT_EQ(std::string(reportCommand(ReportKind::City).tag), "qb_sh_btrecityal");
    EXPECT_EQ(reportCommand(ReportKind::City).pathRow, 909);
    EXPECT_EQ(std::string(reportCommand(ReportKind::Camp).tag), "qb_sh_batreportcamp");
    EXPECT_EQ(reportCommand(ReportKind::Camp).pathRow, 492);
    EXPECT_EQ(reportKindOfMode(4), ReportKind::City);
    // Mode 5 gives no kind here although the table above pairs it with Camp, so code that wants
    // the camp report must name that kind itself.
    EXPECT_EQ(reportKindOfMode(5), std::nullopt);
}

// Gives each message row its own wording, so a compared text shows which row was picked. Army
// values start at zero and ore counts at 1 and 2, so later readings can be worked out from the
// reply alone.
class BattleReportReplyTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        setRow(506, "report failed");
        setRow(385, "lost");
        setRow(387, "one %d %d");
        setRow(384, "%d survive %d %d %d %d");
        setRow(1222, "money %d");
        setRow(911, "food %d");
        setRow(910, "money %d food %d");
        setRow(98, "diamond %d");
        setRow(109, "diamonds %d");
        setRow(1102, "ore %s x%d");
        setRow(99, "equ %d");
        startModel();
        QbFunc::setHomeNotice(&m_home);
        // An ore number in a reply counts from 1 while this list counts from 0, so number 2 means
        // "Gold". The different counts show which entry was changed.
        G_aOreDataM = { ore("Coin", 1), ore("Gold", 2) };
        // Gains are added to these settings, so a value left from earlier would spoil the expected
        // sums.
        for (const char* key : { "ARMY_P1", "ARMY_P2", "ARMY_P5", "ARMY_P6", "ARMY_P10" })
            shQbEvn.setIntegerForKey(key, 0);
    }

    // "no answer" is the text handed back when there is no usable reply; other failures take row
    // 506 or the server's own message.
    ReportReply read(ReportKind kind, const std::string& text)
    {
        return readReportReply(kind, replyFrom(text), "no answer");
    }

    static long setting(const char* key) { return shQbEvn.getIntegerForKey(key); }

    HomeNoticeRecorder m_home;
};

TEST_F(BattleReportReplyTest, FailuresAndTheirTexts)
{
    struct Case {
        const char* what;
        ReportKind kind;
        std::optional<std::string> text;
        ReportReply::Outcome outcome;
        std::string shown;
    };
    // Codes are judged before length: "9134^resync please" has two fields, far under the 13 an
    // Online reply needs, yet its message is shown. Online and Camp pass on such a message, and
    // Camp does so from 8000 on but not for 7999 or -3. Npc and City show row 506 instead. Codes
    // 8055 and 9136 ask for a new login and carry no failure text.
    const Case cases[] = {
        { "unanswered", ReportKind::Online, std::nullopt, ReportReply::Outcome::Failed, "no answer" },
        { "one field", ReportKind::Npc, "0", ReportReply::Outcome::Failed, "no answer" },
        { "online 12 fields", ReportKind::Online, reply(12, {}), ReportReply::Outcome::Failed,
            "report failed" },
        { "online 13 fields", ReportKind::Online, reply(13, {}), ReportReply::Outcome::Applied, "" },
        { "online server code", ReportKind::Online, "9134^resync please", ReportReply::Outcome::Failed,
            "resync please" },
        { "online low code", ReportKind::Online, "17^text", ReportReply::Outcome::Failed, "report failed" },
        { "npc server code", ReportKind::Npc, "9134^resync please", ReportReply::Outcome::Failed,
            "report failed" },
        { "npc 8001", ReportKind::Npc, "8001^refused", ReportReply::Outcome::Failed, "report failed" },
        { "city 8001", ReportKind::City, "8001^refused", ReportReply::Outcome::Failed, "report failed" },
        { "npc under its first group", ReportKind::Npc, reply(4, {}), ReportReply::Outcome::Failed,
            "report failed" },
        { "city under its first group", ReportKind::City, reply(6, {}), ReportReply::Outcome::Failed,
            "report failed" },
        { "relogin 8055", ReportKind::City, "8055^x", ReportReply::Outcome::Relogin, "" },
        { "relogin 9136", ReportKind::Online, "9136^x", ReportReply::Outcome::Relogin, "" },
        { "camp 10 fields", ReportKind::Camp, reply(10, {}), ReportReply::Outcome::Failed, "report failed" },
        { "camp 11 fields", ReportKind::Camp, reply(11, {}), ReportReply::Outcome::Applied, "" },
        { "camp server code", ReportKind::Camp, "9133^resync please", ReportReply::Outcome::Failed,
            "resync please" },
        { "camp 8000", ReportKind::Camp, "8000^refused", ReportReply::Outcome::Failed, "refused" },
        { "camp 7999", ReportKind::Camp, "7999^refused", ReportReply::Outcome::Failed, "report failed" },
        { "camp negative code", ReportKind::Camp, "-3^refused", ReportReply::Outcome::Failed,
            "report failed" },
        { "camp relogin", ReportKind::Camp, "8055^x", ReportReply::Outcome::Relogin, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty optional stands for a request that got no answer, which is a different input
        // from a reply with too few fields, though both end in "no answer".
        const std::optional<FieldList> fields = c.text ? std::optional(replyFrom(*c.text)) : std::nullopt;
        const ReportReply r = readReportReply(c.kind, fields, "no answer");
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.failureText, c.shown);
    }
}

TEST_F(BattleReportReplyTest, NpcGroupsStopWhereTheReplyEnds)
{
    // The same values are cut at different lengths below. Field 5 holds 40 so that a reader taking
    // it for food, as the Online and City replies do, would be caught.
    const std::map<std::size_t, std::string> values { { 2, "90" }, { 3, "9" }, { 4, "50" }, { 5, "40" },
        { 7, "3" }, { 8, "prize" }, { 9, "2" }, { 10, "3" }, { 11, "4" }, { 12, "ticket" }, { 13, "" },
        { 14, "1" } };
    const ReportReply eight = read(ReportKind::Npc, reply(8, values));
    ASSERT_EQ(eight.outcome, ReportReply::Outcome::Applied);
    EXPECT_EQ(eight.expTotal, 90);
    EXPECT_EQ(eight.money, 50);
    EXPECT_EQ(eight.food, 0); // the NPC reply has no food
    EXPECT_EQ(eight.diamond, 3);
    EXPECT_EQ(eight.reward, "");

    const ReportReply twelve = read(ReportKind::Npc, reply(12, values));
    EXPECT_EQ(twelve.reward, "prize");
    EXPECT_EQ(twelve.oreCount, 3);
    EXPECT_EQ(twelve.equExp, 4);
    EXPECT_FALSE(twelve.ticket);
    EXPECT_FALSE(twelve.questionMode);
    // The braces hold won, the win bonus and its factor. Ore number 2 with count 3 raises entry 1
    // from 2 to 5, and the footer notice carries that index, 1. The bonus adds 6 * 1 to ARMY_P10.
    applyReportReply(ReportKind::Npc, twelve, { true, 6, 1 });
    EXPECT_EQ(G_aOreDataM[1]->getNum(), 5);
    EXPECT_EQ(m_home.footers, (std::vector<int> { 1 }));
    EXPECT_EQ(setting("ARMY_P1"), 50);
    EXPECT_EQ(setting("ARMY_P2"), 0);
    EXPECT_EQ(setting("ARMY_P10"), 6);
    EXPECT_EQ(setting("ARMY_P6"), 3);

    // Field 14 needs 16 fields.
    EXPECT_FALSE(read(ReportKind::Npc, reply(15, values)).questionMode);
    EXPECT_EQ(read(ReportKind::Npc, reply(16, values)).questionMode, 1);
}

TEST_F(BattleReportReplyTest, OreNumberBelowOneAddsNoOre)
{
    // The list index is the number less one, so 0 gives -1 and must touch no entry. The second
    // value is the lowest 32-bit int, where subtracting one would overflow; it is expected to end
    // at -1 too. The footer notice still goes out in both cases.
    for (const char* kind : { "0", "-2147483648" }) {
        SCOPED_TRACE(kind);
        // The recorder lives through both passes, so without this the second would see two
        // entries.
        m_home.footers.clear();
        applyReportReply(
            ReportKind::Npc, read(ReportKind::Npc, reply(12, { { 9, kind }, { 10, "3" } })), { true, 0, 1 });
        EXPECT_EQ(G_aOreDataM[0]->getNum(), 1);
        EXPECT_EQ(G_aOreDataM[1]->getNum(), 2);
        EXPECT_EQ(m_home.footers, (std::vector<int> { -1 }));
    }
}

TEST_F(BattleReportReplyTest, OnlineReplyAppliesFoodTicketAndRoles)
{
    // The role text travels as a single reply field, number 13, so this reply needs 14 fields, one
    // more than the least an Online reply may have.
    const std::string roles = modeltest::roleText({ { "m_nID", 40 }, { "m_nFightFlag", 0 } });
    const ReportReply r = read(ReportKind::Online,
        reply(14, { { 4, "0" }, { 5, "7" }, { 10, "0" }, { 12, "new ticket" }, { 13, roles } }));
    ASSERT_EQ(r.outcome, ReportReply::Outcome::Applied);
    // Starting from 10 shows that the one role received is added to the total, giving 11, rather
    // than replacing it.
    shQbEvn.setIntegerForKey("AM_TOTALROLE", 10);
    applyReportReply(ReportKind::Online, r, { false, 6, 1 });
    EXPECT_EQ(setting("ARMY_P1"), 0); // a money gain of 0 changes nothing
    EXPECT_EQ(setting("ARMY_P2"), 7);
    EXPECT_EQ(setting("ARMY_P10"), 0); // lost: no win bonus
    EXPECT_EQ(QbFunc::getGString(StringSlot::BattleTicket), "new ticket");
    EXPECT_EQ(G_aRoleDataDbYobi.size(), 1u);
    EXPECT_EQ(setting("AM_TOTALROLE"), 11);
    EXPECT_EQ(m_home.headers, (std::vector<int> { 5, 8 }));
}

TEST_F(BattleReportReplyTest, CityFoodFromZeroWinBonusTimesFactorOreKept)
{
    struct Case {
        const char* food;
        int factor;
        long p2, p10;
        bool foodHeader;
    };
    // The bonus is 7 times the factor: 7 * 20 = 140, while a factor of 0 counts as 1 and gives 7.
    // Food of 0 leaves ARMY_P2 alone but still raises header notice 5; food of -30 neither lowers
    // the value nor raises the notice.
    const Case cases[] = { { "0", 20, 0, 140, true }, { "-30", 0, 0, 7, false }, { "75", 1, 75, 7, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.food);
        shQbEvn.setIntegerForKey("ARMY_P2", 0);
        shQbEvn.setIntegerForKey("ARMY_P10", 0);
        m_home.headers.clear();
        const ReportReply r = read(ReportKind::City, reply(12, { { 5, c.food }, { 9, "1" }, { 10, "2" } }));
        ASSERT_EQ(r.outcome, ReportReply::Outcome::Applied);
        applyReportReply(ReportKind::City, r, { true, 7, c.factor });
        EXPECT_EQ(setting("ARMY_P2"), c.p2);
        EXPECT_EQ(setting("ARMY_P10"), c.p10);
        // Only notice 5 is counted, so other header notices of the same reply do not matter here.
        EXPECT_EQ(std::count(m_home.headers.begin(), m_home.headers.end(), 5), c.foodHeader ? 1 : 0);
        // The count is read from the reply for display, even though applying the reply does not
        // add it to the ore list.
        EXPECT_EQ(r.oreCount, 2);
    }
    EXPECT_EQ(G_aOreDataM[0]->getNum(), 1); // the city report leaves the ore counts alone
    EXPECT_TRUE(m_home.footers.empty());
}

TEST_F(BattleReportReplyTest, CampReplyPaysWonOrLostAndShowsItsDiamondRow)
{
    // In a camp reply field 9 is the equipment value and field 10 the property reward, where the
    // Npc reply has ore number and ore count. Reading one with the other's layout would turn the 5
    // into an ore number.
    const ReportReply r = read(ReportKind::Camp,
        reply(11,
            { { 2, "100" }, { 3, "10" }, { 4, "50" }, { 5, "7" }, { 6, "66" }, { 7, "3" }, { 8, "well" },
                { 9, "5" }, { 10, "1_13_99" } }));
    ASSERT_EQ(r.outcome, ReportReply::Outcome::Applied);
    EXPECT_EQ(r.expTotal, 100);
    EXPECT_EQ(r.fameTotal, 10);
    EXPECT_EQ(r.equExp, 5);
    EXPECT_EQ(r.reward, "well");
    EXPECT_EQ(r.propertyReward, "1_13_99");
    // The same reply is applied twice, first as lost and then as won, so the sums below are
    // doubled: money 50 + 50 = 100, food 7 + 7 = 14, diamonds 3 + 3 = 6. ARMY_P10 gets its 6 from
    // the second pass only.
    for (bool won : { false, true }) {
        SCOPED_TRACE(won);
        applyReportReply(ReportKind::Camp, r, { won, 6, 1 });
    }
    // Money, the second value and diamonds count whatever the result; the heads only when won.
    EXPECT_EQ(setting("ARMY_P1"), 100);
    EXPECT_EQ(setting("ARMY_P2"), 14);
    EXPECT_EQ(setting("ARMY_P6"), 6);
    EXPECT_EQ(setting("ARMY_P10"), 6);
    EXPECT_TRUE(m_home.footers.empty());

    ResultValues v;
    v.won = true;
    v.survivors = 3;
    v.expTotal = 100;
    v.fameTotal = 10;
    v.expShare = 34;
    v.fameShare = 4;
    v.money = r.money;
    v.food = r.food;
    v.diamond = r.diamond;
    v.reward = r.reward;
    v.equExp = r.equExp;
    // The shares 34 and 4 are printed as given, not worked out from the totals. Camp takes its
    // diamond line from row 109, where the other kinds use row 98.
    EXPECT_EQ(
        reportResultText(ReportKind::Camp, v), "3 survive 100 10 34 4^money 50 food 7^diamonds 3^well^equ 5");
    // With no money the line switches from row 910 to row 911, so no "money 0" appears.
    v.money = 0;
    EXPECT_EQ(reportResultText(ReportKind::Camp, v), "3 survive 100 10 34 4^food 7^diamonds 3^well^equ 5");
    v.won = false;
    EXPECT_EQ(reportResultText(ReportKind::Camp, v), "lost");
}

TEST(CampPropertyReward, ThreePiecesAllOneOrMore)
{
    struct Case {
        const char* text;
        bool applies;
        int role, column, value;
    };
    // Pieces are split at "_" and those after the third are ignored. With fewer than three, all
    // numbers stay 0. A zero or negative piece is still read into its field, as in -4, 13, 9, so
    // callers must ask applies() before using the numbers.
    const Case cases[] = {
        { "4_13_99", true, 4, 13, 99 },
        { "4_14_7_extra", true, 4, 14, 7 },
        { "4_15_7", true, 4, 15, 7 }, // applies, but the layer changes nothing for column 15
        { "4_13_0", false, 4, 13, 0 },
        { "4_13", false, 0, 0, 0 },
        { "-4_13_9", false, -4, 13, 9 },
        { "", false, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PropertyReward r = readPropertyReward(c.text);
        EXPECT_EQ(r.applies(), c.applies);
        EXPECT_EQ(r.role, c.role);
        EXPECT_EQ(r.column, c.column);
        EXPECT_EQ(r.value, c.value);
    }
}

TEST_F(BattleReportReplyTest, ResultLinesPerReport)
{
    struct Case {
        const char* what;
        ReportKind kind;
        ResultValues values;
        const char* text;
    };
    // Fills just the headline numbers; gains keep their defaults, and so the plain cases show a
    // single line.
    auto won = [](int survivors, long long exp, long long fame, long long expShare, long long fameShare) {
        ResultValues v;
        v.won = true;
        v.survivors = survivors;
        v.expTotal = exp;
        v.fameTotal = fame;
        v.expShare = expShare;
        v.fameShare = fameShare;
        return v;
    };
    const ResultValues three = won(3, 100, 10, 34, 4);
    // A single survivor takes row 387, which has no places for the shares, so 80 and 8 appear
    // once.
    const ResultValues one = won(1, 80, 8, 80, 8);
    // All kinds get the same gains, so the texts differ by layout alone. Online joins rows 1222
    // and 911 without a space, "money 50food 20"; City uses the combined row 910. Npc leaves out
    // the food although it is set, and puts the ore straight after the diamonds with no "^".
    ResultValues rich = three;
    rich.money = 50;
    rich.food = 20;
    rich.diamond = 2;
    rich.oreCount = 3;
    rich.oreName = "Gold";
    rich.reward = "prize";
    rich.equExp = 9;
    ResultValues moneyOnly = three;
    moneyOnly.money = 100;
    // Copied from the full set of gains to show that a defeat hides every one of them.
    ResultValues lost = rich;
    lost.won = false;
    const Case cases[] = {
        { "three survivors", ReportKind::Online, three, "3 survive 100 10 34 4" },
        { "one survivor", ReportKind::Npc, one, "one 80 8" },
        { "online gains", ReportKind::Online, rich,
            "3 survive 100 10 34 4^money 50food 20^diamond 2^ore Gold x3^prize^equ 9" },
        { "npc ore on the money line", ReportKind::Npc, rich,
            "3 survive 100 10 34 4^money 50^diamond 2ore Gold x3^prize^equ 9" },
        { "city money and food", ReportKind::City, rich,
            "3 survive 100 10 34 4^money 50 food 20^diamond 2^ore Gold x3^prize^equ 9" },
        { "city money alone", ReportKind::City, moneyOnly, "3 survive 100 10 34 4^money 100" },
        { "lost shows one row", ReportKind::City, lost, "lost" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reportResultText(c.kind, c.values), c.text);
    }
}

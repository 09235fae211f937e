// The duel's reports against the test server: golden request texts, the reply table, the result texts and
// the exchange faults.
#include "DuelFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace dueltest;

namespace {

// A reply of `count` pieces with that code, cut from one full reply.
std::string replyOf(int code, std::size_t count, const std::string& roles)
{
    // Sixteen pieces, numbered from 0: piece 4 is the money, piece 7 the diamonds and piece 13 the
    // role texts. A smaller count drops pieces from the end, so 13 pieces stop just before the
    // roles.
    const std::vector<std::string> pieces = { std::to_string(code), "server says", "90", "9", "50", "5", "6",
        "3", "well done", "1", "2", "4", "x", roles, "1", "z" };
    std::string text;
    // The separator goes before each piece but the first, so a cut reply never ends in '^': a
    // count of 2 with code 0 gives "0^server says".
    for (std::size_t i = 0; i < count && i < pieces.size(); ++i)
        text += (i ? "^" : "") + pieces[i];
    return text;
}

// Text of the first message of the duel's newest ordinary popup, or "".
std::string shownText(QbPkOne* duel)
{
    if (duel == nullptr)
        return {};
    const std::vector<PopMsgLayer*> popups = screens::popupsOf(duel);
    // Walked from the back of the list. A popup of another use kind, or one without messages, is
    // passed over, so an older popup's text can be the one returned.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        if ((*it)->getUseKind() == 0 && !(*it)->getMsgList().empty())
            return (*it)->getMsgList().front()->getRawText();
    }
    return {};
}

} // namespace

class QbPkOneReportTest : public DuelFixture {
protected:
    // One fighter against one weak enemy: the first exchange decides a won duel.
    void prepareWin()
    {
        // The arrays must be emptied before the fighter and the team go in. The tests call this
        // once per row, and leftovers would add more pairings to the duel.
        resetGlobalArrays();
        addFighter(11, 1);
        addTeam({ member(3, 1) });
        QbFunc::setGString(StringSlot::OpponentText, "opp");
        // A fresh recorder lets each row compare the recorded headers, relogins and info rows with
        // exact lists.
        m_home = HomeNoticeRecorder {};
    }

    // Plays a duel of the mode until its report has been answered (state 35, or a code went
    // to the home scene).
    platform::RefPtr<QbPkOne> playToReply(int mode)
    {
        // The fixed seed makes rand() give the same sequence for each duel played here.
        std::srand(11);
        platform::RefPtr<QbPkOne> duel(newDuel(mode));
        const DuelOutcome outcome = play(
            duel.get(), [](QbPkOne& d) { pressSkill(d); }, 100000, true);
        // A relogin has to end the wait as well, because the duel then does not reach state 35.
        // EXPECT is used since gtest's fatal ASSERT needs a function returning void, and the duel
        // is returned either way.
        EXPECT_TRUE(qbtest::stepUntil([&] {
            return QbPkOne::m_nBattleState == 35 || !m_home.relogin.empty();
        })) << testing::PrintToString(outcome.states)
            << " tag " << outcome.tag;
        return duel;
    }
};

TEST_F(QbPkOneReportTest, GoldenRequestTexts)
{
    startDuel();
    shQbEvn.setStringForKey("ARMY_EMAIL", "a@b");
    shQbEvn.setStringForKey("ARMY_PASS", "pw");
    shQbEvn.setStringForKey("ARMY_VIPLV", "2");
    QbFunc::setGString(StringSlot::AccountId, "acc9");
    QbFunc::setGString(StringSlot::OpponentId, "opp5");
    QbFunc::setGString(StringSlot::Serial, "ser");
    m_server.on(kNpcPath, kNpcTag, "0^ok^90^9^50^0^0");
    m_server.on(kCityPath, kCityTag, "0^ok^90^9^50^0^0");
    m_server.on(kOnlinePath, kOnlineTag, "0^ok^90^9^50^0^0");
    // Mode 3 sends the NPC report and then, by the explicit call below, the online one; mode 1
    // sends the city report. The three texts are read back by tag after the loop.
    for (int mode : { 3, 1 }) {
        prepareWin();
        platform::RefPtr<QbPkOne> duel = playToReply(mode);
        if (mode == 3) {
            // A decided duel goes on with no further pair nor report.
            const std::size_t sent = m_server.seen().size();
            duel->setNewPk();
            step(5);
            EXPECT_EQ(m_server.seen().size(), sent);
            EXPECT_EQ(QbPkOne::m_nBattleState, 35);
            // Nothing in the duel sends the online report; the decided duel can, after the
            // status line.
            duel->endingBattleOnline();
            // One row 504 comes from each of the two reports, counted from the recorder that
            // prepareWin() cleared.
            EXPECT_EQ(m_home.infoRows, (std::vector<int> { 504, 504 }));
            // State 35 held before endingBattleOnline() too, so it can't show by itself that the
            // online report is finished; the second hiding of the status line does.
            ASSERT_TRUE(
                qbtest::stepUntil([&] { return QbPkOne::m_nBattleState == 35 && m_home.infoHidden >= 2; }));
        }
        duel->removeFromParent();
    }
    // The fighter's gains, the role snapshot and the ability sums are the role figure's and
    // the records' texts (tested there); here they stand as markers.
    auto marked
        = [](const std::string& text, std::initializer_list<std::pair<std::size_t, const char*>> marks) {
              std::vector<std::string> pieces;
              std::size_t from = 0;
              // Empty pieces are kept, so the indices match the field positions: "a^^b" gives "a",
              // "" and "b", the last one pushed after the loop.
              for (std::size_t at = text.find('^'); at != std::string::npos; at = text.find('^', from)) {
                  pieces.push_back(text.substr(from, at - from));
                  from = at + 1;
              }
              pieces.push_back(text.substr(from));
              for (const auto& [index, mark] : marks) {
                  // A marker may only replace a field that exists and has text. EXPECT lets the
                  // function go on, so the index is checked again before the write.
                  EXPECT_FALSE(index >= pieces.size() || pieces[index].empty()) << mark;
                  if (index < pieces.size())
                      pieces[index] = mark;
              }
              std::string joined;
              for (std::size_t i = 0; i < pieces.size(); ++i)
                  joined += (i ? "^" : "") + pieces[i];
              return joined;
          };
    const std::string npc = m_server.lastRequest(kNpcTag);
    // "^Wolves^" is 8 characters long, so its position plus 7 is the closing '^', where the next
    // field starts. If both texts were missing, npos + 7 would wrap to 6 and the check would still
    // fail.
    EXPECT_EQ(npc.find("^11_0_"), npc.find("^Wolves^") + 7); // the gains text opens with the role's id
    EXPECT_EQ(marked(npc, { { 20, "<gains>" }, { 24, "<roles>" }, { 27, "<abilities>" } }),
        "a@b^pw^Reds^1^acc9^236^team7^0^0^0^1^^^2^1^44^0^0^12^Wolves^<gains>^11^0^ser^<roles>^2^0^<abilities>"
        "^0^e");
    // Against the NPC text, field 18 is "3" instead of "12", and "revenge1" and "1" stand before
    // the closing "e".
    EXPECT_EQ(marked(m_server.lastRequest(kCityTag),
                  { { 20, "<gains>" }, { 24, "<roles>" }, { 27, "<abilities>" } }),
        "a@b^pw^Reds^1^acc9^236^team7^0^0^0^1^^^2^1^44^0^0^3^Wolves^<gains>^11^0^ser^<roles>^2^0^<abilities>^"
        "0^"
        "revenge1^1^e");
    // The online text is shorter: there are no gains or roles, the ability sums move from field 27
    // to 20, and field 6 is "0" where the other two have "team7".
    EXPECT_EQ(marked(m_server.lastRequest(kOnlineTag), { { 20, "<abilities>" } }),
        "a@b^pw^Reds^1^acc9^236^0^0^0^0^1^^^2^1^0^0^0^ser^0^<abilities>^e");
}

TEST_F(QbPkOneReportTest, ReplyByPieceCountAndCode)
{
    startDuel();
    const std::string role = modeltest::roleText(
        { { "m_nID", 77 }, { "m_nOldID", 3 }, { "m_nFightFlag", 0 }, { "m_nLevel", 5 } });
    // Field 13: a role the arrays take and a text they refuse; the army owns both.
    const std::string roles = role + "#refused";
    struct Expect {
        bool applied;
        std::vector<int> headers;
        long money, p2, p5, p6, p10, roles, p26;
    };
    // Won city duels (one enemy of head number 1); ARMY_P26 starts at 0.
    const Expect failed { false, {}, 0, 0, 0, 0, 0, 0, 0 };
    // Pieces 4, 5 and 6 ("50", "5", "6") become money, p2 and p5. Seven pieces hold no diamonds or
    // roles, so p6 and the role count stay 0.
    const Expect seven { true, { 0, 4, 5, 1 }, 50, 5, 6, 0, 1, 0, 0 };
    const Expect fifteen { true, { 0, 4, 5, 1, 6, 8 }, 50, 5, 6, 3, 1, 2, 0 };
    // Piece 14 ("1") reaches ARMY_P26 only when a sixteenth piece follows it; with 15 pieces it is
    // the last one and the value stays 0.
    const Expect sixteen { true, { 0, 4, 5, 1, 6, 8 }, 50, 5, 6, 3, 1, 2, 1 };
    struct Row {
        std::size_t count;
        int code;
        Expect expect;
    };
    std::vector<Row> rows;
    for (std::size_t count : { 2u, 7u, 12u, 13u, 15u, 16u }) {
        // More pieces do not mean a better reply: 7 are accepted, while 12 and 13 are refused even
        // with code 0. A code other than 0 fails at each of the six counts, which makes 24 rows.
        const Expect success = count == 7 ? seven : count == 15 ? fifteen : count == 16 ? sixteen : failed;
        for (int code : { 0, 8055, 9133, 8101 })
            rows.push_back({ count, code, code == 0 ? success : failed });
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.count << " pieces, code " << row.code);
        prepareWin();
        shQbEvn.initData();
        shQbEvn.setStringForKey("ARMY_NAME", "Reds");
        // With the counters at 0, the values read after the reply are exactly what that reply
        // added.
        for (const char* key :
            { "ARMY_P1", "ARMY_P2", "ARMY_P5", "ARMY_P6", "ARMY_P10", "AM_TOTALROLE", "ARMY_P26" })
            shQbEvn.setIntegerForKey(key, 0);
        m_server.on(kCityPath, kCityTag, replyOf(row.code, row.count, roles));
        platform::RefPtr<QbPkOne> duel = playToReply(1);
        const bool relogin = row.code == 8055;
        EXPECT_EQ(m_home.relogin, relogin ? std::vector<int> { 8055 } : std::vector<int> {});
        // Code 9133 asks for no resync here; it ends as a plain failed report.
        EXPECT_TRUE(m_home.sync.empty());
        EXPECT_EQ(QbPkOne::m_nBattleState == 35, !relogin);
        // The city report clears the opponent's text after every answer but a relogin.
        EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentText), relogin ? "opp" : "");
        const Expect& e = row.expect;
        EXPECT_EQ(m_home.headers, e.headers);
        EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P1"), e.money);
        EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P2"), e.p2);
        EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P5"), e.p5);
        EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P6"), e.p6);
        EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P10"), e.p10);
        EXPECT_EQ(shQbEvn.getIntegerForKey("AM_TOTALROLE"), e.roles);
        // AM_TOTALROLE rises by 2, for both role texts, but the array holds just the one that
        // could be read.
        EXPECT_EQ(G_aRoleDataDbYobi.size(), e.roles > 0 ? 1u : 0u);
        EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P26"), e.p26);
        if (!relogin) {
            const std::string shown = shownText(duel.get());
            if (e.applied) {
                // rfind() from position 0 is a prefix test. Only the start and the money part are
                // compared, because the 15 and 16 piece replies carry further gains.
                EXPECT_EQ(shown.rfind("won 90 9", 0), 0u) << shown;
                EXPECT_NE(shown.find("money 50 p2 5"), std::string::npos) << shown;
            } else {
                EXPECT_EQ(shown, "report failed");
            }
            EXPECT_EQ(QbFunc::G_lnExpOneBattle, 0);
            // Played on to its end, the duel that was won in the fight still closes with kTagLost
            // if its report was not accepted.
            const DuelOutcome end = play(duel.get());
            EXPECT_EQ(end.tag, e.applied ? QbPkOne::kTagWon : QbPkOne::kTagLost);
        }
        duel->removeFromParent();
    }
}

TEST_F(QbPkOneReportTest, ResultTexts)
{
    startDuel();
    struct Case {
        const char* what;
        int mode;
        std::string reply;
        bool lose;
        std::string text;
    };
    // Rows appear only for gains that are not zero. In the first reply pieces 7 to 11 are 3, "well
    // done", 1, 2 and 4: diamonds, text, ore number, ore amount and equipment. The ore has no name
    // there, hence the two spaces in "ore  2". The third reply has zero diamonds and equipment and
    // an empty text, so those rows are left out.
    const Case cases[] = {
        { "NPC win: money, diamonds, ore of an unknown kind, text, equipment", 3,
            "0^ok^90^9^50^0^0^3^well done^1^2^4^x^^0", false,
            "won 90 9<br/>money 50<br/>diamonds 3<br/>ore  2<br/>well done<br/>equ 4" },
        { "city win with P2 only", 1, "0^ok^90^9^0^5^6", false, "won 90 9<br/>p2 5" },
        { "an ore number at the lowest int names no ore", 3, "0^ok^90^9^50^0^0^0^^-2147483648^2^0^x^^0",
            false, "won 90 9<br/>money 50<br/>ore  2" },
        { "lost: row 385 alone", 3, "0^ok^90^9^50^0^0^3^well done", true, "lost" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepareWin();
        m_server.on(c.mode == 3 ? kNpcPath : kCityPath, c.mode == 3 ? kNpcTag : kCityTag, c.reply);
        // This has to come after prepareWin(), which rebuilds both arrays, and before
        // playToReply() starts the duel.
        if (c.lose) {
            // The fighter falls at the first blow.
            G_aRoleData.back()->m_nHp = 1;
            G_aBossData.back()->m_aMember[0].m_nRoleLevel = 60;
        }
        platform::RefPtr<QbPkOne> duel = playToReply(c.mode);
        EXPECT_EQ(shownText(duel.get()), c.text);
        duel->removeFromParent();
    }
}

TEST_F(QbPkOneReportTest, OnlineReportResult)
{
    startDuel();
    // The angle brackets show that the name is escaped before it enters the popup text, where
    // "<br/>" is markup.
    QbFunc::setGString(StringSlot::OpponentName, "<Blues>");
    struct Case {
        std::string reply;
        std::string text;
        long money;
    };
    // The money is signed, so -50 takes ARMY_P1 from 0 to -50. A last figure of 0 is not shown,
    // while 3 is, followed by the extra text. Six pieces are refused and leave the money alone.
    const Case cases[] = {
        { "0^ok^90^9^50^5^6^0", "Reds beat &lt;Blues&gt;: 90 9 50 5 6", 50 },
        { "0^ok^90^9^-50^5^6^3^extra", "Reds beat &lt;Blues&gt;: 90 9 -50 5 6 3<br/>extra", -50 },
        { "0^ok^90^9^50^5", "report failed", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        prepareWin();
        shQbEvn.setIntegerForKey("ARMY_P1", 0);
        // The NPC report is answered first, with zero gains, so a change of ARMY_P1 can only come
        // from the online reply.
        m_server.on(kNpcPath, kNpcTag, "0^ok^0^0^0^0^0");
        m_server.on(kOnlinePath, kOnlineTag, c.reply);
        platform::RefPtr<QbPkOne> duel = playToReply(3);
        duel->getHttpBattleReport();
        // The NPC report's popup may still be the newest one at this point, so the wait is for the
        // expected text and not for just any popup.
        ASSERT_TRUE(qbtest::stepUntil([&] { return shownText(duel.get()) == c.text; }))
            << shownText(duel.get());
        EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P1"), c.money);
        // Field 7 of the online report is "0" in mode 3.
        EXPECT_EQ(FieldList(m_server.lastRequest(kOnlineTag), '^', FieldList::EmptyLast::Drop).text(6), "0");
        duel->removeFromParent();
    }
}

class QbPkOneReportFaultTest : public QbPkOneReportTest {
protected:
    void runFaults(int mode, const std::string& path, const std::string& shortReply)
    {
        startDuel();
        // Declared outside the callbacks, which capture it by reference: start fills it, shown and
        // finish use it, and it must live until runExchangeFaults() returns.
        platform::RefPtr<QbPkOne> duel;
        qbtest::ExchangeUnderTest report;
        report.path = path;
        report.shortReply = shortReply;
        report.prepare = [&] { prepareWin(); };
        // Unlike playToReply(), this does not wait for the answer, as the exchange under test is
        // still to meet its fault.
        report.start = [&] {
            std::srand(11);
            duel = newDuel(mode);
            play(
                duel.get(), [](QbPkOne& d) { pressSkill(d); }, 100000, true);
        };
        report.state = [] { return shQbEvn.genSaveStringEnv(); };
        // Empty until state 35, so that a popup from the fight itself is not taken for the
        // report's result.
        report.shown = [&] { return duel && QbPkOne::m_nBattleState == 35 ? shownText(duel.get()) : ""; };
        report.relogins = [&] { return m_home.relogin; };
        report.resyncs = [&] { return m_home.sync; };
        report.finish = [&] {
            // After a relogin the duel is not in state 35 and is removed without being played on.
            if (QbPkOne::m_nBattleState == 35) {
                // A duel whose report failed never counts as won.
                EXPECT_EQ(play(duel.get()).tag, QbPkOne::kTagLost);
            }
            duel->removeFromParent();
            duel.reset();
        };
        std::vector<qbtest::FaultRow> rows = qbtest::standardFaultRows("report failed", "report failed");
        for (qbtest::FaultRow& row : rows) {
            // These reports take 9133 and 9134 as failures and never show the server's text.
            if (row.fault == qbtest::Fault::Code9133 || row.fault == qbtest::Fault::Code9134)
                row = { row.fault, qbtest::Expect::Failure, "report failed" };
            // Only the text is replaced here; the expected outcome stays that of the standard row.
            if (row.fault == qbtest::Fault::UnknownCode)
                row.shownText = "report failed";
        }
        qbtest::runExchangeFaults(m_http, report, rows);
    }
};

TEST_F(QbPkOneReportFaultTest, NpcReport)
{
    // Code 0 with four pieces: a success by its code, but too short to be applied.
    runFaults(3, kNpcPath, "0^ok^1^2");
}

TEST_F(QbPkOneReportFaultTest, CityReport)
{
    // Six pieces, one fewer than the seven that ReplyByPieceCountAndCode sees accepted.
    runFaults(1, kCityPath, "0^ok^1^2^3^4");
}

// The duel played over frames: the opening and its popups, turns, pairings, the role change, recruiting, the
// quiz, quitting, refusals.
#include "DuelFixture.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace dueltest;

namespace {

// Seven pieces with code 0: 50 money in piece 4 and no other gains after it.
constexpr const char* kNpcReply = "0^ok^90^9^50^0^0";

} // namespace

class QbPkOneTest : public DuelFixture { };

TEST_F(QbPkOneTest, WonDuelWalksOpeningTurnsPairingsAndReport)
{
    std::srand(3);
    setCell(1, 43, "Hello");
    addFighter(11, 1);
    // The team has two entries, a default Member and Fox, so the duel has to move past index 0
    // before it can be won.
    addTeam({ Member {}, member(4, 1, "Fox") });
    startDuel();
    m_server.on(kNpcPath, kNpcTag, kNpcReply);
    platform::RefPtr<QbPkOne> duel(newDuel(3));
    const DuelOutcome outcome = play(duel.get());
    EXPECT_EQ(outcome.tag, QbPkOne::kTagWon) << testing::PrintToString(outcome.states);
    // The second 14 and 12 come after 23 and 24, before the report's 35.
    EXPECT_TRUE(
        passes(outcome, { 7, 1, 2, 8, 9, 10, 11, 12, 13, 14, 27, 28, 31, 32, 23, 24, 14, 12, 35, 36 }))
        << testing::PrintToString(outcome.states);
    // One report is sent for the whole duel, not one per enemy entry.
    EXPECT_EQ(m_server.seen(), (std::vector<std::string> { kNpcTag }));
    EXPECT_EQ(duel->enemyIndex(), 1);
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P1"), 50);
    EXPECT_EQ(QbFunc::G_lnExpOneBattle, 0);
    EXPECT_EQ(QbFunc::nSceneNumNow, 0);
}

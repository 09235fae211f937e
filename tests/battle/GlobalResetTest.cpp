// The tests' one reset seen from the battle layer: the online modes and the layers below them.
#include "battle/QbPk2All.h"
#include "battle/QbPkAll.h"
#include "battle/QbPkOne.h"
#include "core/GlobalState.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "model/GlobalArrays.h"
#include "model/QbBossData.h"
#include "model/QbFuncFormulas.h"

#include <gtest/gtest.h>

// Fixtures used to zero the online modes by hand; a mode left over made the next battle online.
TEST(GlobalReset, PutsTheBattlesTheRecordsAndTheCoreBackToTheirStart)
{
    QbPkAll::m_nOnline = 3;
    QbPkOne::m_nOnline = 3;
    QbPk2All::m_nOnline = 5;
    G_aBossData.push_back(makeRecord<QbBossData>());
    QbFunc::G_lnTotalExp = 90;
    QbFunc::nSceneNumNow = 60;
    QbFunc::setGInt(IntSlot::BattleKind, 4);

    resetGlobalState();
    EXPECT_EQ(QbPkAll::m_nOnline, 0);
    EXPECT_EQ(QbPkOne::m_nOnline, 0);
    EXPECT_EQ(QbPk2All::m_nOnline, 0);
    EXPECT_TRUE(G_aBossData.empty());
    EXPECT_EQ(QbFunc::G_lnTotalExp, 0);
    EXPECT_EQ(QbFunc::nSceneNumNow, 0);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleKind), 0);
}

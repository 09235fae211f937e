// One reset of the core's globals, for test fixtures.
#include "core/GlobalState.h"

#include "core/HomeEntry.h"
#include "core/QbBattleState.h"
#include "core/QbCreateArmy.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"

void resetGlobalState()
{
    QbFunc::initGInt();
    QbFunc::initGString();
    shQbEvn.initData();
    QbFunc::resetStartup();
    QbFunc::m_strDomain.clear();
    QbFunc::G_nFmMode = 0;
    QbFunc::nSceneNumNow = 0;
    QbFunc::G_S_lnMaxExp = 0;
    QbCreateArmy::m_LoginRegFlag = 1;
    HomeEntry::s_lastSyncSecond = 0;
    QbBattleState::reset();
    QbFunc::bMusic = true;
    QbFunc::bEff = true;
    QbFunc::setHomeNotice(nullptr);
}

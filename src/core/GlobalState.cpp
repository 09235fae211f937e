// One reset of every layer's globals, for test fixtures.
#include "core/GlobalState.h"

#include "core/HomeEntry.h"
#include "core/QbBattleState.h"
#include "core/QbCreateArmy.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"

#include <vector>

namespace {

// Built on first use, since registrations run during other files' static initialisation.
std::vector<GlobalReset>& registeredResets()
{
    static std::vector<GlobalReset> resets;
    return resets;
}

} // namespace

bool registerGlobalReset(GlobalReset reset)
{
    // resetGlobalState calls every entry without a check, so a null must not get into the list.
    // The same function registered twice is kept twice and runs twice.
    if (reset == nullptr)
        return false;
    registeredResets().push_back(reset);
    return true;
}

void resetGlobalState()
{
    QbFunc::initGInt();
    QbFunc::initGString();
    shQbEvn.initData();
    QbFunc::resetStartup();
    QbFunc::ReleaseCsv();
    for (std::string& name : QbFunc::m_CsvFileName)
        name.clear();
    QbFunc::getNewImageQb(nullptr);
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
    // Runs after core's own globals are back, so a registered reset already finds core's start
    // values. A reset must not register another one: growing the vector here would invalidate the
    // loop's iterators.
    for (GlobalReset reset : registeredResets())
        reset();
}

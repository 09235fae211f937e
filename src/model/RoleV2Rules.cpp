// The figure's rule members: the role rules on its own values, with the write-through to its source record.
#include "core/QbFunc.h"
#include "core/Saturate.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "model/RoleRules.h"
#include "model/RoleV2.h"
#include "model/RoleV2Values.h"

// Experience and levels.

int RoleV2::GetLevelExp(int level) const
{
    return RoleRules::levelExp(*this, level);
}

const RoleLevelGains& RoleV2::levelGains()
{
    // The rules table is read again only when the figure's type has changed, so repeated level
    // checks reuse the kept gains. Refilling the figure as another type needs no explicit reset.
    if (m_nGainsRow != m_nOldID) {
        m_nGainsRow = m_nOldID;
        m_levelGains = RoleRules::levelGainsOfRow(m_nOldID);
    }
    return m_levelGains;
}

int RoleV2::chkLevelUp()
{
    // m_pRDataPlus is dereferenced here and in the other gain members, so it must be set before
    // they are called.
    return RoleRules::checkLevelUp(*this, levelGains(), *m_pRDataPlus);
}

bool RoleV2::levelUp(bool randomTechnique, int vipFlag)
{
    return RoleRules::levelUp(*this, levelGains(), *m_pRDataPlus, randomTechnique, vipFlag);
}

bool RoleV2::isFullLevel() const
{
    return RoleRules::isFullLevel(*this);
}

int RoleV2::GetAllowLevel(int level) const
{
    return RoleRules::allowedLevel(*this, level);
}

// In battle the figure gains what the rules return, and that amount goes into the battle total
// while the source record is left alone here. Outside battle n goes to the figure and its record,
// and is returned unchanged even if the figure's sum was held at the integer limit.
int RoleV2::plusExp(int n, bool inBattle)
{
    if (inBattle) {
        n = RoleRules::addBattleExp(*this, *m_pRDataPlus, n);
        QbFunc::G_lnExpOneBattle += n;
        return n;
    }
    m_nExp = addSaturated(m_nExp, n);
    if (m_nIndex >= 0 && m_pRoleData) {
        // The same experience for the source record: through the list while the record is
        // still at its place there, else straight into the kept record (the lists were rebuilt).
        QbFunc::RoleList& list = QbFunc::getRoleListByCode(m_nListCode);
        const auto index = static_cast<std::size_t>(m_nIndex);
        // The pointer is compared, not just the index: after a rebuild another role may stand at
        // this place and would receive the experience.
        if (index < list.size() && list[index].get() == m_pRoleData.get()) {
            QbFunc::addExpByTool(m_nIndex, m_nListCode, n, true);
        } else {
            // This path does not go through addExpByTool, so the record is saved and both
            // experience totals are raised here.
            m_pRoleData->plusExp(n);
            m_pRoleData->saveRoleData();
            QbFunc::G_S_lnTotalExpPlus += n;
            QbFunc::G_lnTotalExp += n;
        }
    }
    return n;
}

// Derived values.

int RoleV2::CalPower(int value, int slot) const
{
    return RoleRules::calPower(*this, value, slot);
}

void RoleV2::setAb(bool refill)
{
    RoleRules::setAb(*this, refill);
}

int RoleV2::getBattlePower(int type) const
{
    return RoleRules::battlePower(*this, type);
}

void RoleV2::setBattleAdjust(int type, int percent)
{
    RoleRules::setBattleAdjust(*this, type, percent);
}

void RoleV2::initBattleAdjust()
{
    RoleRules::initBattleAdjust(*this);
}

int RoleV2::getSkinPlus() const
{
    return RoleRules::skinPlus(*this);
}

// Equipment.

void RoleV2::caluEquPlus()
{
    RoleRules::sumOwnedEquipment(*this);
}

void RoleV2::caluEquPlusEnemy()
{
    RoleRules::sumEnemyEquipment(*this);
}

int RoleV2::getValueOnlyEqu(int type) const
{
    return RoleRules::equipmentOnly(*this, type);
}

int RoleV2::getValueWithEqu(int type) const
{
    return RoleRules::valueWithEquipment(*this, type);
}

std::string RoleV2::getEquPlusString()
{
    // Summed again first, so the text reflects the equipment worn now; this is why the method is
    // not const.
    RoleRules::sumOwnedEquipment(*this);
    return RoleRules::equipmentText(*this);
}

void RoleV2::addEquExp(int n)
{
    RoleRules::addEquipmentExp(*this, n);
}

// Training.

int RoleV2::plusSingleExp(int index, int n)
{
    return RoleRules::plusSingleExp(*this, *m_pRDataPlus, index, n);
}

int RoleV2::getSingleTimesNeed(int index) const
{
    return RoleRules::singleTimesNeed(*this, index);
}

bool RoleV2::isCanSingleUp(int index) const
{
    return RoleRules::canSingleUp(*this, index);
}

void RoleV2::checkSingleExp()
{
    RoleRules::checkSingleExp(*this, *m_pRDataPlus);
}

int RoleV2::plusSingleAbility(int type, int n, bool store)
{
    const int diff = RoleRules::plusSingleAbility(*this, *m_pRDataPlus, type, n);
    const model_detail::RoleValue* ability = RoleRules::singleAbility(type);
    // A type without an ability gives null and writes nothing. Otherwise the figure's resulting
    // value is written, not the difference, so figure and record agree even if the rules raised it
    // by less than n.
    if (ability != nullptr && store && m_nIndex >= 0 && m_pRoleData) {
        m_pRoleData->setValueByName(ability->name, this->*ability->member);
        m_pRoleData->saveRoleData();
        QbFunc::saveCaningValue();
    }
    return diff;
}

// The amount is ignored: a call with 50 counts the same as a call with 1.
void RoleV2::plusSingleExpTotal(int)
{
    RoleRules::countSingleExpEvent(*this);
}

// Skills and counters.

int RoleV2::plusSkillCount(int index, int n)
{
    return RoleRules::plusSkillCount(*this, *m_pRDataPlus, index, n);
}

int RoleV2::getSkillCount(int index) const
{
    return RoleRules::skillCount(*this, index);
}

int RoleV2::getSkillLv(int index) const
{
    return RoleRules::skillLevel(*this, index);
}

int RoleV2::getDamagePlusBySkillLv(int index) const
{
    return RoleRules::skillDamagePlus(*this, index);
}

int RoleV2::plusMingSheng(int n)
{
    return RoleRules::plusFame(*this, *m_pRDataPlus, n);
}

int RoleV2::plusWin(int n)
{
    return RoleRules::plusWins(*this, *m_pRDataPlus, n);
}

int RoleV2::plusFail(int n)
{
    return RoleRules::plusDefeats(*this, *m_pRDataPlus, n);
}

int RoleV2::healthHp()
{
    return RoleRules::healHp(*this);
}

void RoleV2::recoverHp(int n, bool store)
{
    RoleRules::recoverHp(*this, n);
    // The figure's HP after the rule is copied, not n. This changes the record without calling
    // saveRoleData(), unlike plusSingleAbility().
    if (store && m_nIndex >= 0 && m_pRoleData)
        m_pRoleData->m_nHp = m_nHp;
}

void RoleV2::recoverMp(int n, bool store)
{
    RoleRules::recoverMp(*this, n);
    // As with HP, the record takes the resulting value and is not saved here.
    if (store && m_nIndex >= 0 && m_pRoleData)
        m_pRoleData->m_nMp = m_nMp;
}

// Kind, pin, VIP flag and texts.

void RoleV2::setPin(int pin, bool store)
{
    RoleRules::setPin(*this, pin);
    // The kind is written back rather than the pin, and after the rule has run, so the record gets
    // the kind as the rule left it.
    if (store)
        writeBack("m_nKind", m_nKind);
}

void RoleV2::setVipFlag(int flag, bool store)
{
    m_nVipFlag = flag;
    if (store)
        writeBack("vip_flag", flag);
}

std::string RoleV2::getKindName() const
{
    // Kind names lie in consecutive rows, so kind 3 reads row 1169. The saturated sum keeps an
    // extreme kind from overflowing.
    return QbFunc::getDataEnv(addSaturated(1166, m_nKind));
}

std::string RoleV2::getLvKindName(bool plain) const
{
    // Flag 1 selects row 1273 and flag 2 row 1274; a plain name, or another flag value, keeps
    // 1196. The level and the kind's name are passed to the chosen text in that order.
    int row = 1196;
    if (!plain && m_nVipFlag == 1)
        row = 1273;
    else if (!plain && m_nVipFlag == 2)
        row = 1274;
    return QbFunc::formatChecked(QbFunc::getDataEnv(row), { m_nLevel, QbFunc::get5XingName(m_nKind, false) });
}

std::string RoleV2::getKezhiString() const
{
    return QbFunc::get5XingUpName(m_nKind);
}

std::string RoleV2::getDiKangString() const
{
    return QbFunc::get5XingDownName(m_nKind);
}

// The role figure's life, its three fillings, the write-back to its record, its pictures and scales.
#include "model/RoleV2.h"

#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/RoleTable.h"
#include "platform/Animate.h"
#include "platform/CallFunc.h"
#include "platform/RepeatForever.h"
#include "platform/Sequence.h"
#include "platform/SpriteFrameCache.h"

#include <algorithm>
#include <cstddef>

namespace {

struct NamedValue {
    const char* name;
    int RoleV2::*member;
};

// The role values a figure takes from a record, in the order they are read.
constexpr NamedValue kFilledValues[] = {
    { "m_nFightFlag", &RoleV2::m_nFightFlag },
    { "m_nFightNo", &RoleV2::m_nFightNo },
    { "m_nSkillKind", &RoleV2::m_nSkillKind },
    { "m_nLevel", &RoleV2::m_nLevel },
    { "m_nKind", &RoleV2::m_nKind },
    { "m_nAttack", &RoleV2::m_nAttack },
    { "m_nDefence", &RoleV2::m_nDefence },
    { "m_nCeAttack", &RoleV2::m_nCeAttack },
    { "m_nCeDefence", &RoleV2::m_nCeDefence },
    { "m_nFarAttack", &RoleV2::m_nFarAttack },
    { "m_nFarDefence", &RoleV2::m_nFarDefence },
    { "m_nKnowledge", &RoleV2::m_nKnowledge },
    { "m_nSpeed", &RoleV2::m_nSpeed },
    { "m_nLucky", &RoleV2::m_nLucky },
    { "m_nWeaponID", &RoleV2::m_nWeaponID },
    { "m_nArmorID", &RoleV2::m_nArmorID },
    { "m_nShieldID", &RoleV2::m_nShieldID },
    { "m_nHelmetID", &RoleV2::m_nHelmetID },
    { "m_nAcceID", &RoleV2::m_nAcceID },
    { "m_nShoeID", &RoleV2::m_nShoeID },
    { "m_nLegID", &RoleV2::m_nLegID },
    { "m_nAcce2ID", &RoleV2::m_nAcce2ID },
    { "m_nAcce3ID", &RoleV2::m_nAcce3ID },
    { "m_nAcce4ID", &RoleV2::m_nAcce4ID },
    { "m_nAcce5ID", &RoleV2::m_nAcce5ID },
    { "m_nAcce6ID", &RoleV2::m_nAcce6ID },
    { "m_nYubei1", &RoleV2::m_nYubei1 },
    { "m_nYubei2", &RoleV2::m_nYubei2 },
    { "m_nYubei3", &RoleV2::m_nYubei3 },
    { "m_nYubei4", &RoleV2::m_nYubei4 },
    { "m_nTianFu1", &RoleV2::m_nTianFu1 },
    { "m_nTianFu2", &RoleV2::m_nTianFu2 },
    { "m_nTianFu3", &RoleV2::m_nTianFu3 },
    { "m_nTianFu4", &RoleV2::m_nTianFu4 },
    { "m_nTianFu5", &RoleV2::m_nTianFu5 },
    { "m_nTianFu6", &RoleV2::m_nTianFu6 },
    { "m_nTianFu7", &RoleV2::m_nTianFu7 },
    { "m_nTianFu8", &RoleV2::m_nTianFu8 },
    { "m_nTianFu9", &RoleV2::m_nTianFu9 },
    { "m_nYuanSu1", &RoleV2::m_nYuanSu1 },
    { "m_nYuanSu2", &RoleV2::m_nYuanSu2 },
    { "m_nYuanSu3", &RoleV2::m_nYuanSu3 },
    { "m_nYuanSu4", &RoleV2::m_nYuanSu4 },
    { "m_nYuanSu5", &RoleV2::m_nYuanSu5 },
    { "m_nYuanSu6", &RoleV2::m_nYuanSu6 },
    { "m_nYuanSu7", &RoleV2::m_nYuanSu7 },
    { "m_nAttackType", &RoleV2::m_nAttackType },
    { "m_nExp", &RoleV2::m_nExp },
    { "m_nMingSheng", &RoleV2::m_nMingSheng },
    { "m_nOldID", &RoleV2::m_nOldID },
    { "m_nPartyID", &RoleV2::m_nPartyID },
    { "m_nSurrend1", &RoleV2::m_nSurrend1 },
    { "m_nSurrend2", &RoleV2::m_nSurrend2 },
    { "m_nSurrend3", &RoleV2::m_nSurrend3 },
    { "m_nSurrend4", &RoleV2::m_nSurrend4 },
    { "m_nSound1", &RoleV2::m_nSound1 },
    { "m_nSound2", &RoleV2::m_nSound2 },
    { "waza1", &RoleV2::waza1 },
    { "waza2", &RoleV2::waza2 },
    { "waza3", &RoleV2::waza3 },
    { "waza4", &RoleV2::waza4 },
    { "waza5", &RoleV2::waza5 },
    { "waza6", &RoleV2::waza6 },
    { "waza7", &RoleV2::waza7 },
    { "waza8", &RoleV2::waza8 },
    { "waza9", &RoleV2::waza9 },
    { "waza10", &RoleV2::waza10 },
    { "waza11", &RoleV2::waza11 },
    { "waza12", &RoleV2::waza12 },
    { "m_nSingleExp1", &RoleV2::m_nSingleExp1 },
    { "m_nSingleExp2", &RoleV2::m_nSingleExp2 },
    { "m_nSingleExp3", &RoleV2::m_nSingleExp3 },
    { "m_nSingleExp4", &RoleV2::m_nSingleExp4 },
    { "m_nSingleExp5", &RoleV2::m_nSingleExp5 },
    { "m_nSingleExp6", &RoleV2::m_nSingleExp6 },
    { "m_nWin", &RoleV2::m_nWin },
    { "m_nFail", &RoleV2::m_nFail },
    { "m_nSkillCount1", &RoleV2::m_nSkillCount1 },
    { "m_nSkillCount2", &RoleV2::m_nSkillCount2 },
    { "m_nSkillCount3", &RoleV2::m_nSkillCount3 },
    { "m_nSkillCount4", &RoleV2::m_nSkillCount4 },
    { "m_nSkillCount5", &RoleV2::m_nSkillCount5 },
    { "m_nSkillCount6", &RoleV2::m_nSkillCount6 },
    { "m_nSkillCount7", &RoleV2::m_nSkillCount7 },
    { "m_nSkillCount8", &RoleV2::m_nSkillCount8 },
    { "m_nSkillCount9", &RoleV2::m_nSkillCount9 },
    { "m_nSkillCount10", &RoleV2::m_nSkillCount10 },
    { "m_nSkillCount11", &RoleV2::m_nSkillCount11 },
    { "m_nSkillCount12", &RoleV2::m_nSkillCount12 },
    { "m_nSkillCount13", &RoleV2::m_nSkillCount13 },
    { "m_nSkillCount14", &RoleV2::m_nSkillCount14 },
    { "m_nSkillCount15", &RoleV2::m_nSkillCount15 },
    { "m_nSkillCount16", &RoleV2::m_nSkillCount16 },
    { "m_nSkillCount17", &RoleV2::m_nSkillCount17 },
    { "m_nSkillCount18", &RoleV2::m_nSkillCount18 },
    { "m_nSkillCount19", &RoleV2::m_nSkillCount19 },
    { "m_nSkillCount20", &RoleV2::m_nSkillCount20 },
};

// The progress savePlayerData writes back, before and after clearing the training event count.
constexpr NamedValue kSavedProgress[] = {
    { "m_nLevel", &RoleV2::m_nLevel },
    { "m_nAttack", &RoleV2::m_nAttack },
    { "m_nDefence", &RoleV2::m_nDefence },
    { "m_nCeAttack", &RoleV2::m_nCeAttack },
    { "m_nCeDefence", &RoleV2::m_nCeDefence },
    { "m_nFarAttack", &RoleV2::m_nFarAttack },
    { "m_nFarDefence", &RoleV2::m_nFarDefence },
    { "m_nKnowledge", &RoleV2::m_nKnowledge },
    { "m_nSpeed", &RoleV2::m_nSpeed },
    { "m_nLucky", &RoleV2::m_nLucky },
    { "m_nExp", &RoleV2::m_nExp },
    { "m_nMingSheng", &RoleV2::m_nMingSheng },
    { "waza1", &RoleV2::waza1 },
    { "waza2", &RoleV2::waza2 },
    { "waza3", &RoleV2::waza3 },
    { "waza4", &RoleV2::waza4 },
    { "waza5", &RoleV2::waza5 },
    { "waza6", &RoleV2::waza6 },
    { "waza7", &RoleV2::waza7 },
    { "waza8", &RoleV2::waza8 },
    { "waza9", &RoleV2::waza9 },
    { "waza10", &RoleV2::waza10 },
    { "waza11", &RoleV2::waza11 },
    { "waza12", &RoleV2::waza12 },
    { "m_nSingleExp1", &RoleV2::m_nSingleExp1 },
    { "m_nSingleExp2", &RoleV2::m_nSingleExp2 },
    { "m_nSingleExp3", &RoleV2::m_nSingleExp3 },
    { "m_nSingleExp4", &RoleV2::m_nSingleExp4 },
    { "m_nSingleExp5", &RoleV2::m_nSingleExp5 },
    { "m_nSingleExp6", &RoleV2::m_nSingleExp6 },
};
constexpr NamedValue kSavedRecordOfFights[] = {
    { "m_nWin", &RoleV2::m_nWin },
    { "m_nFail", &RoleV2::m_nFail },
    { "m_nSkillCount1", &RoleV2::m_nSkillCount1 },
    { "m_nSkillCount2", &RoleV2::m_nSkillCount2 },
    { "m_nSkillCount3", &RoleV2::m_nSkillCount3 },
    { "m_nSkillCount4", &RoleV2::m_nSkillCount4 },
    { "m_nSkillCount5", &RoleV2::m_nSkillCount5 },
    { "m_nSkillCount6", &RoleV2::m_nSkillCount6 },
    { "m_nSkillCount7", &RoleV2::m_nSkillCount7 },
    { "m_nSkillCount8", &RoleV2::m_nSkillCount8 },
    { "m_nSkillCount9", &RoleV2::m_nSkillCount9 },
    { "m_nSkillCount10", &RoleV2::m_nSkillCount10 },
    { "m_nSkillCount11", &RoleV2::m_nSkillCount11 },
    { "m_nSkillCount12", &RoleV2::m_nSkillCount12 },
    { "m_nSkillCount13", &RoleV2::m_nSkillCount13 },
    { "m_nSkillCount14", &RoleV2::m_nSkillCount14 },
    { "m_nSkillCount15", &RoleV2::m_nSkillCount15 },
    { "m_nSkillCount16", &RoleV2::m_nSkillCount16 },
    { "m_nSkillCount17", &RoleV2::m_nSkillCount17 },
    { "m_nSkillCount18", &RoleV2::m_nSkillCount18 },
    { "m_nSkillCount19", &RoleV2::m_nSkillCount19 },
    { "m_nSkillCount20", &RoleV2::m_nSkillCount20 },
};

// Role table columns an enemy is filled from (setDataEnemy).
struct TableValue {
    int column;
    int RoleV2::*member;
};
constexpr TableValue kEnemyColumns[] = {
    { 3, &RoleV2::m_nSkillKind },
    { 4, &RoleV2::m_nLevel },
    { 5, &RoleV2::m_nKind },
    { 6, &RoleV2::m_nAttack },
    { 7, &RoleV2::m_nDefence },
    { 8, &RoleV2::m_nCeAttack },
    { 9, &RoleV2::m_nCeDefence },
    { 10, &RoleV2::m_nFarAttack },
    { 11, &RoleV2::m_nFarDefence },
    { 12, &RoleV2::m_nKnowledge },
    { 13, &RoleV2::m_nSpeed },
    { 14, &RoleV2::m_nLucky },
    { 15, &RoleV2::m_nWeaponID },
    { 16, &RoleV2::m_nArmorID },
    { 17, &RoleV2::m_nShieldID },
    { 18, &RoleV2::m_nHelmetID },
    { 19, &RoleV2::m_nAcceID },
    { 20, &RoleV2::m_nAttackType },
    { 21, &RoleV2::m_nExp },
    { 22, &RoleV2::m_nMingSheng },
    { 23, &RoleV2::m_nOldID },
    { 24, &RoleV2::m_nPartyID },
    { 25, &RoleV2::m_nSurrend1 },
    { 26, &RoleV2::m_nSurrend2 },
    { 27, &RoleV2::m_nSurrend3 },
    { 28, &RoleV2::m_nSurrend4 },
    { 29, &RoleV2::m_nSound1 },
    { 30, &RoleV2::m_nSound2 },
    { 31, &RoleV2::waza1 },
    { 32, &RoleV2::waza2 },
    { 33, &RoleV2::waza3 },
    { 34, &RoleV2::waza4 },
    { 35, &RoleV2::waza5 },
    { 36, &RoleV2::waza6 },
    { 37, &RoleV2::waza7 },
    { 38, &RoleV2::waza8 },
    { 39, &RoleV2::waza9 },
    { 40, &RoleV2::waza10 },
    { 41, &RoleV2::waza11 },
    { 42, &RoleV2::waza12 },
};
constexpr int RoleV2::*kUnfilledEnemySlots[] = { &RoleV2::m_nShoeID, &RoleV2::m_nLegID, &RoleV2::m_nAcce2ID,
    &RoleV2::m_nAcce3ID, &RoleV2::m_nAcce4ID, &RoleV2::m_nAcce5ID, &RoleV2::m_nAcce6ID };
constexpr int RoleV2::*kTalentsAndElements[] = { &RoleV2::m_nTianFu1, &RoleV2::m_nTianFu2,
    &RoleV2::m_nTianFu3, &RoleV2::m_nTianFu4, &RoleV2::m_nTianFu5, &RoleV2::m_nTianFu6, &RoleV2::m_nTianFu7,
    &RoleV2::m_nTianFu8, &RoleV2::m_nTianFu9, &RoleV2::m_nYuanSu1, &RoleV2::m_nYuanSu2, &RoleV2::m_nYuanSu3,
    &RoleV2::m_nYuanSu4, &RoleV2::m_nYuanSu5, &RoleV2::m_nYuanSu6, &RoleV2::m_nYuanSu7 };
constexpr int kEnemyTalent = 6;

constexpr int kOpponentNameSlot = 11;
constexpr int kFallbackRoleRow = 3;

// The frames, delay and picture of each animation, in the order of RoleV2's Anim.
struct AnimSpec {
    int frames[4];
    int frameCount;
    float delay;
};
constexpr AnimSpec kAnimSpecs[] = {
    { { 1, 2 }, 2, 0.41666666f }, // idle, repeats
    { { 11, 12, 13, 14 }, 4, 0.125f }, // half attack
    { { 15, 16, 17, 18 }, 4, 0.125f }, // attack
    { { 5, 5, 5, 6 }, 4, 0.25f }, // defence
    { { 3, 4 }, 2, 0.25f }, // knee, repeats
    { { 7, 8 }, 2, 0.25f }, // hit
    { { 9, 10 }, 2, 0.25f }, // resist
};

int pictureStage(int level)
{
    if (level < 30)
        return 1;
    return level < 50 ? 2 : 3;
}

float displayScale(int oldId, int picture)
{
    switch (oldId) {
    case 2:
    case 22:
        return 0.67f;
    case 51:
    case 52:
    case 56:
    case 65:
        return 0.85f;
    case 54:
        return 0.8f;
    case 55:
    case 267:
    case 293:
        return 0.88f;
    case 62:
    case 63:
    case 66:
    case 67:
    case 68:
    case 69:
    case 72:
    case 73:
    case 74:
    case 75:
    case 76:
    case 77:
    case 88:
    case 89:
    case 91:
    case 92:
    case 99:
    case 121:
        return 0.84f;
    case 78:
    case 79:
        return picture < 500 ? 0.84f : 0.75f;
    case 108:
        return picture < 500 ? 0.75f : 0.84f;
    case 269:
        return picture < 500 ? 0.75f : 0.8f;
    default:
        return 0.75f;
    }
}

} // namespace

RoleV2::RoleV2()
{
    // The initialisation runs once, here; PlayerV2 overrides init() to do nothing.
    RoleV2::init();
}

RoleV2::~RoleV2()
{
    stopAllActions();
    unscheduleUpdate();
    m_aCombiActions.clear();
    m_pCurCombiAction.reset();
}

bool RoleV2::init()
{
    if (!Sprite::init())
        return false;
    setTag(0);
    if (!m_pRDataPlus)
        m_pRDataPlus = makeRecord<QbRDataPlus>();
    return true;
}

void RoleV2::initData()
{
    m_nBmp = 0;
    m_nID = 0;
    m_nIndex = -1;
    m_pRoleData.reset();
    for (const NamedValue& value : kFilledValues)
        this->*value.member = 0;
    m_nMaxHp = 0;
    m_nMaxMp = 0;
    m_nHp = 0;
    m_nMp = 0;
    m_anEquPlus.fill(0);
    m_nLvUpWazaIndex = -1;
    m_nLvUpWazaCount = 0;
    m_fScaleNormal = 1.0f;
    m_fScaleBattle = 1.0f;
    m_fScalePlus = 1.0f;
    m_fScaleAG = 1.0f;
    m_lnAttackStartMs = kNoTime;
    m_lnDefenceStartMs = kNoTime;
    m_nSpcGroup = 0;
    m_nSpcAttackPlus = 0;
    m_nSpcDefencePlus = 0;
}

void RoleV2::setDataEnemy(int row, int level, bool buildSprite)
{
    m_pRoleData.reset();
    m_nIndex = -1;
    m_nEnemyFlag = 1;
    m_nID = row;
    if (m_nBmp == 0)
        m_nBmp = model_detail::roleTableInt(row, 1);
    setName(model_detail::roleTableName(row).c_str());
    for (const TableValue& value : kEnemyColumns)
        this->*value.member = model_detail::roleTableInt(row, value.column);
    for (int RoleV2::*slot : kUnfilledEnemySlots)
        this->*slot = 0;
    for (int RoleV2::*value : kTalentsAndElements)
        this->*value = kEnemyTalent;
    if (m_nVipFlag < 1)
        m_nVipFlag = level > 149 ? 2 : level > 99 ? 1 : 0;
    // levelUp refuses at the maximum level, which also ends a huge request early.
    while (m_nLevel < level && levelUp(true, m_nVipFlag)) { }
    setAb(true);
    if (buildSprite)
        setSprite();
}

void RoleV2::setDataPlayerFromMem(int index, int listCode, bool buildSprite)
{
    QbFunc::RoleList& list = QbFunc::getRoleListByCode(listCode);
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()
        || !list[static_cast<std::size_t>(index)]) {
        m_nIndex = -1;
        m_pRoleData.reset();
        return;
    }
    m_nIndex = index;
    m_nListCode = listCode;
    setDataPlayerFromRoleData(list[static_cast<std::size_t>(index)].get(), buildSprite);
}

void RoleV2::setDataPlayerFromRoleData(QbRoleData* record, bool buildSprite)
{
    if (record == nullptr)
        return;
    m_pRoleData.reset(record);
    m_nEnemyFlag = 0;
    m_nID = record->getValueByName("m_nID");
    m_pRDataPlus->setIDInDB(m_nID);
    m_nBmp = record->getValueByName("m_nBmp");
    setName(record->getName().c_str());
    fillOwnValues(*record, true);
    m_nLevel = std::min(m_nLevel, QbFunc::Fu_getMaxLv(m_nVipFlag));
    setAb(true);
    if (buildSprite)
        setSprite();
}

void RoleV2::setDataEnemyFromRoleData(QbRoleData* record, bool buildSprite)
{
    if (record == nullptr)
        return;
    // An enemy keeps nothing of the other army's record and never writes back.
    m_pRoleData.reset();
    m_nIndex = -1;
    m_nEnemyFlag = 1;
    m_nID = record->getValueByName("m_nID");
    m_pRDataPlus->setIDInDB(m_nID);
    m_nOldID = QbFunc::getCanUseOldID(record->getValueByName("m_nOldID"), kFallbackRoleRow);
    int picture = 0;
    std::string name = QbFunc::getRoleNameFormCSV(m_nOldID, &picture, &m_nSkillKind, &m_nKind);
    m_nBmp = record->getValueByName("m_nBmp");
    if (m_nID == 1)
        name = QbFunc::getGString(kOpponentNameSlot);
    setName(name.c_str());
    fillOwnValues(*record, false);
    m_nLevel = std::min(m_nLevel, QbFunc::Fu_getMaxLv(m_nVipFlag));
    setAb(true);
    if (buildSprite)
        setSprite();
}

void RoleV2::fillOwnValues(const QbRoleData& record, bool withTypeValues)
{
    for (const NamedValue& value : kFilledValues) {
        bool typeValue = value.member == &RoleV2::m_nSkillKind || value.member == &RoleV2::m_nKind
            || value.member == &RoleV2::m_nOldID;
        if (typeValue && !withTypeValues)
            continue;
        this->*value.member = record.getValueByName(value.name);
    }
    m_sRegDate = record.getRegDate();
    m_sSkillList = record.getSkillList();
    m_nVipFlag = record.getValueByName("vip_flag");
}

void RoleV2::writeBack(const char* name, int value)
{
    if (m_nIndex >= 0 && m_pRoleData)
        m_pRoleData->setValueByName(name, value);
}

void RoleV2::savePlayerData(bool store)
{
    if (m_nIndex < 0 || !m_pRoleData)
        return;
    QbRoleData& record = *m_pRoleData;
    for (const NamedValue& value : kSavedProgress)
        record.setValueByName(value.name, this->*value.member);
    m_nSingleExpTotal = 0;
    for (const NamedValue& value : kSavedRecordOfFights)
        record.setValueByName(value.name, this->*value.member);
    record.m_nHp = std::max(m_nHp, 0);
    record.m_nMaxHp = m_nMaxHp;
    record.m_nMp = std::max(m_nMp, 0);
    record.m_nMaxMp = m_nMaxMp;
    if (store)
        record.saveRoleData();
}

void RoleV2::savePlayerHpMp(bool withMax)
{
    if (m_nIndex < 0 || !m_pRoleData)
        return;
    m_pRoleData->m_nHp = std::max(m_nHp, 0);
    m_pRoleData->m_nMp = std::max(m_nMp, 0);
    if (withMax) {
        m_pRoleData->m_nMaxHp = m_nMaxHp;
        m_pRoleData->m_nMaxMp = m_nMaxMp;
    }
}

void RoleV2::savePlayerHpMpTemp(bool withMax)
{
    if (m_nIndex < 0 || static_cast<std::size_t>(m_nIndex) >= G_aRoleDataTemp.size())
        return;
    QbRoleData* record = G_aRoleDataTemp[static_cast<std::size_t>(m_nIndex)].get();
    if (record == nullptr)
        return;
    record->m_nHp = std::max(m_nHp, 0);
    record->m_nMp = std::max(m_nMp, 0);
    if (withMax) {
        record->m_nMaxHp = m_nMaxHp;
        record->m_nMaxMp = m_nMaxMp;
    }
}

void RoleV2::setSprite()
{
    const int stage = pictureStage(m_nLevel);
    auto& cache = platform::SpriteFrameCache::getInstance();
    auto frameName = [&](int frame) { return QbFunc::QbFormat("%02d%02d_%02d.png", m_nBmp, stage, frame); };

    m_nWidth = 0;
    m_nHeight = 0;
    if (platform::SpriteFrame* first = cache.getSpriteFrameByName(frameName(1))) {
        m_nWidth = static_cast<int>(first->getOriginalSize().width);
        m_nHeight = static_cast<int>(first->getOriginalSize().height);
    }

    for (int i = 0; i < kAnimCount; ++i) {
        const AnimSpec& spec = kAnimSpecs[i];
        std::vector<platform::SpriteFrame*> frames;
        for (int f = 0; f < spec.frameCount; ++f)
            frames.push_back(cache.getSpriteFrameByName(frameName(spec.frames[f])));
        platform::Animation* animation = platform::Animation::createWithSpriteFrames(frames, spec.delay);
        m_apAnimation[static_cast<std::size_t>(i)].reset(animation);

        platform::Animate* animate = platform::Animate::create(animation);
        platform::FiniteTimeAction* action = nullptr;
        switch (static_cast<Anim>(i)) {
        case Anim::Idle:
        case Anim::Knee:
            action = platform::RepeatForever::create(animate);
            break;
        case Anim::HalfAttack:
            action = platform::Sequence::create(
                animate, platform::CallFunc::create(this, &RoleV2::actionFinishedWithOutIdle));
            break;
        default:
            action = platform::Sequence::create(
                animate, platform::CallFunc::create(this, &RoleV2::actionFinished));
            break;
        }
        m_apAction[static_cast<std::size_t>(i)].reset(action);
    }
    initScaleRateByBmpNo();
}

void RoleV2::initScaleRateByBmpNo()
{
    float scale = displayScale(m_nOldID, m_nBmp);
    m_fScaleNormal = scale;
    m_fScaleBattle = scale;
    m_fScaleHalf = scale * 0.5f;
}

int RoleV2::setRegDate(const char* text)
{
    m_sRegDate = text ? text : "";
    return 0;
}

void RoleV2::setSkillList(const char* text, bool store)
{
    m_sSkillList = text ? text : "";
    if (store && m_nIndex >= 0 && m_pRoleData)
        m_pRoleData->setSkillList(m_sSkillList);
}

float RoleV2::setScaleAG(float value)
{
    m_fScaleAG = value;
    return value;
}

platform::Vec2 RoleV2::getLeftBottomPos() const
{
    platform::Rect box = getBoundingBox();
    const platform::Vec2& anchor = getAnchorPoint();
    platform::Vec2 offset(static_cast<float>(static_cast<int>(anchor.x * box.size.width)),
        static_cast<float>(static_cast<int>(anchor.y * box.size.height)));
    return QbFunc::ccpAddQb(getPosition(), -offset);
}

int RoleV2::getLeftBottomPosX() const
{
    return static_cast<int>(getLeftBottomPos().x);
}

int RoleV2::getLeftBottomPosY() const
{
    return static_cast<int>(getLeftBottomPos().y);
}

std::string RoleV2::getPlusString() const
{
    return m_pRDataPlus->genSaveString();
}

void RoleV2::initPlusRData()
{
    m_pRDataPlus->init();
}

void RoleV2::initEquPlus()
{
    m_anEquPlus.fill(0);
}

// The role figure's life, its three fillings, the write-back to its record, its pictures and scales.
#include "model/RoleV2.h"

#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "model/RoleTable.h"
#include "model/RoleV2Values.h"
#include "platform/Animate.h"
#include "platform/CallFunc.h"
#include "platform/RepeatForever.h"
#include "platform/Sequence.h"
#include "platform/SpriteFrameCache.h"

#include <algorithm>
#include <cstddef>

namespace {

using model_detail::RoleValue;
using model_detail::roleValues;

// The progress savePlayerData writes back, in its order: the training event count is cleared
// between the techniques and training counters and the record of fights.
constexpr std::span<const RoleValue> kSavedProgress[] = { roleValues("m_nLevel", 1),
    model_detail::kNineAbilities, roleValues("m_nExp", 2), model_detail::kTechniquesAndTraining };

// Role table columns an enemy is filled from (setDataEnemy): runs of values from a first column on.
struct TableRun {
    // Column of the run's first value; each following value takes the next column, so the order of
    // the role values must match the order of the table's columns.
    int firstColumn;
    std::span<const RoleValue> values;
};
// The runs adjoin: 3 to 14, 15 to 19 and 20 to 42. Changing the length of one without moving the
// next first column would skip cells or read them twice.
constexpr TableRun kEnemyColumns[] = {
    { 3, roleValues("m_nSkillKind", 12) }, // skill kind, level, kind, the nine abilities
    { 15, roleValues("m_nWeaponID", 5) }, // equipment slots 1 to 5
    { 20, roleValues("m_nAttackType", 23) }, // attack type ... sounds, the twelve techniques
};
// The other seven of the twelve equipment slots, for which setDataEnemy reads no column.
constexpr std::span<const RoleValue> kUnfilledEnemySlots = roleValues("m_nShoeID", 7);
constexpr std::span<const RoleValue> kTalentsAndElements = roleValues("m_nTianFu1", 16);
constexpr int kEnemyTalent = 6;

constexpr int kFallbackRoleRow = 3;

// The frames, delay and picture of each animation, in the order of RoleV2's Anim.
struct AnimSpec {
    // Picture numbers in playing order. An animation of two frames leaves the last two entries 0,
    // and frameCount keeps those from being asked for.
    int frames[4];
    int frameCount;
    float delay;
};
// setSprite uses the same index here and for Anim, so both orders must change together. The delay
// is per frame: the defence entry shows picture 5 for three frames, 0.75 s, then picture 6 for
// 0.25 s.
constexpr AnimSpec kAnimSpecs[] = {
    { { 1, 2 }, 2, 0.41666666f }, // idle, repeats
    { { 11, 12, 13, 14 }, 4, 0.125f }, // half attack
    { { 15, 16, 17, 18 }, 4, 0.125f }, // attack
    { { 5, 5, 5, 6 }, 4, 0.25f }, // defence
    { { 3, 4 }, 2, 0.25f }, // knee, repeats
    { { 7, 8 }, 2, 0.25f }, // hit
    { { 9, 10 }, 2, 0.25f }, // resist
};

// The stage becomes part of the picture names: level 29 gives 1, levels 30 and 49 give 2, level 50
// gives 3.
int pictureStage(int level)
{
    if (level < 30)
        return 1;
    return level < 50 ? 2 : 3;
}

// The old ID chooses the scale; for 78, 79, 108 and 269 the picture decides as well. With old ID
// 78, picture 499 gives 0.84 and picture 500 gives 0.75.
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
    // Actions and updates stop first, because the animations' callbacks point to this figure.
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
    // A gains record that already exists is kept, so running init again does not lose its counts.
    if (!m_pRDataPlus)
        m_pRDataPlus = makeRecord<QbRDataPlus>();
    return true;
}

void RoleV2::initData()
{
    // Picture 0 also matters to setDataEnemy, which takes the table's picture only when none is
    // set.
    m_nBmp = 0;
    m_nID = 0;
    // Index -1 and the empty record pointer cut the figure off from its source: writeBack and the
    // save methods do nothing until a filling sets both again.
    m_nIndex = -1;
    m_pRoleData.reset();
    for (const RoleValue& value : model_detail::kRoleValues)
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

// Fills an enemy from its table row at the row's own level, then raises it level by level to the
// requested one. A request at or below the row's level leaves that level as it is.
void RoleV2::setDataEnemy(int row, int level, bool buildSprite)
{
    // Detached before any value changes, so nothing done to the enemy below reaches the record the
    // figure had before.
    m_pRoleData.reset();
    m_nIndex = -1;
    m_nEnemyFlag = 1;
    m_nID = row;
    // A picture chosen beforehand wins over the table's. A reused figure therefore keeps its
    // former picture unless initData ran or the caller set another.
    if (m_nBmp == 0)
        m_nBmp = model_detail::roleTableInt(row, 1);
    setName(model_detail::roleTableName(row).c_str());
    for (const TableRun& run : kEnemyColumns) {
        int column = run.firstColumn;
        for (const RoleValue& value : run.values)
            this->*value.member = model_detail::roleTableInt(row, column++);
    }
    // An enemy's slots hold the bonuses themselves, so values left from an earlier filling would
    // count as equipment in setAb.
    for (const RoleValue& slot : kUnfilledEnemySlots)
        this->*slot.member = 0;
    for (const RoleValue& value : kTalentsAndElements)
        this->*value.member = kEnemyTalent;
    // Picks the flag whose maximum admits the level: 99 gives flag 0, 100 gives 1, 150 gives 2. A
    // flag already at 1 or more is kept and may end the climb sooner: flag 1 with level 180 stops
    // at 149.
    if (m_nVipFlag < 1)
        m_nVipFlag = level > 149 ? 2 : level > 99 ? 1 : 0;
    // levelUp refuses at the maximum level, which also ends a huge request early.
    while (m_nLevel < level && levelUp(true, m_nVipFlag)) { }
    // Follows the climb so that HP and MP are filled to the maxima of the final level; the sprite
    // comes after it because its picture stage depends on that level too.
    setAb(true);
    if (buildSprite)
        setSprite();
}

void RoleV2::setDataPlayerFromMem(int index, int listCode, bool buildSprite)
{
    QbFunc::RoleList& list = QbFunc::getRoleListByCode(listCode);
    // A bad index or an empty list entry detaches the figure, so a later save cannot write to the
    // former record. Its other values stay as they were.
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
    // A null record changes nothing, not even the link to the former record.
    if (record == nullptr)
        return;
    // The index is not set here: setDataPlayerFromMem sets it beforehand. A direct call on a
    // figure whose index is -1 fills it, but writeBack and savePlayerData stay off.
    m_pRoleData.reset(record);
    m_nEnemyFlag = 0;
    m_nID = record->getValueByName("m_nID");
    m_pRDataPlus->setIDInDB(m_nID);
    m_nBmp = record->getValueByName("m_nBmp");
    setName(record->getName().c_str());
    fillOwnValues(*record, true, buildSprite);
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
    // Skill kind and kind come from the role row through the pointers, which is why fillOwnValues
    // is then called without type values. The picture returned here is not used; the record's own
    // is taken below.
    std::string name = QbFunc::getRoleNameFormCSV(m_nOldID, &picture, &m_nSkillKind, &m_nKind);
    m_nBmp = record->getValueByName("m_nBmp");
    if (m_nID == 1)
        name = QbFunc::getGString(StringSlot::OpponentName);
    setName(name.c_str());
    fillOwnValues(*record, false, buildSprite);
}

void RoleV2::fillOwnValues(const QbRoleData& record, bool withTypeValues, bool buildSprite)
{
    // Must precede setSprite, which needs the level to choose its pictures.
    RoleRules::fillFromRecord(*this, record, withTypeValues);
    m_sRegDate = record.getRegDate();
    m_sSkillList = record.getSkillList();
    if (buildSprite)
        setSprite();
}

void RoleV2::writeBack(const char* name, int value)
{
    // Both the index and the record are needed, so enemies and detached figures change only their
    // own values.
    if (m_nIndex >= 0 && m_pRoleData)
        m_pRoleData->setValueByName(name, value);
}

// Copies progress, fight record, HP and MP into the source record. Without store the record is
// changed but its saveRoleData is not called.
void RoleV2::savePlayerData(bool store)
{
    if (m_nIndex < 0 || !m_pRoleData)
        return;
    QbRoleData& record = *m_pRoleData;
    for (std::span<const RoleValue> run : kSavedProgress) {
        for (const RoleValue& value : run)
            record.setValueByName(value.name, this->*value.member);
    }
    m_nSingleExpTotal = 0;
    for (const RoleValue& value : model_detail::kFightRecord)
        record.setValueByName(value.name, this->*value.member);
    writeHpMp(record, true);
    if (store)
        record.saveRoleData();
}

void RoleV2::savePlayerHpMp(bool withMax)
{
    if (m_nIndex >= 0 && m_pRoleData)
        writeHpMp(*m_pRoleData, withMax);
}

void RoleV2::savePlayerHpMpTemp(bool withMax)
{
    // The same index is used in the temporary list, whatever record the figure itself holds; an
    // index outside that list or an empty entry writes nothing.
    if (m_nIndex < 0 || static_cast<std::size_t>(m_nIndex) >= G_aRoleDataTemp.size())
        return;
    if (QbRoleData* record = G_aRoleDataTemp[static_cast<std::size_t>(m_nIndex)].get())
        writeHpMp(*record, withMax);
}

void RoleV2::writeHpMp(QbRoleData& record, bool withMax) const
{
    // A figure beaten below zero is recorded at zero: HP -35 is written as 0, while the figure
    // keeps -35.
    record.m_nHp = std::max(m_nHp, 0);
    record.m_nMp = std::max(m_nMp, 0);
    if (withMax) {
        record.m_nMaxHp = m_nMaxHp;
        record.m_nMaxMp = m_nMaxMp;
    }
}

void RoleV2::setSprite()
{
    // Picture, stage and frame form the name: picture 7 at level 35, frame 1, is "0702_01.png".
    // The stage is fixed at this moment, so a figure that reaches level 30 or 50 needs another
    // call to change pictures.
    const int stage = pictureStage(m_nLevel);
    auto& cache = platform::SpriteFrameCache::getInstance();
    auto frameName = [&](int frame) { return QbFunc::QbFormat("%02d%02d_%02d.png", m_nBmp, stage, frame); };

    m_nWidth = 0;
    m_nHeight = 0;
    // Frame 1 gives the figure's size; if the cache lacks it, width and height stay 0.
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
        // Idle and knee repeat until stopped and report no end. The others play once and then call
        // back: half attack through actionFinishedWithOutIdle, the rest through actionFinished.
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
    // Depends on old ID and picture, so it must run again when either changes. Scale 0.84 gives a
    // half scale of 0.42.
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
    // The figure's own list changes in either case; store only decides whether the source record
    // gets it too.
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
    // Each part is cut to whole units before it is negated: anchor 0.5 of a width of 75 gives 37,
    // not 37.5.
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

std::string RoleV2::describe() const
{
    return platform::Sprite::describe() + " caption=" + quoteForDump(getName());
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
    // Clears the sums only, not the equipment slots, so the next setAb works the bonus out again.
    m_anEquPlus.fill(0);
}

// What the battle layers read from a figure and from the skill table.
#include "battle/BattleFigures.h"

#include "core/FieldList.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "model/GlobalArrays.h"

#include <algorithm>

namespace battle {

// Reads a figure and the skill table for the battle rules, and writes hit results back as HP and
// adjust changes. fillSkillList and newSkillName both scan the table from row 1 and filter on the
// group and level columns, and fillSkillList builds its records through skillFromRow. Nothing is
// kept between calls: results go into the figures, the list or the return value. The list is
// cleared before the table is looked up, so without a table the caller gets an empty list, not the
// previous one.
void fillSkillList(std::vector<platform::RefPtr<QbSkill>>& list, const PlayerV2& figure, bool enemy,
    const std::vector<int>& excludedKinds, EnemySkillOrder order)
{
    list.clear();
    CsvUtil* csv = QbFunc::getCsv();
    if (csv == nullptr)
        return;
    const CsvUtil::Table& table = csv->table(QbFunc::getEnvFileName(4));
    const int language = QbFunc::getGInt(IntSlot::Language);
    auto number = [&table](int row, int column) { return FieldList::toInt(table.cell(row, column)); };
    int kindRows = 0;
    for (int row = 1; row < static_cast<int>(table.rowCount()); ++row) {
        if (number(row, kSkillColGroup) != figure.m_nSkillKind)
            continue;
        // Counted before the level and kind filters, so KindRow numbers can have gaps: if the
        // kind's first row is out of level range and its second fits, the second gets 2 here but 1
        // under ListPosition.
        ++kindRows;
        if (figure.m_nLevel < number(row, kSkillColMinLevel)
            || figure.m_nLevel > number(row, kSkillColMaxLevel))
            continue;
        const int kind = number(row, kSkillColType);
        // The excluded kinds are matched against the type column, not the group column that
        // selected the row.
        if (enemy && std::find(excludedKinds.begin(), excludedKinds.end(), kind) != excludedKinds.end())
            continue;
        platform::RefPtr<QbSkill> skill = skillFromRow(table, row, language);
        if (enemy)
            skill->m_nOrder
                = order == EnemySkillOrder::KindRow ? kindRows : static_cast<int>(list.size()) + 1;
        list.push_back(std::move(skill));
    }
}

FighterStats figureStats(const PlayerV2& figure, int slot, int skillIndex)
{
    FighterStats stats;
    stats.slot = slot;
    stats.level = figure.m_nLevel;
    stats.kind = figure.m_nKind;
    stats.hp = figure.m_nHp;
    stats.elements = { figure.m_nYuanSu1, figure.m_nYuanSu2, figure.m_nYuanSu3, figure.m_nYuanSu4,
        figure.m_nYuanSu5, figure.m_nYuanSu6, figure.m_nYuanSu7 };
    for (int type = 1; type <= 8; ++type)
        stats.power[static_cast<std::size_t>(type)] = figure.getBattlePower(type);
    // For a player's figure this is the grade that makePlayerFigure stored on it.
    stats.critical1 = figure.m_nVipGrade;
    stats.critical2 = figure.m_nCritValue2;
    stats.skillLevelBonus = skillIndex >= 0 ? figure.getDamagePlusBySkillLv(skillIndex) : 0;
    return stats;
}

void walkAndFace(PlayerV2& figure, platform::Vec2 to, int direction, FigureStep step)
{
    // The steps are queued in playing order and started last. The casts drop fractions, so x 100.9
    // walks to 100.
    figure.addCombiAction(scriptKind(ScriptStep::Walk), static_cast<int>(to.x), static_cast<int>(to.y), 0);
    figure.addCombiAction(scriptKind(ScriptStep::Face), direction, 0, 0);
    figure.setCombiTag(stepTag(step));
    figure.startCombiAction();
}

bool isPresent(const PlayerV2* figure)
{
    return figure != nullptr && figure->m_nID > 0;
}

void cureFigures(const std::vector<PlayerV2*>& side, int talent)
{
    for (PlayerV2* figure : side) {
        // A figure at 0 HP is not revived. The sum is not capped here, so any limit at full HP has
        // to come from cureAmount.
        if (isPresent(figure) && figure->m_nHp > 0)
            figure->m_nHp += cureAmount(figure->m_nHp, figure->m_nMaxHp, talent);
    }
}

void clearAdjusts(const std::vector<PlayerV2*>& figures)
{
    for (PlayerV2* figure : figures) {
        // Unlike the cure, this also reaches figures at 0 HP.
        if (isPresent(figure))
            figure->initBattleAdjust();
    }
}

void applyHitToFigures(HitEffect effect, PlayerV2& attacker, PlayerV2& defender)
{
    // Even types go with the defence effects and odd ones with the attack effects:
    // LowerTargetAttack sets types 1, 3 and 5 of the defender to 90.
    auto adjust = [](PlayerV2& figure, std::initializer_list<int> types, int percent) {
        for (int type : types)
            figure.setBattleAdjust(type, percent);
    };
    switch (effect) {
    case HitEffect::LowerTargetDefence:
        adjust(defender, { 2, 4, 6 }, 90);
        break;
    case HitEffect::LowerTargetAttack:
        adjust(defender, { 1, 3, 5 }, 90);
        break;
    case HitEffect::RaiseOwnDefence:
        adjust(attacker, { 2, 4, 6 }, 110);
        break;
    case HitEffect::RaiseOwnAttack:
        adjust(attacker, { 1, 3, 5 }, 110);
        break;
    case HitEffect::RestoreAttacker:
        attacker.m_nHp = attacker.m_nMaxHp;
        break;
    // CureOwnSide and ClearAdjusts land here because they reach beyond these two figures;
    // BattleLayer::applyHitEffect carries them out.
    default:
        break;
    }
}

platform::RefPtr<QbSkill> skillFromRow(const CsvUtil::Table& table, int row, int language)
{
    auto number = [&table, row](int column) { return FieldList::toInt(table.cell(row, column)); };
    const int nameColumn = skillNameColumn(language);
    const int commentColumn = skillCommentColumn(language);
    platform::RefPtr<QbSkill> skill = makeRecord<QbSkill>();
    skill->setName(table.cell(row, nameColumn));
    skill->setComment(table.cell(row, commentColumn));
    skill->m_nMinLv = number(kSkillColMinLevel);
    skill->m_nMaxLv = number(kSkillColMaxLevel);
    skill->m_nPower = number(4);
    skill->m_nSpeedPlus = number(5);
    skill->m_nHitPlus = number(6);
    skill->m_nCritPlus = number(7);
    skill->m_nSkillValue8 = number(8);
    skill->m_nMpCost = number(9);
    skill->m_nType = number(kSkillColType);
    skill->m_nEffKind = number(12);
    skill->m_nElement = number(13);
    return skill;
}

std::string newSkillName(int skillKind, int from, int to)
{
    CsvUtil* csv = QbFunc::getCsv();
    if (csv == nullptr)
        return {};
    const CsvUtil::Table& table = csv->table(QbFunc::getEnvFileName(4));
    const int language = QbFunc::getGInt(IntSlot::Language);
    const int column = skillNameColumn(language);
    for (int row = 1; row < static_cast<int>(table.rowCount()); ++row) {
        const int lowest = FieldList::toInt(table.cell(row, kSkillColMinLevel));
        // Rising from 9 to 12, a row for levels 10 to 20 matches. One for 9 to 20 was already
        // reached, and one for 10 to 11 has run out by 12. The first match in table order wins.
        if (FieldList::toInt(table.cell(row, kSkillColGroup)) == skillKind && lowest > from && lowest <= to
            && FieldList::toInt(table.cell(row, kSkillColMaxLevel)) >= to)
            return std::string(table.cell(row, column));
    }
    return {};
}

} // namespace battle

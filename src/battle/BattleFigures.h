// What the battle layers read from a figure and from the skill table for the rules.
#pragma once

#include "battle/BattleRules.h"
#include "battle/FigureSteps.h"
#include "core/CsvUtil.h"
#include "model/PlayerV2.h"
#include "model/QbSkill.h"
#include "platform/RefPtr.h"

#include <string>
#include <vector>

namespace battle {

// The plain values of a figure that a hit reads; skillIndex -1 for the defender (no skill
// level bonus).
[[nodiscard]] FighterStats figureStats(const PlayerV2& figure, int slot, int skillIndex);

// What a hit's effect changes in the two figures by itself: the adjusts (x 90 % or 110 %) and
// the attacker's full HP; the cure, the clearing of every adjust and the cards are the battle's.
void applyHitToFigures(HitEffect effect, PlayerV2& attacker, PlayerV2& defender);

// A figure stands for a role only while it is set and its role id is above 0.
[[nodiscard]] bool isPresent(const PlayerV2* figure);

// A cure: every present, living figure of a side gains what the curer's talent gives.
void cureFigures(const std::vector<PlayerV2*>& side, int talent);

// An effect that clears the adjusts: every present figure's adjusts are reset.
void clearAdjusts(const std::vector<PlayerV2*>& figures);

// Walks the figure to a place and turns it to the direction (RoleV2::kDir*); the script's end
// reports the step.
void walkAndFace(PlayerV2& figure, platform::Vec2 to, int direction, FigureStep step);

// Skill table columns the battles read.
inline constexpr int kSkillColGroup = 0;
inline constexpr int kSkillColMinLevel = 1;
inline constexpr int kSkillColMaxLevel = 2;
inline constexpr int kSkillColType = 11;
// A skill record from a row of the skill table (data file 4), name and comment in the
// language of int slot 2; m_nOrder is left to the caller.
[[nodiscard]] platform::RefPtr<QbSkill> skillFromRow(const CsvUtil::Table& table, int row, int language);
// How an enemy's skills are numbered for its fixed order (m_nOrder); the player's take none.
enum class EnemySkillOrder {
    ListPosition, // 1, 2, ... down the list as built
    KindRow, // every row of the skill kind counts, in the level range or not
};
// The skills of the table that the figure's skill kind reaches at its level, in table order, in
// the language of int slot 2; an enemy's leave out the excluded kinds and are numbered. Empty
// without the table.
void fillSkillList(std::vector<platform::RefPtr<QbSkill>>& list, const PlayerV2& figure, bool enemy,
    const std::vector<int>& excludedKinds, EnemySkillOrder order);
// The name, in the language of int slot 2, of the first skill of the table that a role of the
// skill kind reaches by rising from level `from` to level `to`: its lowest level above from and
// at most to, its highest at least to. Empty when none (or without the table).
[[nodiscard]] std::string newSkillName(int skillKind, int from, int to);

} // namespace battle

// A role figure's values apart from its sprite: the role record's values and the ones derived from them.
#pragma once

#include <array>

// Plain values, copyable, with no scene, sprite or record behind them. RoleV2 derives
// from this beside its sprite, so `figure->m_nHp` reads and writes the value itself;
// the rules (RoleRules.h) and the battles compute on it directly.
//
// The role values carry the names of the role record's values; RoleV2Values.h lists them
// in the order a record fills them.
struct RoleFigureValues {
    // The role record raises its nine abilities up to 9999 through the role figure: level-up
    // gains and training stop there (a value already above it is kept, never lowered).
    static constexpr int kAbilityCap = 9999;

    // Identity.
    int m_nID = 0;
    int m_nEnemyFlag = 0; // 1 when filled as an enemy
    int m_nBmp = 0; // picture number; 500 and above a special skin

    // Role values.
    int m_nFightFlag = 0;
    int m_nFightNo = 0;
    int m_nSkillKind = 0;
    int m_nLevel = 0;
    int m_nKind = 0;
    int m_nAttack = 0;
    int m_nDefence = 0;
    int m_nCeAttack = 0;
    int m_nCeDefence = 0;
    int m_nFarAttack = 0;
    int m_nFarDefence = 0;
    int m_nKnowledge = 0;
    int m_nSpeed = 0;
    int m_nLucky = 0;
    int m_nWeaponID = 0;
    int m_nArmorID = 0;
    int m_nShieldID = 0;
    int m_nHelmetID = 0;
    int m_nAcceID = 0;
    int m_nShoeID = 0;
    int m_nLegID = 0;
    int m_nAcce2ID = 0;
    int m_nAcce3ID = 0;
    int m_nAcce4ID = 0;
    int m_nAcce5ID = 0;
    int m_nAcce6ID = 0;
    int m_nYubei1 = 0;
    int m_nYubei2 = 0;
    int m_nYubei3 = 0;
    int m_nYubei4 = 0;
    int m_nTianFu1 = 0;
    int m_nTianFu2 = 0;
    int m_nTianFu3 = 0;
    int m_nTianFu4 = 0;
    int m_nTianFu5 = 0;
    int m_nTianFu6 = 0;
    int m_nTianFu7 = 0;
    int m_nTianFu8 = 0;
    int m_nTianFu9 = 0;
    int m_nYuanSu1 = 0;
    int m_nYuanSu2 = 0;
    int m_nYuanSu3 = 0;
    int m_nYuanSu4 = 0;
    int m_nYuanSu5 = 0;
    int m_nYuanSu6 = 0;
    int m_nYuanSu7 = 0;
    int m_nAttackType = 0;
    int m_nExp = 0;
    int m_nMingSheng = 0;
    int m_nOldID = 0;
    int m_nPartyID = 0;
    int m_nSurrend1 = 0;
    int m_nSurrend2 = 0;
    int m_nSurrend3 = 0;
    int m_nSurrend4 = 0;
    int m_nSound1 = 0;
    int m_nSound2 = 0;
    int waza1 = 0;
    int waza2 = 0;
    int waza3 = 0;
    int waza4 = 0;
    int waza5 = 0;
    int waza6 = 0;
    int waza7 = 0;
    int waza8 = 0;
    int waza9 = 0;
    int waza10 = 0;
    int waza11 = 0;
    int waza12 = 0;
    int m_nSingleExp1 = 0;
    int m_nSingleExp2 = 0;
    int m_nSingleExp3 = 0;
    int m_nSingleExp4 = 0;
    int m_nSingleExp5 = 0;
    int m_nSingleExp6 = 0;
    int m_nWin = 0;
    int m_nFail = 0;
    int m_nSkillCount1 = 0;
    int m_nSkillCount2 = 0;
    int m_nSkillCount3 = 0;
    int m_nSkillCount4 = 0;
    int m_nSkillCount5 = 0;
    int m_nSkillCount6 = 0;
    int m_nSkillCount7 = 0;
    int m_nSkillCount8 = 0;
    int m_nSkillCount9 = 0;
    int m_nSkillCount10 = 0;
    int m_nSkillCount11 = 0;
    int m_nSkillCount12 = 0;
    int m_nSkillCount13 = 0;
    int m_nSkillCount14 = 0;
    int m_nSkillCount15 = 0;
    int m_nSkillCount16 = 0;
    int m_nSkillCount17 = 0;
    int m_nSkillCount18 = 0;
    int m_nSkillCount19 = 0;
    int m_nSkillCount20 = 0;
    int m_nVipFlag = 0; // "vip_flag": 0, 1 or 2, selects the maximum level

    // Derived values.
    int m_nMaxHp = 0;
    int m_nMaxMp = 0;
    int m_nHp = 0;
    int m_nMp = 0;
    int m_nBattleAttack = 0;
    int m_nBattleDefence = 0;
    int m_nBattleFarAttack = 0;
    int m_nBattleFarDefence = 0;
    int m_nBattleCeAttack = 0;
    int m_nBattleCeDefence = 0;
    int m_nBattleSpeed = 0;
    int m_nBattleLucky = 0;
    // Equipment bonus by ability type: mp, a, d, fara, fard, cea, ced, speed, luck, hp.
    std::array<int, 10> m_anEquPlus {};
    // Battle adjust percentages by ability type 0 to 8, each within 50 to 200.
    std::array<int, 9> m_anBattleAdjust { 100, 100, 100, 100, 100, 100, 100, 100, 100 };
    // Gains of the last chkLevelUp: knowledge, attack, defence, far attack, far defence,
    // ce attack, ce defence, speed, luck; the technique raised last (-1 none) and the count.
    std::array<int, 9> m_anLvUpPlus {};
    int m_nLvUpWazaIndex = -1;
    int m_nLvUpWazaCount = 0;
    int m_nSpcGroup = 0;
    int m_nSpcAttackPlus = 0;
    int m_nSpcDefencePlus = 0;
    int m_nSingleExpTotal = 0; // training events in battle, cleared by savePlayerData
    // Battle mark (the first critical value, the training grade): copied by the battles
    // from their slot; -1 when none.
    int m_nVipGrade = -1;
    int m_nCritValue2 = 0; // the second critical value the army battle reads
    int m_nFigureKind = 0; // set by the army battle: 3 player, 2 enemy
};

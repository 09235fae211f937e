// The camp battle: the camp's attack team against the camp's enemy teams, one after another.
#pragma once

#include "battle/BattleReport.h"
#include "battle/QbPkCore.h"

#include <string>

class QbTeam;
struct ExchangeReply;

// The home scene sets int slot 22 to 6 and m_nOnline to 5, creates the battle with the first
// camp team's ground ("bb%03d.png"), sets int slot 59 to the camp, its callback, and adds it
// at z 30. The player side is the camp's attack roles (slot 59 selects the list); the enemy
// side is entry 0 of G_aTeamData, and each further team takes the field when the one before
// has fallen, within the same 20 turns. The decided battle sends "qb_sh_batreportcamp" on the
// exchange frame; that report takes 9133 and 9134 itself, and a failed one ends with tag 9.
//
// Everything not listed here is the battle core's. What differs from the army battle:
// - six enemy places, the back three level with the front ones (traits, enemyPosition);
// - enemies from a camp team record, packed, special skins r + 500, all speaking the team's text;
// - the opening title is row 260 with the army's name and string slot 70 (introText);
// - the damage adjustment from int slot 26, the players' VIP grade from slot 28 (initQunO);
// - the defence value and the tactic come from the camp team, not from slots;
// - the attacker's second critical value stays out of the critical chance (traits);
// - an enemy's skill numbers are played in list-order mode 2: an unaffordable number tries the
//   numbers below it (traits);
// - tactic 0 takes the lowest HP without an upper bound (traits);
// - tactics compare the battle values, not the plain abilities (traits);
// - an effect number of 0 or less shows no effect and counts as ended at once (traits);
// - no advertising banner in the fight half (traits);
// - the kind line of the skill buttons is white for every kind (traits);
// - the kind, power and comment lines of the skill buttons anchor at their left middle (traits);
// - enemy info buttons for all six places, the back column level with the front one, and the
//   defence line (row 253) always shown and refreshed for each team (traits, enemyInfoTitle);
// - state 9 places the target marks over the team that has just spoken (core, every battle);
// - a fallen team with another after it brings the next team: the fallen hidden, HP recovered,
//   the next team's ground, the old figures gone, the new ones built, the enemy info buttons
//   refreshed, back to state 8 with the player's greeting; the turn counter runs on
//   (hasNextTeam, setNextEnemyTeam). A team with nobody to fight is passed over; a team that falls
//   in turn 20 with another to come leaves no turn to fight it, and the battle is lost;
// - the enemy side's reset at the opening and before each next team also empties the enemy
//   closeness of string slot 69 (initEnemyArray, clearEnemyArray);
// - the camp report: its own request and reply, the speed or luck reward of one role, and the
//   diamond line of row 109 (getHttpBattleReportCamp, endBattleCamp).
class QbPk2All : public QbPkCore {
public:
    static int m_nOnline;
    static int& m_nBattleState;

    // Made by create(); the constructor is public for the shared creator only.
    QbPk2All();
    static QbPk2All* create();
    // With a ground picture ("bb%03d.png") as background.
    static QbPk2All* create(const char* file);
    bool init() override;

    // Teams after the current one.
    [[nodiscard]] int getLastEnemyTeam() const;
    [[nodiscard]] int campTeam() const { return m_nCampTeam; }
    [[nodiscard]] const std::string& battleTitle() const { return m_sBattleTitle; }

    // The report request as it stands.
    [[nodiscard]] battle::ReportRequest reportRequest() const;
    // The report reply, as the exchange frame hands it over.
    void onReportReply(const ExchangeReply& reply);

    // Beside the battle flow, whose enemies ask the core's tactic rule with their team's code:
    // the target of each code, frontFirst as the rule takes it. Lowest HP (0); highest speed,
    // attack, far attack, ce attack, luck (1 to 5); lowest defence, far defence, ce defence
    // (6 to 8). The player slot chosen, or -1 when no living player figure is a candidate.
    [[nodiscard]] int getMinHpRole(bool frontFirst) const;
    [[nodiscard]] int getMaxRoleSpeed(bool frontFirst) const;
    [[nodiscard]] int getMaxRoleAttack(bool frontFirst) const;
    [[nodiscard]] int getMaxRoleFar(bool frontFirst) const;
    [[nodiscard]] int getMaxRoleCe(bool frontFirst) const;
    [[nodiscard]] int getMaxRoleLuck(bool frontFirst) const;
    [[nodiscard]] int getMinRoleDef(bool frontFirst) const;
    [[nodiscard]] int getMinRoleFarDef(bool frontFirst) const;
    [[nodiscard]] int getMinRoleCeDef(bool frontFirst) const;

    // The enemy side's reset also empties the enemy closeness (string slot 69).
    void initEnemyArray() override;

protected:
    ~QbPk2All() override = default;

    void initQunO() override;
    [[nodiscard]] platform::Vec2 enemyPosition(int slot) const override;
    void initEnemies() override;
    void sendReport() override { getHttpBattleReportCamp(); }
    [[nodiscard]] bool hasNextTeam() const override { return nextTeam() >= 0; }
    void setNextEnemyTeam() override;
    [[nodiscard]] std::string introText() const override { return m_sBattleTitle; }
    void enemyHello() override;
    [[nodiscard]] std::string enemyInfoTitle() const override;

private:
    // Builds the enemy side from camp team i and makes it the current team.
    void initEnemyCamp(int i);
    // Removes the fallen team before the next one is built, and empties the enemy closeness.
    void clearEnemyArray();
    static void setFriendShipEnemy();
    // The report (QbPk2AllReport.cpp): the request, and after an applied reply the shares of
    // the survivors, the property reward, the save of the roles and the reward popup.
    void getHttpBattleReportCamp();
    void endBattleCamp();
    [[nodiscard]] static QbTeam* teamAt(int i);
    [[nodiscard]] static bool teamCanFight(int i);
    // The next team after the current one that has someone to fight; -1 when none.
    [[nodiscard]] int nextTeam() const;
    void applyPropertyReward(const battle::PropertyReward& reward);

    int m_nCampTeam = 0;
    std::string m_sBattleTitle;
    // The applied report reply that endBattleCamp shares out and shows.
    battle::ReportReply m_campReply;
};

// The army battle: five of the player's roles against a city, another player's army or an NPC team.
#pragma once

#include "battle/BattleReport.h"
#include "battle/QbPkCore.h"
#include "model/QbBossData.h"

#include <array>
#include <string>

struct ExchangeReply;

// The home scene sets m_nOnline (1 city, 2 another player met in the own city, 3 an NPC team,
// 4 another player met in a city) and int slot 22 to 5, creates the battle, sets the boss
// index, home area number, opponent number and opponent text, the callback, and adds it at
// z 30. The enemies come from the boss or city record (modes 1 and 3, members in the order
// 1, 2, 3, 4, 0) or from the opponent team text of string slot 9 (modes 2 and 4); the
// decided battle sends the report of its mode on the home exchange frame. These reports
// take 9133 and 9134 themselves as refusals; a report that fails ends the battle with tag 9.
class QbPkAll : public QbPkCore {
public:
    static int m_nOnline;
    static int& m_nBattleState;

    // Made by create(); the constructor is public for the shared creator only.
    QbPkAll();
    static QbPkAll* create();
    // With the ground picture "bb%03d.png" as background.
    static QbPkAll* create(const char* picture);
    bool init() override;

    // Set by the caller before the battle is added.
    int m_nBossIndex = -1;
    int m_nHomeArea = -1;
    int m_nOpponentNo = -1;
    std::string m_sOpponentText;

    // The report request of this battle as it stands; nullopt when the mode has no report or
    // the enemy team record it names is missing.
    [[nodiscard]] std::optional<battle::ReportRequest> reportRequest() const;
    // The same for the report of one kind, whatever the mode.
    [[nodiscard]] std::optional<battle::ReportRequest> reportRequest(battle::ReportKind kind) const;
    // A report reply, as the exchange frame hands it over.
    void onReportReply(battle::ReportKind kind, const ExchangeReply& reply);
    // Posts the online report (the report of mode 2) without the status line.
    void getHttpBattleReportOnline();

    // Beside the battle flow, which calls none of these (QbPkAllEnd.cpp).
    // The status line (row 504) and the report of one kind, as a decided battle of its mode sends it.
    void endingBattleOnline();
    void endingBattleNpc();
    void endingBattleCity();
    // Whether the current enemy joins the player (battle::armySurrender); on 1 its m_nID goes
    // into the surrender list. 0 without a current player and enemy figure.
    [[nodiscard]] int chkSurrender();
    // Appends an id to the surrender list ("_"-joined), which the NPC and city reports send;
    // nothing in mode 0.
    void addToSurrendList(int id);
    // The name of the skill the current player figure reaches by rising between the levels;
    // empty for none.
    [[nodiscard]] std::string getNewSkill(int oldLevel, int newLevel) const;
    // Step scripts to the player's entry point (tag 100) and to a side's battle point (player
    // 110, enemy 120), facing the enemy. In turn 1, unless the entry-move flag is set, the
    // player's stay where they stand. Side 0 is the player's, any other the enemy's.
    void moveToFirstPos(int slot);
    void moveToBattlePos(int slot, int side);
    // Shows the role at its side's entry point; hides it.
    void roleGetIn(int slot, int side);
    void roleGetOut(int slot, int side);
    // The turn popup's format again (row 687).
    void initMsg();

    // Set-up (QbPkAll.cpp): the core's emptied slots, then both sides' closeness values.
    void initArray() override;
    // The enemies of a team record at the boss index (members 1, 2, 3, 4, 0, without gaps): an
    // NPC team's named members, or a city's, named from the role table and given their
    // experience and fame. Nobody without the record.
    void initEnemyBoss();
    void initEnemyCity();
    // The closeness values 1 to 6 of both sides, the army's own and those of string slot 69's
    // "_" pieces (0 past the last). The battle keeps them and uses them no further.
    void setFriendShipPlayer();
    void setFriendShipEnemy();
    [[nodiscard]] const std::array<int, 6>& friendShipPlayer() const { return m_anFriendShipPlayer; }
    [[nodiscard]] const std::array<int, 6>& friendShipEnemy() const { return m_anFriendShipEnemy; }

protected:
    ~QbPkAll() override = default;

    void initQunO() override;
    [[nodiscard]] platform::Vec2 enemyPosition(int slot) const override;
    void initEnemies() override;
    void sendReport() override;
    [[nodiscard]] std::string introText() const override;
    void enemyHello() override;
    [[nodiscard]] std::string enemyInfoTitle() const override;

private:
    void initEnemyTeam(bool city);
    void initEnemyOnline();
    [[nodiscard]] QbBossData* bossRecord() const;
    void sendReportOf(battle::ReportKind kind);
    void endingBattle(battle::ReportKind kind);

    // Money, food, points 5, diamonds, ore kind, ore count, equipment experience.
    std::array<int, 7> m_anReport {};
    std::string m_sReward;
    int m_nSendCount = 0;
    int m_nVipLevel = 0;
    int m_nSurrendCheck = 0;
    std::array<int, 6> m_anFriendShipPlayer {};
    std::array<int, 6> m_anFriendShipEnemy {};
    // Entry, battle and hand points of the player, then of the enemy.
    std::array<platform::Vec2, 6> m_aptMove {};
    bool m_bEntryMove = false;
};

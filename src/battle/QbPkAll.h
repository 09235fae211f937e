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
    // A report reply, as the exchange frame hands it over.
    void onReportReply(battle::ReportKind kind, const ExchangeReply& reply);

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
    void initEnemyBoss(bool city);
    void initEnemyOnline();
    [[nodiscard]] QbBossData* bossRecord() const;

    // Money, food, points 5, diamonds, ore kind, ore count, equipment experience.
    std::array<int, 7> m_anReport {};
    std::string m_sReward;
    int m_nSendCount = 0;
};

// The enemy-team replies read into locals and applied in their fixed order.
#include "home/EnemyTeamReply.h"

#include "core/QbEnv.h"
#include "core/Slots.h"
#include "model/GlobalArrays.h"
#include "model/QbBossData.h"
#include "model/QbFuncFormulas.h"
#include "platform/RefPtr.h"

#include <string>

namespace {

// Fields 4 to 23 as read, before any is written.
struct EnemyTeamFields {
    int field2 = 0;
    std::string team;
    std::string ticket;
    int vipLevel = 0;
    std::string figureText;
    int playerCritical = 0;
    int enemyCritical = 0;
    int damageBonus = 0;
    int armyLevel = 0;
    int figure = 0;
    int tactic = 0;
    std::string closeness;
    std::string enemyCloseness;
    std::string title;
    std::string titleEnd;
    int armyBattle = 0;
    int background = 0;
    std::string talk;
    int points1 = 0;
    int points2 = 0;
    // This and diamonds stay 0 for a city garrison, whose reply ends at field 21; they are written
    // only for an army.
    int cityDefence = 0;
    int diamonds = 0;
};

// Only copies into locals, so no slot or setting changes while the reply is being read. The caller
// must have checked the field count, as the indexes run to 21, or to 23 for an army.
EnemyTeamFields readFields(EnemyTeamKind kind, const FieldList& f)
{
    EnemyTeamFields r;
    r.field2 = f.number(2);
    r.team = f.text(3);
    r.ticket = f.text(4);
    r.vipLevel = f.number(5);
    r.figureText = f.text(6);
    r.playerCritical = f.number(7);
    r.enemyCritical = f.number(8);
    r.damageBonus = f.number(9);
    r.armyLevel = f.number(10);
    r.figure = f.number(11);
    r.tactic = f.number(12);
    r.closeness = f.text(13);
    r.enemyCloseness = f.text(14);
    r.title = f.text(15);
    r.titleEnd = f.text(16);
    r.armyBattle = f.number(17);
    r.background = f.number(18);
    r.talk = f.text(19);
    r.points1 = f.number(20);
    r.points2 = f.number(21);
    // A garrison reply may have just 22 fields, 0 to 21, so these two indexes would lie past its
    // end.
    if (kind == EnemyTeamKind::Army) {
        r.cityDefence = f.number(22);
        r.diamonds = f.number(23);
    }
    return r;
}

} // namespace

// Checks the length, reads everything, then writes in one pass with no early exit. A rejected team
// text therefore gives applied true with teamAdded false, and a caller that needs an opponent must
// look at both.
EnemyTeamApplied applyEnemyTeamFields(EnemyTeamKind kind, const FieldList& fields, int visitedCity)
{
    EnemyTeamApplied result;
    // An army reply of 23 fields stops here with nothing written, while a garrison reply of 22
    // goes on.
    if (fields.size() < enemyTeamMinFields(kind))
        return result;
    const EnemyTeamFields r = readFields(kind, fields);
    result.applied = true;
    result.field2 = r.field2;
    const bool army = kind == EnemyTeamKind::Army;
    // Only an army's team text is kept in this slot; a garrison's goes to the parser alone.
    if (army)
        QbFunc::setGString(StringSlot::OpponentTeam, r.team);
    QbFunc::setGString(StringSlot::BattleTicket, r.ticket);
    shQbEvn.setIntegerForKey("ARMY_VIPLV", r.vipLevel);
    QbFunc::setGString(StringSlot::EnemyFigure, r.figureText);
    QbFunc::setGInt(IntSlot::PlayerCritical, r.playerCritical);
    QbFunc::setGInt(IntSlot::EnemyCritical, r.enemyCritical);
    QbFunc::setGInt(IntSlot::DamageBonusPercent, r.damageBonus);
    shQbEvn.setIntegerForKey("ARMY_LV", r.armyLevel);
    QbFunc::setGInt(IntSlot::EnemyFigure, r.figure);
    QbFunc::setGInt(IntSlot::EnemyTactic, r.tactic);
    QbFunc::Fu_setAllCloseValue(r.closeness.c_str());
    QbFunc::setGString(StringSlot::EnemyCloseness, r.enemyCloseness);
    QbFunc::setGString(StringSlot::OpponentTitle, r.title);
    QbFunc::setGString(StringSlot::OpponentTitleEnd, r.titleEnd);
    QbFunc::setGInt(IntSlot::ArmyBattle, r.armyBattle);
    QbFunc::setGInt(IntSlot::BattleBackground, r.background);
    if (army)
        QbFunc::setGInt(IntSlot::BattleCity, visitedCity);
    QbFunc::setGString(StringSlot::OpponentTalk, r.talk);
    // The city record takes its name, picture, kind and talk from the slots written above.
    platform::RefPtr<QbBossData> record = makeRecord<QbBossData>();
    // The same field 3 goes to a different parser by kind, and 0 means accepted. This line must
    // stay below the slot writes, or the city parser would pick up values left by an earlier
    // opponent.
    const int parsed = army ? record->createFromString(r.team) : record->createFromCityString(r.team);
    if (parsed == 0) {
        // The record is appended and the array is not emptied here, so records already in it stay
        // in front of the new one.
        G_aBossData.push_back(record);
        result.teamAdded = true;
    }
    // The balances replace the stored values and are not added to them, so applying the same reply
    // twice leaves the same points.
    shQbEvn.setIntegerForKey("ARMY_P1", r.points1);
    shQbEvn.setIntegerForKey("ARMY_P2", r.points2);
    if (army) {
        QbFunc::setGInt(IntSlot::CityDefence, r.cityDefence);
        shQbEvn.setIntegerForKey("ARMY_P6", r.diamonds);
    }
    return result;
}

// Applying the army sync reply: the fixed order of its fields into the store, the slots and the arrays.
#include "home/ArmySyncApply.h"

#include "core/FieldList.h"
#include "core/KeyBatch.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"

#include <string>

ArmySyncApplied applyArmySyncFields(const FieldList& fields)
{
    ArmySyncApplied applied;
    static const char* const kPointKeys[] = { "ARMY_P1", "ARMY_P2", "ARMY_P3", "ARMY_P4", "ARMY_P5" };
    for (std::size_t i = 0; i < 5; ++i)
        shQbEvn.setIntegerForKey(kPointKeys[i], fields.number(2 + i));
    if (fields.size() >= 24)
        shQbEvn.setIntegerForKey("ARMY_P6", fields.number(22));
    if (fields.size() >= 25)
        shQbEvn.setIntegerForKey("ARMY_P26", fields.number(23));
    shQbEvn.setIntegerForKey("ARMY_LV", fields.number(7));
    if (fields.number(8) != shQbEvn.getIntegerForKey("ARMY_VIPLV"))
        QbFunc::setArmyVip(fields.number(8));
    if (QbFunc::getGInt(IntSlot::DayState) == 1) {
        QbFunc::setStringForKey("QB_LASD", QbFunc::QbFormat("%lu", QbFunc::getDateQB()).c_str());
        QbFunc::setGInt(IntSlot::DayState, 2);
    }
    std::string greeting = fields.text(9);
    for (char& c : greeting)
        if (c == '-')
            c = '\n';
    QbFunc::setGString(StringSlot::SyncGreeting, greeting);
    QbFunc::setGString(StringSlot::SyncText26, fields.text(10));
    QbFunc::setGString(StringSlot::SyncText27, fields.text(11));

    const std::string settings = fields.text(15);
    if (!settings.empty()) {
        // The account's own credentials are never taken from a sync reply, not even by a store
        // that fills up between the import and their save: one commit holds both.
        const QbEnv before = shQbEvn;
        const std::string email = shQbEvn.getStringForKey("ARMY_EMAIL");
        const std::string pass = shQbEvn.getStringForKey("ARMY_PASS");
        KeyBatch batch;
        if (QbFunc::recoveryVirData(settings.c_str()) != 0) {
            shQbEvn.setStringForKey("ARMY_EMAIL", email.c_str());
            shQbEvn.setStringForKey("ARMY_PASS", pass.c_str());
            // Unkept, the settings stay as stored, as for an import that fails.
            if (shQbEvn.saveEnvData() != 1 || !batch.commit()) {
                shQbEvn = before;
                applied.settingsKept = false;
            }
        }
        applied.settingsReplaced = true;
    }
    const std::string roles = fields.text(16);
    if (!roles.empty()) {
        QbFunc::recoveryRoleData(roles.c_str());
        QbFunc::setGInt(IntSlot::ArmySynced, 1);
    } else if (QbFunc::getGInt(IntSlot::ArmySynced) == 0) {
        applied.status = -12;
        return applied;
    }
    QbFunc::readEquM(fields.text(13).c_str());
    QbFunc::readEquD(fields.text(14).c_str());
    QbFunc::setGInt(IntSlot::BaseMoney, fields.number(17));
    QbFunc::readCityM(fields.text(18).c_str());
    QbFunc::readOreM(fields.text(19).c_str());
    // The counts follow the ore types they count.
    QbFunc::G_setOreNumFormString(fields.text(12).c_str());
    QbFunc::setGInt(IntSlot::DiamondProducts, fields.number(20));
    const std::string diamonds = fields.text(21);
    if (diamonds.size() >= 4)
        QbFunc::setGString(StringSlot::DiamondList, diamonds);
    return applied;
}

// The army sync reply applied to the settings store, the slots and the record arrays, apart from the scene.
#pragma once

class FieldList;

// What applying left for the scene to show.
struct ArmySyncApplied {
    int status = 0; // 0 applied; -12 no role list in the reply and none held
    bool settingsReplaced = false; // field 15 replaced the settings store
    bool settingsKept = true; // false when the store could not keep them: the stored ones stay
};

// Applies a success reply that has at least 22 fields, in the reply's fixed order: points and
// level, VIP level, the day mark, the greeting and texts, the settings store (keeping the
// local "ARMY_EMAIL" and "ARMY_PASS"), the role lists, equipment, base money, cities, ore
// types, ore counts, the side-bar flag and the diamond list. With no role list in the reply
// while none is held it stops after the settings store. Fields are read through the bounded
// reader, so a shorter list reads empty texts and zeros, never past its end.
ArmySyncApplied applyArmySyncFields(const FieldList& fields);

// A piece of equipment the army owns: nineteen numbers by name.
#pragma once

#include "model/NamedRecord.h"

#include <string>
#include <string_view>

// Held by G_aEquData; the role figure sums the bonuses of the items its role wears.
// Names match without letter case; a name outside the table reads as -1 and is never
// written (additions through it return -1).
class QbEquData : public model_detail::NamedIntRecord<19> {
public:
    static constexpr int kValueCount = kSize;
    static constexpr int kTextValueCount = 18; // "eaid" to "mp"; "eqindex" is never in a text
    static constexpr int kFirstBonus = 8; // "a"; ten bonuses "a" to "mp"
    static constexpr int kBonusCount = 10;

    QbEquData();
    ~QbEquData() override = default;

    // Every value 0, "eqindex" -1.
    virtual bool init();
    void initData();

    // getValueByName and setValueByName; the additions return the new value.
    using NamedIntRecord::plusValueByName;
    using NamedIntRecord::plusValueByNo;
    int plusExp(int delta) { return plusValueByName("exp", delta); }

    void setRoleID(int id) { setValueByName("roleid", id); }
    // Keeps the previous wearer in "roleidb" ("roleoldidb" for the role-table row).
    void changeRoleID(int id);
    void setRoleOldID(int row) { setValueByName("roleoldid", row); }
    void changeRoleOldID(int row);
    void setEqIndex(int index) { m_values[18] = index; }
    [[nodiscard]] int getEqIndex() const { return m_values[18]; }

    // Copies up to ten new bonuses into "a".."mp" (a count above 10 stops at "mp"),
    // then raises "lv" by 1.
    void lvUp(const int* values, int count);

    // The owned-item text: "eaid" to "mp", "_"-joined. Reading needs 18 items
    // (0, or -1 with nothing changed) and never touches "eqindex".
    [[nodiscard]] int readDataFromString(std::string_view text);
    [[nodiscard]] std::string genSaveString() const;
    // Stores the text, locally encoded, under the activity's key "QBRD<eaid>".
    int saveEquData() const;
};

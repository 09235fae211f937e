// The role record: 124 named integers, name, registration date, skill list, HP and MP.
#pragma once

#include "model/NamedRecord.h"

#include <string>
#include <string_view>

// One role of an army (or of an opposing army), shared by the role arrays, screens,
// figures and battles; whoever keeps one retains it (platform::RefPtr).
// The 124 values are read and written by name, matched without letter case by a
// linear search in table order. A name that is not in the table reads as -1, and
// writes and additions through it are ignored.
class QbRoleData : public model_detail::NamedIntRecord<124> {
public:
    static constexpr int kValueCount = kSize;
    // Table numbers of the values the arrays and sorts use directly.
    static constexpr int kID = 0;
    static constexpr int kFightFlag = 4;
    static constexpr int kFightNo = 5;
    static constexpr int kLevel = 7;
    static constexpr int kKind = 8;
    static constexpr int kExp = 24;
    static constexpr int kOldID = 26;

    QbRoleData();
    ~QbRoleData() override = default;

    // Back to the constructed state: texts empty, values 0, HP and MP -1.
    virtual bool init();
    void initData(bool unused = false);

    // Values by name (getValueByName, setValueByName) or by table number 0 to 123;
    // plusValue* add without overflowing and return the new value.
    using NamedIntRecord::getValueByNo;
    using NamedIntRecord::plusValueByName;
    using NamedIntRecord::plusValueByNo;
    int plusExp(int delta) { return plusValueByName("m_nExp", delta); }
    // The name of value `number`, or empty outside the table.
    [[nodiscard]] static std::string_view nameOfValue(int number);
    [[nodiscard]] static int indexOfValue(std::string_view name);

    [[nodiscard]] std::string getName() const { return m_name; }
    [[nodiscard]] std::string getRegDate() const { return m_regDate; }
    // The server's skill list, numbers joined by "-", kept as it came.
    [[nodiscard]] std::string getSkillList() const { return m_skillList; }
    void setName(std::string_view text) { m_name = text; }
    void setRegDate(std::string_view text) { m_regDate = text; }
    void setSkillList(std::string_view text) { m_skillList = text; }

    // Reads a server role text: 124 numbers, the registration date and the skill list,
    // "_"-joined. 0 on success; -1 for fewer than 124 items, with nothing changed.
    // A text of 124 or 125 items keeps the previous date and skill list. The name is
    // the army's ("ARMY_NAME") for m_nID 1, else the role table's cell for m_nOldID in
    // the language's column (empty for a row the table does not have).
    [[nodiscard]] int readSaveDataFromString200(std::string_view text);
    // The 124 values, "_"-joined (no texts, no HP and MP).
    [[nodiscard]] std::string genSaveString() const;
    // Eleven numbers: id, fight number, level, experience, fame and six sums
    // (abilities, techniques, training, skill counts, talents, equipment slots).
    [[nodiscard]] std::string getAblitySumString() const;
    // The same, also handing out experience, fame, level and the six sums.
    std::string getAblitySumString(int& exp, int& fame, int& level, int& abilitySum, int& wazaSum,
        int& singleExpSum, int& skillCountSum, int& talentSum, int& equipmentSum) const;
    // 72 numbers: fight number, level, values 9-22, experience, fame, 34-51, 54-80, 84-92.
    [[nodiscard]] std::string genAblityString() const;

    // Mode 1 is the fight-team editor's copy of the fight number; any other mode m_nFightNo.
    [[nodiscard]] int getFightNo(int mode) const;
    void setFightNo(int value, int mode);
    // Mode 1 copies the editing number into m_nFightNo; any other mode the reverse.
    void syncFightNo(int mode);

    void refreshMpHp();
    // The record keeps nothing by itself; the server holds the army.
    int saveRoleData() { return 0; }

    // Battle state written by the role figure; not part of any text. -1 until computed.
    int m_nHp = -1;
    int m_nMaxHp = -1;
    int m_nMp = -1;
    int m_nMaxMp = -1;

private:
    int m_editFightNo = 0;
    std::string m_name;
    std::string m_regDate;
    std::string m_skillList;
};

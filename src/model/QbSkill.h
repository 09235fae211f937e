// One skill a role can use, filled from a row of the skill table (data file 4).
#pragma once

#include "platform/Ref.h"

#include <string>
#include <string_view>

// The skill table's columns of a skill's name and comment in the language of int slot 2
// (1, 2, or any other).
[[nodiscard]] constexpr int skillNameColumn(int language)
{
    return language == 1 ? 3 : language == 2 ? 14 : 16;
}
[[nodiscard]] constexpr int skillCommentColumn(int language)
{
    return language == 1 ? 10 : language == 2 ? 15 : 17;
}

// The battles and the role property sheet fill the twelve values directly. Some of
// them go by two names, as the screens that read them call them; both name the same
// value.
class QbSkill : public platform::Ref {
public:
    QbSkill() = default;
    ~QbSkill() override = default;

    virtual bool init();
    void releaseString() { }

    void setName(std::string_view text) { m_name = text; }
    void setComment(std::string_view text) { m_comment = text; }
    [[nodiscard]] std::string getName() const { return m_name; }
    [[nodiscard]] std::string getComment() const { return m_comment; }

    int m_nOrder = 0; // value 1: 0, or the 1-based place among an enemy's skills
    int m_nMinLv = 0; // value 2, column 1: lowest level
    int m_nMaxLv = 0; // value 3, column 2: highest level
    int m_nPower = 0; // value 4, column 4
    int m_nSpeedPlus = 0; // value 5, column 5
    int m_nHitPlus = 0; // value 6, column 6
    int m_nSkillValue8 = 0; // value 7, column 8
    int m_nMpCost = 0; // value 8, column 9
    int m_nCritPlus = 0; // value 9, column 7
    int m_nType = 0; // value 10, column 11
    int m_nEffKind = 0; // value 11, column 12
    int m_nElement = 0; // value 12, column 13

    int& m_nNumber = m_nOrder;
    int& m_nMinLevel = m_nMinLv;
    int& m_nMaxLevel = m_nMaxLv;
    int& m_nValue8 = m_nSkillValue8;
    int& m_nEffectNo = m_nEffKind;

private:
    std::string m_name;
    std::string m_comment;
};

// The enemy team record: a header and five member slots.
#pragma once

#include "platform/Ref.h"

#include <string>
#include <string_view>

// One opposing team: a boss or NPC team on a map area, a city garrison or a team the
// server sent. The home scene creates it and pushes it into G_aBossData or
// G_aBossDataCityDef only when the creating call returned 0; battles read the fields.
class QbBossData : public platform::Ref {
public:
    static constexpr int kMemberCount = 5;

    struct Member {
        std::string m_sRoleName;
        int m_nRoleRow = 0; // row of data table 2; 0 or less: the slot is empty
        int m_nRoleLevel = 0;
        int m_nSurrender = 0;
        int m_nExpReward = 0;
        int m_nFameReward = 0;
        std::string m_sCaption;
        int m_nRoleExp = 0; // negative: the battle derives it
        int m_nRoleFame = 0; // negative: the battle derives it
        std::string m_sSkillList = "12-12-2-3-1";
        std::string m_sContractMoney = "200-1000-5000";
    };

    QbBossData();
    ~QbBossData() override = default;

    // Every field back to its default.
    virtual bool init();
    void initData();

    // A team text: "#" sections, section 0 the header (12 "_" items), sections 1-5 the
    // members (7 to 11 items; a section under 5 bytes or 7 items is skipped).
    // 0; -1 without a "#" section; -2 for a header under 12 items (nothing changed).
    [[nodiscard]] int createFromString(std::string_view text);
    // A city garrison: header from the global slots, members from "#" sections of 12
    // "_" items. 0; -3 at a section under 5 bytes, -4 at one under 12 items; the
    // header and the slots read before the bad section stay set.
    [[nodiscard]] int createFromCityString(std::string_view text);
    // Header items 2 to 11 of a team text only (an empty talk item reads text 1270).
    // Same codes and checks as createFromString.
    [[nodiscard]] int editCommonInfoFromString(std::string_view text);
    void setTalkMsg(std::string_view text) { m_sTalkMsg = text; }

    std::string m_sName; // header item 0
    std::string m_sTitle; // header item 1: the opposing side's name
    // The duel and its reports call the first two header items by these names.
    std::string& m_sTeamId = m_sName;
    std::string& m_sTeamName = m_sTitle;
    int m_nPosX = 0;
    int m_nPosY = 0; // stored negated from the text
    int m_nDirection = 2;
    int m_nValue5 = 0;
    int m_nValue6 = 0;
    int m_nBackground = 0; // "bb%03d.png"
    std::string m_sTalkMsg;
    int m_nArmyBattle = 0; // 0: duel; else the army battle
    int m_nHideOnWin = 0;
    int m_nTactic = 0;
    Member m_aMember[kMemberCount];
};

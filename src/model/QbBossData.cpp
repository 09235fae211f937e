// Reading enemy team texts and city garrisons into the enemy team record.
#include "model/QbBossData.h"

#include "core/QbFunc.h"
#include "core/Saturate.h"
#include "model/RecordText.h"

using model_detail::splitItems;

namespace {

constexpr std::size_t kHeaderItems = 12;
constexpr std::size_t kMinMemberBytes = 5;

// Cuts a team text into its "#" sections and the "_" items of its header: -1 without
// a member section, -2 for a header under twelve items, else 0.
int splitTeamText(std::string_view text, FieldList& sections, FieldList& header)
{
    sections = splitItems(text, '#');
    if (sections.size() < 2)
        return -1;
    header = splitItems(sections.items()[0], '_');
    return header.size() < kHeaderItems ? -2 : 0;
}

// Header items 2 to 11 except the talk message, which the callers treat differently.
void setHeaderNumbers(QbBossData& boss, const FieldList& header)
{
    boss.m_nPosX = header.number(2);
    // The text gives the map's y growing downwards; the scene's grows upwards.
    // Negated in 64 bits so the lowest number saturates instead of overflowing.
    boss.m_nPosY = saturateToInt(-static_cast<long long>(header.number(3)));
    boss.m_nDirection = header.number(4);
    boss.m_nValue5 = header.number(5);
    boss.m_nValue6 = header.number(6);
    boss.m_nBackground = header.number(7);
    boss.m_nArmyBattle = header.number(9);
    boss.m_nHideOnWin = header.number(10);
    boss.m_nTactic = header.number(11);
}

// Role row, level, surrender value and the two rewards, from five items in a row;
// both member layouts carry them so.
void readMemberNumbers(QbBossData::Member& member, const FieldList& items, std::size_t first)
{
    member.m_nRoleRow = items.number(first);
    member.m_nRoleLevel = items.number(first + 1);
    member.m_nSurrender = items.number(first + 2);
    member.m_nExpReward = items.number(first + 3);
    member.m_nFameReward = items.number(first + 4);
}

} // namespace

QbBossData::QbBossData() = default;

bool QbBossData::init()
{
    initData();
    return true;
}

void QbBossData::initData()
{
    m_sName.clear();
    m_sTitle.clear();
    m_nPosX = 0;
    m_nPosY = 0;
    m_nDirection = 2;
    m_nValue5 = 0;
    m_nValue6 = 0;
    m_nBackground = 0;
    m_sTalkMsg.clear();
    m_nArmyBattle = 0;
    m_nHideOnWin = 0;
    m_nTactic = 0;
    for (Member& member : m_aMember)
        member = Member();
}

int QbBossData::createFromString(std::string_view text)
{
    FieldList sections;
    FieldList header;
    if (int code = splitTeamText(text, sections, header); code != 0)
        return code;

    m_sName = header.text(0);
    m_sTitle = header.text(1);
    setHeaderNumbers(*this, header);
    m_sTalkMsg = header.text(8);

    for (std::size_t i = 1; i <= static_cast<std::size_t>(kMemberCount) && i < sections.size(); ++i) {
        const std::string& section = sections.items()[i];
        if (section.size() < kMinMemberBytes)
            continue;
        FieldList items = splitItems(section, '_');
        if (items.size() < 7)
            continue;
        Member& member = m_aMember[i - 1];
        member.m_sRoleName = items.text(0);
        readMemberNumbers(member, items, 1);
        member.m_sCaption = items.text(6);
        // Older servers send only the first seven items; the rest keep what the slot had.
        if (items.has(7))
            member.m_nRoleExp = items.number(7);
        if (items.has(8))
            member.m_nRoleFame = items.number(8);
        if (items.has(9))
            member.m_sSkillList = items.text(9);
        if (items.has(10))
            member.m_sContractMoney = items.text(10);
    }
    return 0;
}

int QbBossData::createFromCityString(std::string_view text)
{
    m_sName = QbFunc::getGString(StringSlot::OpponentId);
    m_sTitle
        = QbFunc::getGString(StringSlot::OpponentTitle) + QbFunc::getGString(StringSlot::OpponentTitleEnd);
    m_nPosX = 0;
    m_nPosY = 0;
    m_nDirection = 1;
    m_nValue5 = 0;
    m_nValue6 = 0;
    m_nBackground = QbFunc::getGInt(IntSlot::BattleBackground);
    m_sTalkMsg = QbFunc::getGString(StringSlot::OpponentTalk);
    m_nArmyBattle = QbFunc::getGInt(IntSlot::ArmyBattle);
    m_nHideOnWin = 1;
    m_nTactic = QbFunc::getGInt(IntSlot::EnemyTactic);

    // Items 9 to 11 hold the member's name in the three languages; another
    // language value falls back to the first language's name.
    int language = QbFunc::getGInt(IntSlot::Language);
    std::size_t captionItem = 9;
    if (language >= 1 && language <= 3)
        captionItem = static_cast<std::size_t>(8 + language);

    FieldList sections = splitItems(text, '#');
    for (std::size_t i = 0; i < static_cast<std::size_t>(kMemberCount) && i < sections.size(); ++i) {
        const std::string& section = sections.items()[i];
        if (section.size() < kMinMemberBytes)
            return -3;
        FieldList items = splitItems(section, '_');
        if (items.size() < 12)
            return -4;
        Member& member = m_aMember[i];
        readMemberNumbers(member, items, 0);
        member.m_nRoleExp = items.number(5);
        member.m_nRoleFame = items.number(6);
        member.m_sSkillList = items.text(7);
        member.m_sContractMoney = items.text(8);
        member.m_sCaption = items.text(captionItem);
    }
    return 0;
}

int QbBossData::editCommonInfoFromString(std::string_view text)
{
    FieldList sections;
    FieldList header;
    if (int code = splitTeamText(text, sections, header); code != 0)
        return code;
    setHeaderNumbers(*this, header);
    m_sTalkMsg = header.text(8).empty() ? QbFunc::getDataEnv(1270) : header.text(8);
    return 0;
}

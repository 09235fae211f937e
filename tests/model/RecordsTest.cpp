// Enemy team, equipment, city, tool, ore, team, camp and skill records: readers, codes and texts.
#include "ModelFixture.h"
#include "core/FieldList.h"
#include "model/QbBossData.h"
#include "model/QbCampData.h"
#include "model/QbCityData.h"
#include "model/QbEqu.h"
#include "model/QbEquData.h"
#include "model/QbEquDataM.h"
#include "model/QbEquIndex.h"
#include "model/QbOre.h"
#include "model/QbScript.h"
#include "model/QbSkill.h"
#include "model/QbTeam.h"
#include "model/QbTool.h"

#include <gtest/gtest.h>

using modeltest::joined;

namespace {

// Turns the game's text records into objects and checks fields, return codes and, where a record
// can write itself, the text it gives back. Fields are split at '_' and sections at '#'; a text
// with too few fields is refused with a negative code, while surplus fields are ignored. The enemy
// team tests combine this header with sections built by member, and tests that need data rows,
// slots or saved keys run on the started core.
const std::string kHeader = "Boss_Title_100_40_3_5_6_7_hello_1_1_4";

// Cuts the eleven possible items to the wanted count: seven end at the caption, eight add the
// experience, nine the fame, ten the skill list and eleven the contract money.
std::string member(const std::string& name, int row, int items)
{
    std::vector<std::string> all
        = { name, std::to_string(row), "20", "1", "300", "40", "cap", "-1", "-2", "9-9", "1-2-3" };
    all.resize(static_cast<std::size_t>(items));
    return joined(all, '_');
}

TEST(BossDataTest, TeamTextCodesAndHeader)
{
    auto boss = makeRecord<QbBossData>();
    EXPECT_EQ(boss->createFromString(kHeader), -1) << "no member section";
    // The codes tell the causes apart: -1 for a missing member section, -2 for a header with fewer
    // than twelve items.
    EXPECT_EQ(boss->createFromString("a_b_1_2_3_4_5_6_m_1_1#" + member("x", 2, 7)), -2)
        << "eleven header items";
    // The refused texts left the defaults in place, among them direction 2.
    EXPECT_EQ(boss->m_sName, "");
    EXPECT_EQ(boss->m_nDirection, 2);
    EXPECT_EQ(boss->createFromString(""), -1);

    // The thirteenth header item is ignored.
    ASSERT_EQ(boss->createFromString(kHeader + "_ignored#" + member("Ann", 12, 7)), 0);
    EXPECT_EQ(boss->m_sName, "Boss");
    // The first header item fills both the name and the team id.
    EXPECT_EQ(boss->m_sTeamId, "Boss");
    EXPECT_EQ(boss->m_sTeamName, "Title");
    EXPECT_EQ(boss->m_nPosX, 100);
    // The vertical position is stored with its sign turned: 40 in the text becomes -40.
    EXPECT_EQ(boss->m_nPosY, -40);
    EXPECT_EQ(boss->m_nDirection, 3);
    EXPECT_EQ(boss->m_nValue5, 5);
    EXPECT_EQ(boss->m_nValue6, 6);
    EXPECT_EQ(boss->m_nBackground, 7);
    EXPECT_EQ(boss->m_sTalkMsg, "hello");
    EXPECT_EQ(boss->m_nArmyBattle, 1);
    EXPECT_EQ(boss->m_nHideOnWin, 1);
    EXPECT_EQ(boss->m_nTactic, 4);
    // A refused text leaves a filled record as it was.
    EXPECT_EQ(boss->createFromString("a_b_1_2_3_4_5_6_m_1_1#" + member("x", 2, 7)), -2);
    // The header is complete here, but nothing follows the '#', which counts as no member section.
    EXPECT_EQ(boss->createFromString("Other_T_1_2_3_4_5_6_m_1_1_1#"), -1);
    EXPECT_EQ(boss->m_sName, "Boss");
    EXPECT_EQ(boss->m_nPosY, -40);
    EXPECT_EQ(boss->m_sTalkMsg, "hello");
    EXPECT_EQ(boss->m_aMember[0].m_sRoleName, "Ann");

    auto negated = makeRecord<QbBossData>();
    // The two separators in a row are an empty talk text, which keeps its place in the count and
    // stays empty.
    ASSERT_EQ(negated->createFromString("n_t_0_-40_0_0_0_0__0_0_0#" + member("x", 1, 7)), 0);
    EXPECT_EQ(negated->m_nPosY, 40);
    EXPECT_EQ(negated->m_sTalkMsg, "");
    // Turning the sign of -2147483648 does not fit an int, whose largest value is 2147483647.
    ASSERT_EQ(negated->createFromString("n_t_0_-2147483648_0_0_0_0__0_0_0#" + member("x", 1, 7)), 0);
    EXPECT_EQ(negated->m_nPosY, 2147483647) << "the lowest number saturates";
}

TEST(BossDataTest, MemberSectionsByLengthWithDefaultsForMissingItems)
{
    auto boss = makeRecord<QbBossData>();
    // A section's position decides its slot, so skipped sections leave gaps instead of moving
    // later ones up: Bob is third and goes to slot 2. There are six slots, so the seventh section
    // is dropped.
    std::string text = kHeader + "#" + member("Ann", 12, 7) + "#abc#" + member("Bob", 13, 11)
        + "#x_1_2_3_4_5#" + member("Cy", 14, 9) + "#" + member("Dee", 15, 8) + "#"
        + member("Seventh", 99, 11);
    ASSERT_EQ(boss->createFromString(text), 0);
    const auto& m = boss->m_aMember;
    EXPECT_EQ(m[0].m_sRoleName, "Ann");
    EXPECT_EQ(m[0].m_nRoleRow, 12);
    EXPECT_EQ(m[0].m_nRoleLevel, 20);
    EXPECT_EQ(m[0].m_nSurrender, 1);
    EXPECT_EQ(m[0].m_nExpReward, 300);
    EXPECT_EQ(m[0].m_nFameReward, 40);
    EXPECT_EQ(m[0].m_sCaption, "cap");
    // Ann's seven items stop at the caption, so the experience, skill list and contract money take
    // their defaults.
    EXPECT_EQ(m[0].m_nRoleExp, 0);
    EXPECT_EQ(m[0].m_sSkillList, "12-12-2-3-1");
    EXPECT_EQ(m[0].m_sContractMoney, "200-1000-5000");
    EXPECT_EQ(m[1].m_nRoleRow, 0) << "a section under five bytes is skipped";
    EXPECT_EQ(m[2].m_sRoleName, "Bob");
    EXPECT_EQ(m[2].m_nRoleExp, -1);
    EXPECT_EQ(m[2].m_nRoleFame, -2);
    EXPECT_EQ(m[2].m_sSkillList, "9-9");
    EXPECT_EQ(m[2].m_sContractMoney, "1-2-3");
    EXPECT_EQ(m[3].m_sRoleName, "") << "six items are too few";
    EXPECT_EQ(m[4].m_sRoleName, "Cy");
    // Nine items reach the fame but not the skill list.
    EXPECT_EQ(m[4].m_nRoleFame, -2);
    // The same list as Ann's although the role row is 14 and not 12, so this default does not
    // depend on the row.
    EXPECT_EQ(m[4].m_sSkillList, "12-12-2-3-1");
    for (const auto& slot : m)
        EXPECT_NE(slot.m_sRoleName, "Seventh");
}

// Editing takes the same text as creating but applies only the common values. An empty talk is
// replaced by data row 1270, whereas createFromString keeps it empty.
TEST_F(ModelFixture, BossEditKeepsNamesAndMembersAndFillsAnEmptyTalk)
{
    setRow(1270, "Come on!");
    startModel();
    auto boss = makeRecord<QbBossData>();
    ASSERT_EQ(boss->createFromString(kHeader + "#" + member("Ann", 12, 7)), 0);
    // The same codes as in createFromString: no '#' gives -1, a header that is too short gives -2.
    EXPECT_EQ(boss->editCommonInfoFromString("N2_T2_1"), -1);
    EXPECT_EQ(boss->editCommonInfoFromString("N2_T2_1_2#x"), -2);
    // The new name, title and member section are passed over, while the fourth item still changes
    // sign, from 2 to -2.
    ASSERT_EQ(boss->editCommonInfoFromString("N2_T2_1_2_0_0_0_9__0_0_8#" + member("Zed", 3, 7)), 0);
    EXPECT_EQ(boss->m_sName, "Boss");
    EXPECT_EQ(boss->m_sTitle, "Title");
    EXPECT_EQ(boss->m_nPosY, -2);
    EXPECT_EQ(boss->m_nBackground, 9);
    EXPECT_EQ(boss->m_nTactic, 8);
    EXPECT_EQ(boss->m_sTalkMsg, "Come on!");
    EXPECT_EQ(boss->m_aMember[0].m_sRoleName, "Ann");
}

TEST_F(ModelFixture, CityGarrisonTakesItsHeaderFromSlotsAndCaptionsByLanguage)
{
    startModel();
    // A garrison text holds members only, so these slots must be set before createFromCityString
    // is called.
    QbFunc::setGString(StringSlot::OpponentId, "key");
    QbFunc::setGString(StringSlot::OpponentTitle, "Red ");
    QbFunc::setGString(StringSlot::OpponentTitleEnd, "Fort");
    QbFunc::setGString(StringSlot::OpponentTalk, "talk");
    QbFunc::setGInt(IntSlot::BattleBackground, 12);
    QbFunc::setGInt(IntSlot::ArmyBattle, 1);
    QbFunc::setGInt(IntSlot::EnemyTactic, 5);
    // Twelve items starting with the role row and ending with one caption for each of three
    // languages; there is no role name among them.
    std::string section = "31_40_1_200_30_-1_-1_1-2_9-9_nameS_nameT_nameJ";
    struct Case {
        int language;
        // Languages outside 1 to 3 fall back to the first caption.
        const char* caption;
    } cases[] = { { 1, "nameS" }, { 2, "nameT" }, { 3, "nameJ" }, { 0, "nameS" }, { 9, "nameS" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        QbFunc::setGInt(IntSlot::Language, c.language);
        auto boss = makeRecord<QbBossData>();
        // The second section is checked, so the language choice must hold beyond the first slot.
        ASSERT_EQ(boss->createFromCityString(section + "#" + section), 0);
        EXPECT_EQ(boss->m_aMember[1].m_sCaption, c.caption);
    }
    auto boss = makeRecord<QbBossData>();
    ASSERT_EQ(boss->createFromCityString(section), 0);
    EXPECT_EQ(boss->m_sName, "key");
    // The two title slots are joined as they are; the blank comes from the first one.
    EXPECT_EQ(boss->m_sTitle, "Red Fort");
    EXPECT_EQ(boss->m_nDirection, 1);
    EXPECT_EQ(boss->m_nBackground, 12);
    EXPECT_EQ(boss->m_sTalkMsg, "talk");
    EXPECT_EQ(boss->m_nArmyBattle, 1);
    EXPECT_EQ(boss->m_nHideOnWin, 1);
    EXPECT_EQ(boss->m_nTactic, 5);
    EXPECT_EQ(boss->m_aMember[0].m_nRoleRow, 31);
    EXPECT_EQ(boss->m_aMember[0].m_nRoleExp, -1);
    EXPECT_EQ(boss->m_aMember[0].m_sSkillList, "1-2");
    EXPECT_EQ(boss->m_aMember[0].m_sContractMoney, "9-9");
    // The section carries no name, so this stays empty.
    EXPECT_EQ(boss->m_aMember[0].m_sRoleName, "");

    auto shortSection = makeRecord<QbBossData>();
    // Unlike createFromString, a short section ends the read with -3. What was read before it
    // stays: the header and slot 0 are filled, but the valid third section is never reached.
    EXPECT_EQ(shortSection->createFromCityString(section + "#ab#" + section), -3);
    EXPECT_EQ(shortSection->m_aMember[0].m_nRoleRow, 31);
    EXPECT_EQ(shortSection->m_aMember[2].m_nRoleRow, 0);
    EXPECT_EQ(shortSection->m_sName, "key");
    auto fewItems = makeRecord<QbBossData>();
    // Eleven items are one too few.
    EXPECT_EQ(fewItems->createFromCityString("1_2_3_4_5_6_7_8_9_10_11"), -4);
    // With no section at all there is nothing to refuse, so the result is 0.
    EXPECT_EQ(makeRecord<QbBossData>()->createFromCityString(""), 0);
}

TEST_F(ModelFixture, ShopItemReadsItsEntryAndListsPositiveBonuses)
{
    // Data rows 1033 to 1042 are the formats for the ten bonuses, in the order of the item's
    // values 4 to 13.
    const char* names[] = { "a", "d", "fara", "fard", "cea", "ced", "speed", "luck", "hp", "mp" };
    for (int i = 0; i < 10; ++i)
        setRow(1033 + i, std::string(names[i]) + "+%d");
    startModel();
    auto item = makeRecord<QbEqu>();
    // Fifteen items, too few for fourteen numbers followed by name, picture, comment and can-use
    // list.
    EXPECT_EQ(item->readSaveDataFromString("1_2_3_4_5_6_7_8_9_10_11_12_13_Sword_pic"), -1);
    EXPECT_EQ(item->getName(), "");
    ASSERT_EQ(
        item->readSaveDataFromString("5_1_900_3_0_0_0_0_0_0_5_0_30_-2_Sword_sw.png_Sharp#very sharp_1-2_x"),
        0);
    EXPECT_EQ(item->getValueByName("EQID"), 5);
    EXPECT_EQ(item->getValueByName("pirce"), 900);
    EXPECT_EQ(item->getValueByIndex(13), -2);
    // There are fourteen numbers, so 13 is the last index and 14 gives -1.
    EXPECT_EQ(item->getValueByIndex(14), -1);
    EXPECT_EQ(item->getName(), "Sword");
    EXPECT_EQ(item->getImage(), "sw.png");
    // The short comment ends at the '#'; the long one keeps the whole text.
    EXPECT_EQ(item->getCommentS(), "Sharp");
    EXPECT_EQ(item->getCommentD(), "Sharp#very sharp");
    EXPECT_EQ(item->getCanList(), "1-2");
    // Only values above 0 are listed: speed is 5 and hp 30, while the mp of -2 and the zeros are
    // left out.
    EXPECT_EQ(item->getAblityPlusString(), "speed+5,hp+30");

    // The trailing separator leaves seventeen items after the split, which is accepted as an empty
    // last field.
    ASSERT_EQ(item->readSaveDataFromString("5_1_900_3_0_0_0_0_0_0_0_0_0_0_Axe_ax.png_Plain_"), 0);
    EXPECT_EQ(item->getCommentS(), "Plain");
    EXPECT_EQ(item->getCanList(), "") << "an empty can-use list at the end";
    EXPECT_EQ(item->getAblityPlusString(), "");
}

TEST(EquipmentRecordTest, OwnedItemTextRoundTripsAndKeepsItsTypeIndex)
{
    // A fresh record writes eighteen zeros, the full length of an owned item's text.
    auto item = makeRecord<QbEquData>();
    std::string zeros = item->genSaveString();
    EXPECT_EQ(zeros, "0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0");
    ASSERT_EQ(item->readDataFromString(zeros), 0);
    // The type index is -1 until it is linked, because 0 would be the first type in the list.
    EXPECT_EQ(item->getEqIndex(), -1);

    ASSERT_EQ(item->readDataFromString("9_4_2_5_0_7_0_100_1_2_3_4_5_6_7_8_9_10_55"), 0);
    EXPECT_EQ(item->getEqIndex(), -1) << "the type index is never read from a text";
    EXPECT_EQ(item->genSaveString(), "9_4_2_5_0_7_0_100_1_2_3_4_5_6_7_8_9_10");
    EXPECT_EQ(item->readDataFromString("1_2_3_4_5_6_7_8_9_10_11_12_13_14_15_16_17"), -1);
    EXPECT_EQ(item->getValueByName("EAID"), 9);

    // The current id moves to the "b" field before the new one is stored, so the 5 from the text
    // ends up in roleidb. The old-id pair works the same way with its 7.
    item->changeRoleID(12);
    EXPECT_EQ(item->getValueByName("roleid"), 12);
    EXPECT_EQ(item->getValueByName("roleidb"), 5);
    item->changeRoleOldID(3);
    EXPECT_EQ(item->getValueByName("roleoldidb"), 7);
    const int bonuses[10] = { 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 };
    // The bonuses are replaced and not added, so "a" goes from 1 to 11, while the level rises by
    // one, from 2 to 3.
    item->lvUp(bonuses, 10);
    EXPECT_EQ(item->getValueByName("lv"), 3);
    EXPECT_EQ(item->getValueByName("a"), 11);
    EXPECT_EQ(item->getValueByName("mp"), 20);
    const int tooMany[12] = { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 };
    // The record has ten bonus fields, so two entries too many must not spill into what follows
    // them.
    item->lvUp(tooMany, 12);
    EXPECT_EQ(item->getEqIndex(), -1) << "a count above ten stops at mp";
    EXPECT_EQ(item->plusExp(5), 105);
    // An unknown name gives -1, which a caller cannot tell from a stored -1.
    EXPECT_EQ(item->getValueByName("unknown"), -1);
    EXPECT_EQ(item->plusValueByName("unknown", 1), -1);
}

TEST(EquipmentRecordTest, MasterTextNeedsSixItems)
{
    auto type = makeRecord<QbEquDataM>();
    EXPECT_EQ(type->readDataFromString("1_2_3_Sword_pic"), -1);
    ASSERT_EQ(type->readDataFromString("7_2_3_Sword_pic.png_0"), 0);
    EXPECT_EQ(type->getValueByName("Type"), 3);
    EXPECT_EQ(type->getEqName(), "Sword");
    EXPECT_EQ(type->getEqPic(), "pic.png");
    EXPECT_EQ(type->getCanList(), "0");
    EXPECT_EQ(type->genSaveString(), "7_2_3_Sword_pic.png_0");
    EXPECT_EQ(type->getValueByName("lv"), -1);
    auto row = makeRecord<QbEquIndex>();
    // -1 marks a row without a type, as 0 is a valid index.
    EXPECT_EQ(row->m_nTypeIndex, -1);
    EXPECT_EQ(row->m_nState, 0);
}

TEST_F(ModelFixture, OwnedItemsMasterEntriesAndCitiesAreStoredUnderDistinctKeys)
{
    startModel();
    // All three records get id 5, so only the key prefixes QBRD, QBRDM and QBRC keep them apart.
    auto item = makeRecord<QbEquData>();
    ASSERT_EQ(item->readDataFromString("5_5_1_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0"), 0);
    auto type = makeRecord<QbEquDataM>();
    ASSERT_EQ(type->readDataFromString("5_1_2_Sword_pic_0"), 0);
    EXPECT_EQ(item->saveEquData(), 1);
    EXPECT_EQ(type->saveEquData(), 1);
    EXPECT_EQ(QbFunc::decodeForLocal(QbFunc::getStringForKey("QBRD5")), item->genSaveString());
    EXPECT_EQ(QbFunc::decodeForLocal(QbFunc::getStringForKey("QBRDM5")), type->genSaveString());

    // A city goes under its id with the request-body encoding.
    auto city = makeRecord<QbCityData>();
    city->setStringValueByName("ct_id", "5");
    city->setStringValueByName("ct_name_s", "Gate");
    EXPECT_EQ(city->saveCityData(), 1);
    EXPECT_EQ(QbFunc::decodeForHttp(QbFunc::getStringForKey("QBRC5")), city->genSaveString());
    // Reading the item once more shows that saving the city did not overwrite it.
    EXPECT_EQ(QbFunc::decodeForLocal(QbFunc::getStringForKey("QBRD5")), item->genSaveString());
}

// Builds the forty fields: eight descriptive ones, ct_p1 to ct_p30 holding 10 to 300 in steps of
// ten, then the main role and its level.
std::string cityText(const std::string& last)
{
    std::vector<std::string> fields = { "12", "S", "T", "J", "kana", "3", "lin", "comment" };
    for (int i = 1; i <= 30; ++i)
        fields.push_back(std::to_string(i * 10));
    fields.push_back("77");
    fields.push_back(last);
    return joined(fields, '_');
}

TEST(CityRecordTest, CityTextRoundTripsAndAcceptsAnEmptyLastField)
{
    auto city = makeRecord<QbCityData>();
    ASSERT_EQ(city->readDataFromString(cityText("5")), 0);
    EXPECT_EQ(city->genSaveString(), cityText("5"));
    // The tenth numbered value is 10 x 10; the capitals in the next check show that names match in
    // either case.
    EXPECT_EQ(city->getIntValueByName("ct_p10"), 100);
    EXPECT_EQ(city->getStringValueByName("CT_MAINROLELV"), "5");

    auto emptyLast = makeRecord<QbCityData>();
    ASSERT_EQ(emptyLast->readDataFromString(cityText("")), 0) << "39 items after the split, last field empty";
    EXPECT_EQ(emptyLast->getStringValueByName("ct_mainrole"), "77");
    EXPECT_EQ(emptyLast->getStringValueByName("ct_mainrolelv"), "");
    EXPECT_EQ(emptyLast->genSaveString(), cityText(""));

    // Cuts the last field together with its separator. This also splits into 39 items, so only the
    // trailing separator tells an empty last field from a missing one.
    std::string thirtyNine = cityText("5");
    thirtyNine.erase(thirtyNine.rfind('_'));
    EXPECT_EQ(city->readDataFromString(thirtyNine), -1) << "a field really missing";
    EXPECT_EQ(city->readDataFromString(cityText("5") + "_extra"), 0);
    EXPECT_EQ(city->getStringValueByName("ct_mainrolelv"), "5");
    EXPECT_EQ(city->readDataFromString(""), -1);
}

TEST(CityRecordTest, FieldsByNameNumberAndLanguage)
{
    auto city = makeRecord<QbCityData>();
    ASSERT_EQ(city->readDataFromString(cityText("5")), 0);
    EXPECT_EQ(city->getCityNameWithLang(1), "S");
    EXPECT_EQ(city->getCityNameWithLang(2), "T");
    // An unknown language gives the second name here, while garrison captions fall back to the
    // first.
    EXPECT_EQ(city->getCityNameWithLang(7), "T");
    EXPECT_EQ(city->getCityNameWithLang(3), "J");
    // Fields are kept as text and converted for arithmetic: "12" plus 5 is stored as "17", an
    // empty field counts as 0, and "7a" reads as 7.
    city->setStringValueByName("ct_p1", "12");
    EXPECT_EQ(city->plusValueByName("ct_p1", 5), 17);
    EXPECT_EQ(city->getStringValueByName("ct_p1"), "17");
    city->setStringValueByName("ct_p2", "");
    EXPECT_EQ(city->plusValueByName("ct_p2", 5), 5);
    city->setStringValueByName("ct_p3", "7a");
    EXPECT_EQ(city->getIntValueByName("ct_p3"), 7);
    EXPECT_EQ(city->setIntValueByName("CT_ID", -4), -4);
    EXPECT_EQ(city->getStringValueByName("ct_id"), "-4");
    // Numbers run from 0 to 39, so 39 is the main role's level, 5 + 1 = 6, and 40 is out of range.
    EXPECT_EQ(city->plusValueByNo(39, 1), 6);
    EXPECT_EQ(city->plusValueByNo(40, 1), -1);
    EXPECT_EQ(city->getIntValueByName("nope"), -1);
    EXPECT_EQ(city->getStringValueByName("nope"), "");
}

TEST(SmallRecordTest, ToolTextAndCommentRule)
{
    auto tool = makeRecord<QbTool>();
    // Seven items are refused; a tool needs eight.
    EXPECT_EQ(tool->readSaveDataFromString("t1_Potion_2_300_p.png_Heals. Fast. Now_1"), -1);
    ASSERT_EQ(tool->readSaveDataFromString("t1_Potion_2_300_p.png_Heals. Fast. Now_1_7_x"), 0);
    EXPECT_EQ(tool->getId(), "t1");
    EXPECT_EQ(tool->getName(), "Potion");
    EXPECT_EQ(tool->m_nNumber2, 2);
    EXPECT_EQ(tool->m_nPrice, 300);
    EXPECT_EQ(tool->getImage(), "p.png");
    // A tool's short comment ends before the first full stop, and without one it is the whole
    // text.
    EXPECT_EQ(tool->getCommentS(), "Heals");
    EXPECT_EQ(tool->getCommentD(), "Heals. Fast. Now");
    EXPECT_EQ(tool->m_nSingle, 1);
    EXPECT_EQ(tool->m_nNumber7, 7);
    tool->setComment("No stop");
    EXPECT_EQ(tool->getCommentS(), "No stop");
}

TEST(SmallRecordTest, OreTextAndCount)
{
    auto ore = makeRecord<QbOre>();
    EXPECT_EQ(ore->readDataFromString("1_Gold_shiny_g.png_30_40"), -1);
    // Set before the read, to show that a successful read leaves the count alone.
    ore->setNum(9);
    ASSERT_EQ(ore->readDataFromString("1_Gold_shiny_g.png_30_40_2_extra"), 0);
    EXPECT_EQ(ore->getNum(), 9) << "the count is not part of the text";
    EXPECT_EQ(ore->getStringValueByName("OR_NAME"), "Gold");
    EXPECT_EQ(ore->plusValueByName("or_price1", -5), 25);
    EXPECT_EQ(ore->getIntValueByName("needver"), 2);
    EXPECT_EQ(ore->plusNum(3), 12);
    EXPECT_EQ(ore->getIntValueByName("x"), -1);
}

TEST(SmallRecordTest, TeamTextFillsWholeTriplesUpToSix)
{
    // Four leading items are followed by triples of role row, level and skill: 14 items give (14 -
    // 4) / 3 = 3 whole triples and one left over, and 25 would give seven but stop at six.
    struct Case {
        int items;
        int filledSlots;
    } cases[] = { { 6, -1 }, { 7, 1 }, { 13, 3 }, { 14, 3 }, { 22, 6 }, { 25, 6 }, { 31, 6 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        std::vector<std::string> items = { "110", "3", "9", "Camp" };
        // Each row item holds its own position, so slot s must show 4 + 3 * s.
        for (int i = 4; i < c.items; ++i)
            items.push_back(i % 3 == 1 ? std::to_string(i) : i % 3 == 2 ? "5" : "N");
        auto team = makeRecord<QbTeam>();
        int result = team->readDataFromString(joined(items, '_'));
        if (c.filledSlots < 0) {
            EXPECT_EQ(result, -1);
            // A refused text keeps the defaults, background 105 and tactic 1.
            EXPECT_EQ(team->m_nBackground, 105);
            EXPECT_EQ(team->m_nTactic, 1);
            continue;
        }
        ASSERT_EQ(result, 0);
        EXPECT_EQ(team->m_nBackground, 110);
        EXPECT_EQ(team->m_nTactic, 3);
        EXPECT_EQ(team->m_nValue3, 9);
        EXPECT_EQ(team->m_sName, "Camp");
        for (int s = 0; s < QbTeam::kSlotCount; ++s) {
            bool filled = s < c.filledSlots;
            EXPECT_EQ(team->m_aSlot[s].m_nRoleRow, filled ? 4 + 3 * s : 0) << s;
            // Slots without a triple stay at level 1.
            EXPECT_EQ(team->m_aSlot[s].m_nLevel, filled ? 5 : 1) << s;
            // "N" stands for no skill and is stored as an empty text.
            EXPECT_EQ(team->m_aSlot[s].m_sSkill, "") << s;
        }
    }
    auto team = makeRecord<QbTeam>();
    // Only the exact text "N" means none, so "No" is kept, and slots 6 and -1 are ignored.
    team->setSkill(0, "N");
    team->setSkill(1, "No");
    team->setSkill(6, "x");
    team->setSkill(-1, "x");
    EXPECT_EQ(team->m_aSlot[0].m_sSkill, "");
    EXPECT_EQ(team->m_aSlot[1].m_sSkill, "No");
}

TEST(SmallRecordTest, CampTextAndSkillAliases)
{
    auto camp = makeRecord<QbCampData>();
    // A single item is refused; the id stays 0 although it could be read.
    EXPECT_EQ(camp->readDataFromString("12"), -1);
    EXPECT_EQ(camp->m_nId, 0);
    ASSERT_EQ(camp->readDataFromString("12_North_x"), 0);
    EXPECT_EQ(camp->m_nId, 12);
    EXPECT_EQ(camp->m_sName, "North");

    auto skill = makeRecord<QbSkill>();
    // Each value is written under one name and read under another, so both names must refer to the
    // same storage.
    skill->m_nNumber = 3;
    skill->m_nMinLevel = 10;
    skill->m_nEffectNo = 44;
    skill->m_nValue8 = 8;
    EXPECT_EQ(skill->m_nOrder, 3);
    EXPECT_EQ(skill->m_nMinLv, 10);
    EXPECT_EQ(skill->m_nEffKind, 44);
    EXPECT_EQ(skill->m_nSkillValue8, 8);
    // Calling init again resets the filled record.
    EXPECT_TRUE(skill->init());
    EXPECT_EQ(skill->m_nNumber, 0);
    auto script = makeRecord<QbScript>();
    // The '#' that separates sections elsewhere has no meaning in a script message.
    script->setMsg("hi#there");
    EXPECT_EQ(script->getMsg(), "hi#there");
}

} // namespace

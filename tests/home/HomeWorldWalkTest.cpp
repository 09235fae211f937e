// The home scene's world walked as a player walks it, over real HTTP: signposts pressed, a boss
// tapped, its battle fought to the end over frames, and the way on.
#include "HomeFixture.h"
#include "battle/QbPk2All.h"
#include "battle/QbPkAll.h"
#include "core/CsvUtil.h"
#include "core/FieldList.h"
#include "core/QbEnv.h"
#include "home/QbBtnList.h"
#include "model/PlayerV2.h"
#include "model/QbFuncRecords.h"
#include "model/QbTeam.h"
#include "platform/Menu.h"
#include "platform/MenuItem.h"
#include "platform/TestDriver.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr int kPicture = 12;
constexpr const char* kNpcReportPath = "/qb/npc.php";

class HomeWorldWalkTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        const std::pair<int, const char*> rows[]
            = { { 384, "%d won %d %d %d %d" }, { 385, "lost" }, { 387, "won %d %d" }, { 402, "+%d" },
                  { 506, "report failed" }, { 687, "turn %d, %d left" }, { 1194, "%s against %s" },
                  { 1195, "/qb/npc.php.bak" }, { 1201, "nobody stands" }, { 1271, "%s meets %s" } };
        for (const auto& [row, text] : rows)
            setRow(row, text);
        // Role rows 1 and 2 are the army's kind (skill group 1), 3 the boss's (group 2); all show
        // picture 12.
        std::string roles;
        for (int row = 0; row <= 4; ++row) {
            std::vector<std::string> cells(61, "0");
            cells[0] = std::to_string(row);
            cells[1] = std::to_string(kPicture);
            cells[2] = row <= 2 ? "Hero" : "Wolf";
            cells[3] = row <= 2 ? "1" : "2";
            cells[4] = "1";
            cells[5] = std::to_string(row);
            cells[6] = cells[8] = row <= 2 ? "900" : "5"; // attack
            cells[7] = cells[9] = row <= 2 ? "300" : "1"; // defence
            cells[13] = "20"; // speed
            cells[14] = "10"; // luck
            cells[43] = "";
            cells[50] = "-";
            roles += modeltest::joined(cells, ',') + "\n";
        }
        writeTable("dvqaqb002.pge", roles);
        writeTable("dvqaqb004.pge",
            "group,min,max,name,power,speed,hit,crit,v8,mp,comment,kind,effect,element,n2,c2,n3,c3\n"
            "1,1,199,Blast,100,0,100,0,0,0,about Blast,3,5,4,Blast,c,Blast,c\n"
            "2,1,199,Bite,60,0,100,0,0,0,about Bite,3,5,4,Bite,c,Bite,c\n");
        writeTable("dvqaqb009.pge", "id,members,f1,f2,f3,attack,defence\n");
        startCore();
        addFrame("dialog_700_160.png", 700, 160);
        // The figures' frames, 40 by 80 points, so that a tap finds them.
        for (int stage = 1; stage <= 3; ++stage)
            for (int frame = 1; frame <= 18; ++frame)
                addFrame(QbFunc::QbFormat("%02d%02d_%02d.png", kPicture, stage, frame), 40, 80);
        HomeEntry::s_lastSyncSecond = static_cast<std::uint64_t>(QbFunc::getSecondQB());
        m_home = enterHome();
        ASSERT_NE(m_home, nullptr);
        // The scene seeds the generator with the clock; the battle below is the same every run.
        std::srand(7);
        QbFunc::plusRoleData(modeltest::roleText(
            { { "m_nID", 1 }, { "m_nOldID", 1 }, { "m_nFightFlag", 1 }, { "m_nFightNo", 1 },
                { "m_nLevel", 30 }, { "m_nBmp", kPicture }, { "m_nSkillKind", 1 }, { "m_nKind", 1 },
                { "m_nAttack", 900 }, { "m_nDefence", 300 }, { "m_nCeAttack", 900 }, { "m_nCeDefence", 300 },
                { "m_nSpeed", 20 },
                { "m_nLucky",
                    10 } }).c_str());
        G_aRoleData.back()->m_nHp = 500;
    }

    // Taps the item of the current area's menu, as a player does.
    void pressSignpost(int tag)
    {
        platform::Menu* menu = m_home->areaMenu(m_home->area());
        ASSERT_NE(menu, nullptr);
        platform::Node* item = menu->getChildByTag(tag);
        ASSERT_NE(item, nullptr);
        platform::TestDriver::tap(item->getWorldCenter());
        platform::TestDriver::stepFrames(1);
    }

    QbPkAll* battle() const { return dynamic_cast<QbPkAll*>(anyBattle()); }

    // The army or camp battle over the scene, or null.
    QbPkCore* anyBattle() const
    {
        for (platform::Node* child : m_home->getChildren())
            if (auto* found = dynamic_cast<QbPkCore*>(child))
                return found;
        return nullptr;
    }

    // Plays the battle up until it is gone from the scene (or the order phase opens, with
    // toOrders): its popups pressed or tapped on, bubbles tapped away, and each order the first
    // skill on the first target.
    void fight(bool toOrders = false)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int frame = 0; anyBattle() != nullptr && std::chrono::steady_clock::now() < deadline; ++frame) {
            QbPkCore& pk = *anyBattle();
            const int state = pk.battleState();
            if (toOrders && state == 14 && pk.isOrderPhase())
                return;
            if (state == 1 || state == 12 || state == 35) {
                // A popup's button once it shows; before that a tap ends the words' wait.
                PopMsgLayer* popup = popupIn(&pk);
                if (popup && popup->isEntryDone() && !activate(popup->getMenuButton(), 0) && frame % 10 == 0)
                    platform::TestDriver::tap(QbFunc::getCenterDesion());
            } else if ((state == 8 || state == 10) && frame % 10 == 0) {
                platform::TestDriver::tap(QbFunc::getCenterDesion());
            } else if (state == 14 && pk.isOrderPhase()) {
                activate(pk.getSkillMenu(), 0);
                for (int i = 0; i < 6; ++i)
                    if (activate(pk.getTargetMenu(), QbPkCore::kTagTargetMark + i))
                        break;
            } else if (pk.getBattleResult() != -1) {
                // The report is out: the server's thread answers it.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            platform::TestDriver::stepFrames(1);
        }
    }

    static bool activate(platform::Menu* menu, int tag)
    {
        auto* item = menu ? dynamic_cast<platform::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
        if (!item || !item->isVisible() || !item->isEnabled())
            return false;
        item->activate();
        return true;
    }

    bool menusEnabled() const
    {
        auto* item = dynamic_cast<platform::MenuItem*>(m_home->areaMenu(0)->getChildByTag(9999));
        return item && item->isEnabled();
    }

    QbMyHome* m_home = nullptr;
};

} // namespace

// The device's back key, pressed as a player does, in the order phase of an army battle and of a
// camp battle started from the scene: it asks to leave; anywhere else in the battle it does nothing.
TEST_F(HomeWorldWalkTest, BackKeyAsksToLeaveTheArmyAndTheCampBattleInTheirOrderPhase)
{
    m_home->toSceneQb(1, false);
    m_server.reply(kRolePath,
        reply("0^ok^5^6^2^Boss_Pack_340_200_1_5_6_7_Stand and fight_1_1_4#Wolf_3_1_0_300_40_cap^e"));
    pressSignpost(9001);
    ASSERT_TRUE(qbtest::stepUntil([&] { return m_home->isRoleListReady(); }));
    ASSERT_EQ(m_home->areaFigures().size(), 1u);
    G_aTeamData.push_back(makeRecord<QbTeam>());
    G_aTeamData.back()->m_nBackground = 105;
    G_aTeamData.back()->m_aSlot[0].m_nRoleRow = 3;
    G_aTeamData.back()->m_aSlot[0].m_nLevel = 1;

    // The leave question is the battle's popup with a button tagged 1.
    auto leaveQuestion = [](QbPkCore& pk) -> PopMsgLayer* {
        for (PopMsgLayer* popup : screentest::popupsIn(&pk))
            if (popup->getMenuButton() && popup->getMenuButton()->getChildByTag(1))
                return popup;
        return nullptr;
    };
    for (const bool camp : { false, true }) {
        SCOPED_TRACE(camp);
        if (camp) {
            m_home->toBattleCamp();
        } else {
            // The boss speaks; a tap on its typed-out words starts the battle.
            platform::TestDriver::tap(m_home->areaFigures().front()->getWorldCenter());
            PopMsgLayer* talk = popupIn(m_home);
            ASSERT_NE(talk, nullptr);
            ASSERT_TRUE(qbtest::stepUntil(
                [&] { return talk->getCurrentMsg() && talk->getCurrentMsg()->getState() >= 3; }));
            platform::TestDriver::tap(QbFunc::getCenterDesion());
        }
        ASSERT_TRUE(qbtest::stepUntil([&] { return anyBattle() != nullptr; }));
        platform::RefPtr<QbPkCore> pk(anyBattle());
        EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleKind), camp ? 6 : 5);

        // During the opening popup the key does nothing, nor does the scene's own exit question open.
        ASSERT_TRUE(qbtest::stepUntil([&] { return pk->battleState() == 1; }));
        platform::TestDriver::pressBack();
        EXPECT_EQ(leaveQuestion(*pk), nullptr);
        EXPECT_EQ(popupIn(m_home), nullptr);
        EXPECT_EQ(pk->battleState(), 1);

        fight(true);
        ASSERT_EQ(pk->battleState(), 14);
        // The back key that closes a role sheet is the sheet's.
        auto* info = dynamic_cast<platform::MenuItem*>(
            pk->getPlayerInfoMenu()->getChildByTag(QbPkCore::kTagPlayerInfo));
        ASSERT_NE(info, nullptr);
        info->activate();
        ASSERT_FALSE(pk->isOrderPhase());
        platform::TestDriver::pressBack();
        platform::TestDriver::stepFrames(1);
        EXPECT_TRUE(pk->isOrderPhase());
        EXPECT_EQ(leaveQuestion(*pk), nullptr);

        // In the order phase it asks once; its second button goes back to the orders.
        platform::TestDriver::pressBack();
        PopMsgLayer* question = leaveQuestion(*pk);
        ASSERT_NE(question, nullptr);
        platform::TestDriver::pressBack();
        EXPECT_EQ(screentest::popupsIn(pk.get()).size(), 1u);
        EXPECT_EQ(popupIn(m_home), nullptr);
        pressPopupButton(question, 0);
        platform::TestDriver::stepFrames(1);
        EXPECT_EQ(leaveQuestion(*pk), nullptr);
        EXPECT_EQ(pk->battleState(), 14);

        // Asked again, its first button leaves: the battle ends lost and the scene is usable again.
        platform::TestDriver::pressBack();
        question = leaveQuestion(*pk);
        ASSERT_NE(question, nullptr);
        pressPopupButton(question, 1);
        platform::TestDriver::stepFrames(1);
        EXPECT_EQ(anyBattle(), nullptr);
        EXPECT_FALSE(m_home->isPopupShown());
        EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleKind), 1);
        EXPECT_TRUE(menusEnabled());
        EXPECT_TRUE(bodies(kNpcReportPath).empty());
    }
    // Back on the scene, the key is the scene's again: its exit question opens.
    platform::TestDriver::pressBack();
    EXPECT_NE(popupIn(m_home), nullptr);
}

TEST_F(HomeWorldWalkTest, BossGuardingTheWayBackIsFoughtToTheEndAndThenTheWayIsOpen)
{
    m_home->toSceneQb(1, false);
    ASSERT_TRUE(menusEnabled());
    // Area 3's list: one boss with something to say, guarding the way to the city.
    m_server.reply(kRolePath,
        reply("0^ok^5^6^2^Boss_Pack_340_200_1_5_6_7_Stand and fight_1_1_4#Wolf_3_1_0_300_40_cap^e"));
    pressSignpost(9001);
    ASSERT_EQ(m_home->area(), 3);
    ASSERT_TRUE(qbtest::stepUntil([&] { return m_home->isRoleListReady(); }));
    ASSERT_EQ(m_home->areaFigures().size(), 1u);
    PlayerV2* boss = m_home->areaFigures().front().get();
    EXPECT_EQ(m_home->forcedExits(), (std::vector<int> { 2 }));

    // While it stands, the way back is shut; the refusal's button gives the menus back.
    pressSignpost(9001);
    EXPECT_EQ(shownPopupText(), "blocked");
    pressPopupButton(popupIn(m_home), 0);
    EXPECT_EQ(m_home->area(), 3);
    EXPECT_TRUE(menusEnabled());

    // A tap on the boss: it speaks, and a tap on its words starts the army battle.
    platform::TestDriver::tap(boss->getWorldCenter());
    ASSERT_EQ(shownPopupText(), "Stand and fight");
    EXPECT_FALSE(menusEnabled());
    // Typed out, the words wait for a tap.
    PopMsgLayer* talk = popupIn(m_home);
    ASSERT_TRUE(
        qbtest::stepUntil([&] { return talk->getCurrentMsg() && talk->getCurrentMsg()->getState() >= 3; }));
    platform::TestDriver::tap(QbFunc::getCenterDesion());
    ASSERT_TRUE(qbtest::stepUntil([&] { return battle() != nullptr; }));
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleKind), 5);
    EXPECT_EQ(battle()->m_nHomeArea, 3);

    // Won and reported, the battle leaves; the boss is gone and the scene is the player's again.
    m_server.reply(kNpcReportPath, reply("0^ok^90^9^50^0^0^0"));
    fight();
    ASSERT_EQ(battle(), nullptr);
    EXPECT_EQ(bodies(kNpcReportPath).size(), 1u);
    EXPECT_FALSE(boss->isVisible());
    EXPECT_FALSE(m_home->isPopupShown());
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleKind), 1);
    EXPECT_TRUE(menusEnabled());
    // A tap where it stood starts nothing.
    platform::TestDriver::tap(boss->getWorldCenter());
    EXPECT_EQ(popupIn(m_home), nullptr);

    // With nobody standing, the way back to the city is open.
    pressSignpost(9001);
    EXPECT_EQ(m_home->area(), 2);
}

TEST_F(HomeWorldWalkTest, RoleMessageOfArea18HoldsTheMenusUntilItsReplyAndClearsTheCost)
{
    constexpr const char* kRoleMsgPath = "/qb/msg.php";
    m_home->toSceneQb(1, false);
    ASSERT_TRUE(menusEnabled());
    // Walking into area 18: the menus stay off while its role message is out.
    m_server.holdReply(kRoleMsgPath, reply("0^ok^hello from two"));
    pressSignpost(9006);
    ASSERT_EQ(m_home->area(), 18);
    ASSERT_TRUE(qbtest::stepUntil([&] { return bodies(kRoleMsgPath).size() == 1; }));
    platform::TestDriver::stepFrames(2);
    EXPECT_FALSE(menusEnabled());
    m_server.release(kRoleMsgPath);
    ASSERT_TRUE(qbtest::stepUntil([&] { return menusEnabled(); }));
    EXPECT_EQ(QbFunc::getGString(StringSlot::RoleTalk), "hello from two");

    // Whatever comes back, silently: the cost it went out with is cleared and the menus come back.
    struct Case {
        const char* reply;
        const char* talk; // string slot 68 afterwards
    };
    // A refusal long enough to carry a text is refused for its code alone.
    const Case cases[] = { { "0^ok^new words", "new words" }, { "0^ok", "new words" },
        { "9133^sync", "new words" }, { "1000^refused", "new words" }, { "1000^refused^words", "new words" },
        { "8055^gone^words^more", "new words" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        m_home->setMenuEnabled(false);
        m_home->setPendingFee({ 500, 375 });
        m_server.reply(kRoleMsgPath, reply(c.reply));
        m_home->getHttpRole2Msg();
        ASSERT_TRUE(qbtest::stepUntil([&] { return menusEnabled(); }));
        EXPECT_EQ(m_home->pendingFee(), (std::array<int, 2> { 0, 0 }));
        EXPECT_EQ(QbFunc::getGString(StringSlot::RoleTalk), c.talk);
        EXPECT_EQ(popupIn(m_home), nullptr);
        EXPECT_FALSE(m_home->isPopupShown());
    }
}

TEST_F(HomeWorldWalkTest, TradersChatAnswerIsSaidPageByPageAndItsCloseFreesTheScene)
{
    constexpr const char* kChatPath = "/qb/msg.php";
    // Area 25's figures all open list 2025 (row 25 of data file 8): chat, pay tip, fight.
    std::string lists = "0,h\n";
    for (int row = 1; row < 25; ++row)
        lists += std::to_string(row) + "\n";
    writeTable("dvqaqb008.pge", lists + "25,Trader,3,Chat,x,Tip,x,Fight\n");
    QbFunc::getCsv()->releaseFile(QbFunc::getEnvFileName(8));
    writePicture("mg118.png", 160, 200);
    for (const char* frame : { "btn100_28or.png", "btn100_28ye.png", "btn100_28ga.png" })
        addFrame(frame, 100, 28);
    m_server.reply(kRolePath, reply("0^ok^5^6^^Trader_Shop_340_200_1_5_6_7__1_1_4#Wolf_3_1_0_300_40_cap^e"));
    m_home->toSceneQb(25, false);
    ASSERT_TRUE(qbtest::stepUntil([&] { return m_home->isRoleListReady(); }));
    ASSERT_EQ(m_home->areaFigures().size(), 1u);

    // A tap on the trader opens its list; its first button asks the server what it says.
    platform::TestDriver::tap(m_home->areaFigures().front()->getWorldCenter());
    QbBtnList* list = nullptr;
    for (platform::Node* child : m_home->getChildren())
        if (auto* found = dynamic_cast<QbBtnList*>(child))
            list = found;
    ASSERT_NE(list, nullptr);
    platform::TestDriver::stepFrames(1);
    platform::Node* chat = list->getMenu()->getChildByTag(9901);
    ASSERT_NE(chat, nullptr);
    m_server.reply(kChatPath, reply("0^ok^Welcome#Buy something"));
    platform::TestDriver::tap(chat->getWorldCenter());
    ASSERT_TRUE(qbtest::stepUntil([&] { return popupIn(m_home) != nullptr; }));
    EXPECT_EQ(FieldList(onlyBody(kChatPath), '^').number(6), 33);

    // Two pages in the talk dialog; tapped through, it closes with the chat's tag and frees the scene.
    PopMsgLayer* talk = popupIn(m_home);
    ASSERT_EQ(talk->getMsgList().size(), 2u);
    EXPECT_EQ(talk->getMsgList()[0]->getRawText(), "Welcome");
    EXPECT_EQ(talk->getMsgList()[1]->getRawText(), "Buy something");
    EXPECT_TRUE(m_home->isPopupShown());
    for (int frame = 0; frame < 3000 && popupIn(m_home) != nullptr; ++frame) {
        if (frame % 10 == 0)
            platform::TestDriver::tap(QbFunc::getCenterDesion());
        platform::TestDriver::stepFrames(1);
    }
    EXPECT_EQ(popupIn(m_home), nullptr);
    EXPECT_FALSE(m_home->isPopupShown());
    EXPECT_TRUE(menusEnabled());
}

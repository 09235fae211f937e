// The area switch: first entry, city areas, limits and their popups, fees, scales, display modes and menus;
// what the scene leaves behind when it is destroyed.
#include "HomeFixture.h"
#include "core/QbEnv.h"
#include "home/QbFoot.h"
#include "home/QbHeadV2.h"
#include "home/QbSideBar.h"
#include "model/PlayerV2.h"
#include "model/QbFuncRecords.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Runs each test against a home scene that has already been entered, with the city information
// answered at once and the role list held back. Entering sends no request itself, so a test can
// count its own from zero, as in requestCount() == 1 after the first move that asks.
class QbMyHomeAreasTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        startCore();
        // Synced a moment ago: entering runs no sync.
        HomeEntry::s_lastSyncSecond = static_cast<std::uint64_t>(QbFunc::getSecondQB());
        // Held until a test releases kRolePath, so the time between the role-list request and its
        // reply can be examined for as long as a test needs.
        m_server.holdReply(kRolePath, reply("0^ok^5^6^^e"));
        // The 7 and 8 of this reply are the values that tests later look for under ARMY_P1 and
        // ARMY_P2.
        m_server.reply(kCityPath, reply("0^ok^^7^8"));
        m_home = enterHome();
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_home
        // without checking it again.
        ASSERT_NE(m_home, nullptr);
    }

    // The tags of the visible items of the area's menu, in child order.
    std::vector<int> visibleTags(int area) const
    {
        std::vector<int> tags;
        // An area without a menu gives an empty list, the same result as a menu with nothing
        // visible.
        platform::Menu* menu = m_home->areaMenu(area);
        if (menu)
            for (platform::Node* item : menu->getChildren())
                if (item->isVisible())
                    tags.push_back(item->getTag());
        return tags;
    }

    // Null when the area has no menu or the menu has no child with that tag; callers that
    // dereference the result assert it first.
    platform::Node* item(int area, int tag) const
    {
        platform::Menu* menu = m_home->areaMenu(area);
        return menu ? menu->getChildByTag(tag) : nullptr;
    }

    // The top menu's buttons: the menu switch and the foot bar switch, each with its caption.
    static constexpr int kMenuButton = 9999;
    static constexpr int kFootButton = 9998;
    // A missing button and a button without a label both give "<no caption>", so a comparison
    // fails with readable text instead of a null dereference.
    std::string captionOf(int button) const
    {
        platform::Node* node = item(0, button);
        auto* caption = node ? partOf<platform::Label>(node) : nullptr;
        return caption ? caption->getString() : "<no caption>";
    }

    // Not owned: the running scene keeps it alive, so it must not be used once that scene has been
    // replaced.
    QbMyHome* m_home = nullptr;
};

} // namespace

TEST_F(QbMyHomeAreasTest, FirstEntryIsThePlayersCity)
{
    EXPECT_EQ(m_home->area(), 2);
    // -1 stands for no area left yet.
    EXPECT_EQ(m_home->lastArea(), -1);
    EXPECT_EQ(QbFunc::nSceneNumNow, 60);
    EXPECT_TRUE(m_home->background(2)->isVisible());
    EXPECT_FALSE(m_home->background(1)->isVisible());
    EXPECT_FLOAT_EQ(m_home->background(2)->getScale(), 1.0f);
    // A menu's tag is 6000 plus its area: the top menu, area 0, has 6000 and area 2 has 6002.
    EXPECT_EQ(m_home->areaMenu(0)->getTag(), 6000);
    EXPECT_EQ(m_home->areaMenu(2)->getTag(), 6002);
    // Eight building captions: every building but 5.
    EXPECT_EQ(visibleTags(2), (std::vector<int> { 5000, 5001, 5002, 5003, 5004, 5006, 5007, 5008 }));
    // The creation leaves both bars shown (mode 2), and the foot toggle hidden.
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BarMode), 2);
    EXPECT_FALSE(m_home->areaMenu(0)->getChildByTag(kFootButton)->isVisible());
    EXPECT_FALSE(partOf<QbFoot>(m_home)->isVisible());
    EXPECT_EQ(captionOf(kFootButton), "Foot\nbar");
    EXPECT_EQ(QbFunc::getHomeNotice(), m_home);
}

TEST_F(QbMyHomeAreasTest, DestroyedSceneLeavesNeitherItsNoticeNorItsRolePictures)
{
    // The picture and the one-line frame list written after it supply the frame "0501_01.png" that
    // is looked up before and after the scene goes.
    writePicture("role05.png", 4, 2);
    writeAsset("jiao05.tnc", "0501_01.png 0 0 2 2\n");
    // Two figures of one picture hold its sheet once.
    m_home->stageScript().loadRoleBmp(5);
    m_home->stageScript().loadRoleBmp(5);
    // Shows that the frame was really loaded; without this the null result at the end would prove
    // nothing.
    ASSERT_NE(platform::SpriteFrameCache::getInstance().getSpriteFrameByName("0501_01.png"), nullptr);
    // Frames are stepped after the swap so that the old scene is destroyed before the checks. From
    // here on m_home is a dangling pointer.
    platform::Director::getInstance()->replaceScene(platform::Scene::create());
    platform::TestDriver::stepFrames(2);
    // The lower layers find no home scene to call once it is gone.
    EXPECT_EQ(QbFunc::getHomeNotice(), nullptr);
    // Two loads and one destruction must still leave no frame behind.
    EXPECT_EQ(platform::SpriteFrameCache::getInstance().getSpriteFrameByName("0501_01.png"), nullptr);
}

TEST_F(QbMyHomeAreasTest, AnotherCityShowsSixCaptionsAndAsksForItsInformation)
{
    // The city list is read before a city of it is visited; 0 is the result for a readable list.
    ASSERT_EQ(QbFunc::readCityM(hometest::cityList(5).c_str()), 0);
    m_home->setVisitedCity(3);
    m_home->toSceneQb(45, true);
    // Compared with the eight captions of the player's own city, 5002 and 5006 are missing.
    EXPECT_EQ(visibleTags(45), (std::vector<int> { 5000, 5001, 5003, 5004, 5007, 5008 }));
    // The background for another city sits at index kAreaCount, not at the area number 45.
    EXPECT_TRUE(m_home->background(QbMyHome::kAreaCount)->isVisible());
    EXPECT_FALSE(m_home->background(2)->isVisible());
    EXPECT_EQ(QbFunc::getGInt(IntSlot::ShownCity), 3);
    // Mode 1 shows the head bar without the side bar, where the player's own city started in mode
    // 2 with both.
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BarMode), 1);
    ASSERT_TRUE(qbtest::stepUntil([&] { return m_server.requestCount() == 1; }));
    // A closed command: the visited city goes as field 7.
    EXPECT_EQ(
        onlyBody(kCityPath), "me@x.example^Ab1z^Reds^7^236^1^3^ID42^" + std::string(kSerial) + "^0^0^0^e");
    ASSERT_TRUE(qbtest::stepUntil([] { return shQbEvn.getStringForKey("ARMY_P1") == "7"; }));
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_P2"), "8");
    EXPECT_EQ(G_aBossDataCityDef.size(), 1u);
    EXPECT_FALSE(m_home->isStatusShown());
}

TEST_F(QbMyHomeAreasTest, LateRepliesLeaveWhatCameSinceAlone)
{
    // The city's information comes after the player went on: its balances count, its
    // defence is not taken for the area now shown.
    ASSERT_EQ(QbFunc::readCityM(hometest::cityList(5).c_str()), 0);
    // Replaces the immediate answer from SetUp, so that the player can leave the city before its
    // information arrives.
    m_server.holdReply(kCityPath, reply("0^ok^^7^8"));
    m_home->setVisitedCity(3);
    m_home->toSceneQb(45, true);
    ASSERT_TRUE(qbtest::stepUntil([&] { return m_server.requestCount() == 1; }));
    m_home->setVisitedCity(0);
    m_home->toSceneQb(1, false);
    m_server.release(kCityPath);
    // The balance is waited for first because it proves that the reply was handled; only then does
    // an empty defence list mean that it was left out, not that it is still to come.
    ASSERT_TRUE(qbtest::stepUntil([] { return shQbEvn.getStringForKey("ARMY_P1") == "7"; }));
    EXPECT_TRUE(G_aBossDataCityDef.empty());

    // A cost asked for while the role list is out is still pending after its reply.
    m_home->toSceneQb(7, false);
    ASSERT_TRUE(qbtest::stepUntil([&] { return m_server.requestCount() == 2; }));
    // Set only after the request has gone out, so 9 and 10 were not part of it. The reply must not
    // clear a cost that it never carried.
    m_home->setPendingFee({ 9, 10 });
    m_server.release(kRolePath);
    ASSERT_TRUE(qbtest::stepUntil([&] { return m_home->isRoleListReady(); }));
    EXPECT_EQ(m_home->pendingFee(), (std::array<int, 2> { 9, 10 }));
}

TEST_F(QbMyHomeAreasTest, RoleListRequestAndPendingListLimitsTheMoves)
{
    // Area 26 asks for no role list and counts as ready at once. Going through it also makes it
    // the area just left when 6 is entered, which the later moves depend on.
    m_home->toSceneQb(26, false);
    EXPECT_TRUE(m_home->isRoleListReady());
    m_home->setPendingFee({ 5, 6 });
    m_home->toSceneQb(6, false);
    // Not ready until the held reply is released; this is the state in which moves are limited.
    EXPECT_FALSE(m_home->isRoleListReady());
    ASSERT_TRUE(qbtest::stepUntil([&] { return m_server.requestCount() == 1; }));
    // Closed, with the area and the pending cost that area 6 kept.
    EXPECT_EQ(
        onlyBody(kRolePath), "me@x.example^Ab1z^Reds^7^ID42^236^1^6^" + std::string(kSerial) + "^0^0^5^6^e");
    // The cost is cleared once it has been sent, without waiting for the reply.
    EXPECT_EQ(m_home->pendingFee(), (std::array<int, 2> { 0, 0 }));

    // Twin 27 of area 6 is not the area just left: refused, the player stays.
    m_home->toSceneQb(27, true);
    EXPECT_EQ(m_home->area(), 6);
    EXPECT_EQ(shownPopupText(), "wait for the list");
    EXPECT_TRUE(m_home->isPopupShown());
    pressPopupButton(popupIn(m_home), 0);
    EXPECT_FALSE(m_home->isPopupShown());
    // The area just left is always open.
    m_home->toSceneQb(26, true);
    EXPECT_EQ(m_home->area(), 26);
    m_server.release(kRolePath);
}

// The result is 1 for the very area just left, 2 for a twin of it and 0 for anything else,
// including when no area was left (-1). Being a twin does not carry over: 6 pairs with both 26 and
// 27, yet 27 after 26 gives 0.
TEST_F(QbMyHomeAreasTest, ReturnAndTwinRule)
{
    struct Case {
        int target;
        int last;
        int expected;
    };
    const Case cases[] = { { 6, 6, 1 }, { 26, 6, 2 }, { 6, 27, 2 }, { 27, 26, 0 }, { 9, 8, 2 }, { 44, 5, 2 },
        { 7, 6, 0 }, { 2, -1, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.target) + " from " + std::to_string(c.last));
        EXPECT_EQ(QbMyHome::isReturnScene(c.target, c.last), c.expected);
    }
}

TEST_F(QbMyHomeAreasTest, GuardedExitsWhileAFigureIsVisible)
{
    shQbEvn.setStringForKey("ARMY_P19", "0");
    m_home->toSceneQb(13, true);
    // Area 13 bars its exits 14 and 15 for as long as a figure in it is visible.
    EXPECT_EQ(m_home->forcedExits(), (std::vector<int> { 14, 15 }));
    // An unreadable guard text adds no guard.
    EXPECT_TRUE(G_aBossData.empty());
    // The test's own reference keeps the figure alive after the scene drops it, so its parent can
    // still be read at the end.
    platform::RefPtr<PlayerV2> figure(PlayerV2::create());
    m_home->addChild(figure.get(), 6);
    m_home->addAreaFigure(figure);
    // 0 means barred and 1 means free: 14 is one of the forced exits, 1 is not.
    EXPECT_EQ(m_home->isLimitGoTo(14), 0);
    EXPECT_EQ(m_home->isLimitGoTo(1), 1);
    m_home->toSceneQb(15, true);
    EXPECT_EQ(m_home->area(), 13);
    EXPECT_EQ(shownPopupText(), "blocked");
    pressPopupButton(popupIn(m_home), 0);
    // Hiding the figure is enough to open the exits; it is still in the area's list at this point.
    figure->setVisible(false);
    m_home->toSceneQb(14, true);
    EXPECT_EQ(m_home->area(), 14);
    // The figures of the area left are gone with it.
    EXPECT_TRUE(m_home->areaFigures().empty());
    EXPECT_EQ(figure->getParent(), nullptr);
}

TEST_F(QbMyHomeAreasTest, FeeKeptOnlyIntoAreas6And40)
{
    // The kept fee goes out with the area's role-list request, which then clears it.
    for (int area : { 6, 40, 5 }) {
        SCOPED_TRACE(area);
        m_home->setPendingFee({ 3, 4 });
        // The role list's reply stays held through the whole loop, so this mark is set again
        // before each move. The last area and the guard state are passed back unchanged.
        m_home->setEntryMarks(m_home->lastArea(), true, m_home->isGuardBeaten());
        // The request count grows over the whole test, so each round waits for exactly one more
        // than it started with.
        const std::size_t before = m_server.requestCount();
        m_home->toSceneQb(area, false);
        ASSERT_TRUE(qbtest::stepUntil([&] { return m_server.requestCount() == before + 1; }));
        const std::string body = QbBase64::decode(m_server.requests().back().body).value_or("");
        const bool kept = area == 6 || area == 40;
        // The last six characters hold both cost fields and the end mark, as in "^3^4^e"; this
        // fits because both numbers have one digit.
        EXPECT_EQ(body.substr(body.size() - 6), kept ? "^3^4^e" : "^0^0^e");
        EXPECT_EQ(m_home->pendingFee(), (std::array<int, 2> { 0, 0 }));
    }
    // Area 1 is outside the two that keep a cost, so the pending one is dropped on the move.
    m_home->setPendingFee({ 3, 4 });
    m_home->setEntryMarks(m_home->lastArea(), true, m_home->isGuardBeaten());
    m_home->toSceneQb(1, false);
    EXPECT_EQ(m_home->pendingFee(), (std::array<int, 2> { 0, 0 }));
    m_server.release(kRolePath);
}

TEST_F(QbMyHomeAreasTest, AreaPictureAndMenuScale)
{
    struct Case {
        int area;
        float scale;
        const char* picture;
    };
    // Areas 9 and 44 have no picture of their own here: they show those of 8 and 5, the same areas
    // they are twins of in the return rule.
    const Case cases[] = { { 4, 1.2f, "sg004.png" }, { 18, 1.5f, "sg018.png" }, { 39, 1.5f, "sg039.png" },
        { 5, 1.0f, "sg005.png" }, { 9, 1.0f, "sg008.png" }, { 44, 1.0f, "sg005.png" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        m_home->setEntryMarks(m_home->lastArea(), true, m_home->isGuardBeaten());
        m_home->toSceneQb(c.area, false);
        EXPECT_EQ(QbMyHome::getSceneBgPic(c.area), c.picture);
        EXPECT_FLOAT_EQ(m_home->background(c.area)->getScale(), c.scale);
        // The menu takes the same scale as the background, which keeps the buttons in place over
        // the enlarged picture.
        EXPECT_FLOAT_EQ(m_home->areaMenu(c.area)->getScale(), c.scale);
        EXPECT_TRUE(m_home->background(c.area)->isVisible());
        EXPECT_EQ(QbFunc::getGInt(IntSlot::BarMode), 0);
    }
    m_server.release(kRolePath);
}

TEST_F(QbMyHomeAreasTest, DisplayModes)
{
    struct Case {
        int stored;
        int mode;
        int after;
        bool head;
        bool side;
        const char* caption;
    };
    // Mode -2 steps the stored value on, 0 to 1 to 2 and back to 0, and a stored 7 also goes to 0.
    // Mode -1 applies the stored value again, and 0 or more sets it directly. Value 0 shows no
    // bar, 1 the head and 2 both; the caption is "Menu" only when nothing is shown.
    const Case cases[] = { { 0, -2, 1, true, false, "Hide\nmenu" }, { 1, -2, 2, true, true, "Hide\nmenu" },
        { 2, -2, 0, false, false, "Menu" }, { 7, -2, 0, false, false, "Menu" },
        { 1, -1, 1, true, false, "Hide\nmenu" }, { 2, 0, 0, false, false, "Menu" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " mode " + std::to_string(c.mode));
        QbFunc::setGInt(IntSlot::BarMode, c.stored);
        m_home->changeHeaderSitebarVisable(c.mode);
        EXPECT_EQ(QbFunc::getGInt(IntSlot::BarMode), c.after);
        EXPECT_EQ(partOf<QbHeadV2>(m_home)->isVisible(), c.head);
        EXPECT_EQ(partOf<QbSideBar>(m_home)->isVisible(), c.side);
        EXPECT_EQ(captionOf(kMenuButton), c.caption);
    }
    // A stored value outside 0 to 2 re-applied changes nothing on screen.
    m_home->changeHeaderSitebarVisable(2);
    // Written behind the scene's back while both bars are shown, so any change on screen would
    // have to come from the call that follows.
    QbFunc::setGInt(IntSlot::BarMode, 7);
    m_home->changeHeaderSitebarVisable(-1);
    EXPECT_TRUE(partOf<QbSideBar>(m_home)->isVisible());
    EXPECT_EQ(captionOf(kMenuButton), "Hide\nmenu");
}

TEST_F(QbMyHomeAreasTest, AreaMenusFromTheTable)
{
    m_home->toSceneQb(1, false);
    EXPECT_EQ(visibleTags(1), (std::vector<int> { 9001, 9002, 9003, 9004, 9005, 9006, 9007 }));
    // The tent's caption is hidden; the plaque names the army.
    platform::Node* tent = item(1, 9006);
    ASSERT_NE(tent, nullptr);
    // Without children the loop below would find no visible caption and pass for the wrong reason.
    ASSERT_FALSE(tent->getChildren().empty());
    bool captionShown = false;
    for (platform::Node* child : tent->getChildren())
        if (dynamic_cast<platform::Label*>(child) && child->isVisible())
            captionShown = true;
    EXPECT_FALSE(captionShown);
    std::string plaque;
    // If the plaque had several labels, the text of the last one would be compared.
    for (platform::Node* child : item(1, 9007)->getChildren())
        if (auto* label = dynamic_cast<platform::Label*>(child))
            plaque = label->getString();
    EXPECT_EQ(plaque, "Army Reds");

    m_home->toSceneQb(13, false);
    EXPECT_EQ(visibleTags(13), (std::vector<int> { 9004, 9005, 9007 }));
    // The menu of the area left is gone.
    EXPECT_EQ(m_home->areaMenu(1), nullptr);

    m_home->toSceneQb(4, false);
    platform::Node* beside = item(4, 9043);
    platform::Node* last = item(4, 9044);
    ASSERT_NE(beside, nullptr);
    ASSERT_NE(last, nullptr);
    // Item 9044 stands 20 points to the right of the end of 9043. Both are children of the same
    // menu, so its scale of 1.2 does not enter the sum.
    EXPECT_FLOAT_EQ(last->getPosition().x, beside->getPosition().x + beside->getContentSize().width + 20.0f);
    EXPECT_FLOAT_EQ(last->getPosition().y, beside->getPosition().y);
}

TEST_F(QbMyHomeAreasTest, MenusEnabledTogether)
{
    m_home->setMenuEnabled(false);
    EXPECT_FALSE(m_home->areaMenu(0)->isEnabled());
    EXPECT_FALSE(m_home->areaMenu(2)->isEnabled());
    EXPECT_FALSE(partOf<QbSideBar>(m_home)->getMenu()->isEnabled());
    // The single item is disabled too, not just the menu that holds it.
    EXPECT_FALSE(dynamic_cast<platform::MenuItem*>(m_home->areaMenu(2)->getChildByTag(5000))->isEnabled());
    m_home->setMenuEnabled(true);
    EXPECT_TRUE(m_home->areaMenu(0)->isEnabled());
    EXPECT_TRUE(partOf<QbSideBar>(m_home)->getMenu()->isEnabled());
}

TEST_F(QbMyHomeAreasTest, ReloginAndResyncPopups)
{
    struct Case {
        int code;
        bool relogin;
        const char* text;
        int synced;
    };
    // The code picks the popup's text in both groups. Of the four, only 9134 also resets the
    // army's synced mark.
    const Case cases[] = { { 8055, true, "login again", 1 }, { 9136, true, "login gone", 1 },
        { 9133, false, "sync 9133", 1 }, { 9134, false, "sync 9134", 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The popup of the previous case is removed so that the text read below belongs to this
        // one.
        for (PopMsgLayer* popup : screentest::popupsIn(m_home))
            popup->removeFromParentAndCleanup(true);
        // Set back to 1 each time, so that a 0 afterwards can only come from the case itself.
        QbFunc::setGInt(IntSlot::ArmySynced, 1);
        if (c.relogin)
            QbFunc::getHomeNotice()->toRelogin(c.code);
        else
            QbFunc::getHomeNotice()->needSync(c.code);
        EXPECT_EQ(shownPopupText(), c.text);
        EXPECT_EQ(popupIn(m_home)->getLocalZOrder(), 120);
        EXPECT_EQ(QbFunc::getGInt(IntSlot::ArmySynced), c.synced);
        EXPECT_FALSE(m_home->areaMenu(0)->isEnabled());
    }
    // The resync popup's button sends the army sync.
    m_server.holdReply(kSyncPath, reply(syncReply(22)));
    // The popup still open is the one of the last case, 9134.
    pressPopupButton(popupIn(m_home), 0);
    EXPECT_TRUE(qbtest::stepUntil([&] { return m_server.requestCount() >= 1; }));
    m_server.release(kSyncPath);
}

// What the home scene opens from its side bar and beside figures and buildings, and how each closes.
#include "HomeFixture.h"
#include "core/CsvUtil.h"
#include "core/QbSetSceneV2.h"
#include "home/QbBtnList.h"
#include "home/QbSideBar.h"
#include "model/PlayerV2.h"
#include "platform/Menu.h"
#include "screens/QbBuyDiamond.h"
#include "screens/QbInfoSceneV2.h"

#include <gtest/gtest.h>

namespace {

class QbMyHomeOpenersTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        setRow(50, "Yes");
        setRow(649, "No");
        setRow(1255, "You are home");
        setRow(1256, "Go home?");
        startCore();
        HomeEntry::s_lastSyncSecond = static_cast<std::uint64_t>(QbFunc::getSecondQB());
        m_home = enterHome();
        ASSERT_NE(m_home, nullptr);
    }

    template <class T> T* childOf() const
    {
        for (platform::Node* child : m_home->getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }

    // The scene is waiting on what it opened: popup flag set, menus off.
    void expectBusy(bool busy) const
    {
        EXPECT_EQ(m_home->isPopupShown(), busy);
        EXPECT_EQ(m_home->areaMenu(0)->isEnabled(), !busy);
        EXPECT_EQ(partOf<QbSideBar>(m_home)->getMenu()->isEnabled(), !busy);
    }

    QbMyHome* m_home = nullptr;
};

} // namespace

TEST_F(QbMyHomeOpenersTest, GoHomeQuestionAsksOnlyAwayFromHome)
{
    // In the player's city the question only says so; its one button changes nothing.
    m_home->getMsgFromSideBar(9901);
    expectBusy(true);
    EXPECT_EQ(shownPopupText(), "You are home");
    ASSERT_EQ(popupIn(m_home)->getButtonCount(), 1);
    pressPopupButton(popupIn(m_home), 0);
    expectBusy(false);
    EXPECT_EQ(m_home->area(), 2);

    // Elsewhere: "no" stays, "yes" goes home without the area checks and clears the guard mark.
    m_home->toSceneQb(1, true);
    m_home->setEntryMarks(m_home->lastArea(), m_home->isRoleListReady(), true);
    // A list pending and a last area that is no twin: a checked move would be refused.
    m_home->setEntryMarks(7, false, true);
    for (int tag : { 0, 1 }) {
        SCOPED_TRACE(tag);
        m_home->getMsgFromSideBar(9901);
        EXPECT_EQ(shownPopupText(), "Go home?");
        ASSERT_EQ(popupIn(m_home)->getButtonCount(), 2);
        pressPopupButton(popupIn(m_home), tag);
        expectBusy(false);
        EXPECT_EQ(m_home->area(), tag == 1 ? 2 : 1);
        EXPECT_EQ(m_home->isGuardBeaten(), tag == 0);
    }
}

TEST_F(QbMyHomeOpenersTest, InformationBoardDiamondStoreAndSettingsHoldTheSceneUntilClosed)
{
    m_home->getMsgFromSideBar(9902);
    QbInfoSceneV2* board = childOf<QbInfoSceneV2>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getLocalZOrder(), 30);
    expectBusy(true);
    // Its page request has no address here and fails; then the back key closes it.
    ASSERT_TRUE(waitUntil([&] { return board->isMenuEnabled(); }));
    board->keyBackClicked();
    EXPECT_EQ(childOf<QbInfoSceneV2>(), nullptr);
    expectBusy(false);

    m_home->getMsgFromSideBar(9903);
    QbBuyDiamond* store = childOf<QbBuyDiamond>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getLocalZOrder(), 30);
    expectBusy(true);
    store->keyBackClicked();
    EXPECT_EQ(childOf<QbBuyDiamond>(), nullptr);
    expectBusy(false);

    m_home->getMsgFromSideBar(9904);
    QbSetSceneV2* settings = childOf<QbSetSceneV2>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getLocalZOrder(), 10);
    expectBusy(true);
    settings->keyBackClicked();
    expectBusy(false);
}

TEST_F(QbMyHomeOpenersTest, ButtonListSizedByItsRow)
{
    // Role-mode rows 7 (list 2007): three buttons at home, twenty abroad (more than the list holds).
    writeTable("dvqaqb008.pge", "0,h\n1\n2\n3\n4\n5\n6\n7,Guard,3,Sign,x,Tip,x,Fight\n");
    writeTable("dvqaqb010.pge", "0,h\n1\n2\n3\n4\n5\n6\n7,Guard,20,Sign\n");
    QbFunc::getCsv()->releaseFile(QbFunc::getEnvFileName(8));
    QbFunc::getCsv()->releaseFile(QbFunc::getEnvFileName(10));
    writePicture("mg118.png", 160, 200);
    platform::RefPtr<PlayerV2> figure(PlayerV2::create());
    figure->setPosition(platform::Vec2(100.5f, 200.0f));
    struct Case {
        int city;
        int list;
        int height;
    };
    // 33 a button and 29 for the frame; a missing row counts no buttons.
    const Case cases[] = { { 0, 2007, 33 * 3 + 29 }, { 4, 2007, 33 * 11 + 29 }, { 0, 2030, 29 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list + c.city);
        m_home->setVisitedCity(c.city);
        m_home->showListBtn(figure.get(), c.list);
        QbBtnList* list = childOf<QbBtnList>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getLocalZOrder(), 10);
        expectBusy(true);
        platform::TestDriver::stepFrames(1);
        // The layout scales the 200-point picture to the height asked for, plus 5 %.
        EXPECT_EQ(list->getWinHeight(), static_cast<int>(200.0f * (c.height / 200.0f + 0.05f)));
        list->removeFromParentAndCleanup(true);
        m_home->popButtonCallback2(nullptr);
    }

    // Beside a building: building mode with its fixed height; a press reports and closes.
    m_home->setVisitedCity(0);
    m_home->showListBtn(platform::Rect(platform::Vec2(300, 100), platform::Size(80, 60)), 3000);
    QbBtnList* list = childOf<QbBtnList>();
    ASSERT_NE(list, nullptr);
    platform::TestDriver::stepFrames(1);
    EXPECT_EQ(list->getWinHeight(), static_cast<int>(200.0f * (224.0f / 200.0f + 0.05f)));
    ASSERT_NE(list->getMenu(), nullptr);
    list->menuCallbackCity(list->getMenu()->getChildByTag(9099));
    EXPECT_EQ(childOf<QbBtnList>(), nullptr);
    expectBusy(false);
}

// The home scene's back key and exit question, the rest with and without the army's figure, the wrong
// answer at quiz mark 2, and the area decorations shown and hidden by area.
#include "HomeFixture.h"
#include "core/QbEnv.h"
#include "model/QbEffect.h"
#include "model/QbFuncRecords.h"
#include "model/QbRoleData.h"
#include "platform/Label.h"
#include "platform/Sprite.h"

#include <gtest/gtest.h>

namespace {

class HomeKeysTest : public HomeFixture {
protected:
    static constexpr const char* kWrongPath = "/qb/wrong.php";

    void SetUp() override
    {
        HomeFixture::SetUp();
        setRow(3, "Quit?");
        setRow(50, "Yes");
        setRow(51, "No");
        setRow(341, "no rest here");
        setRow(1230, "To the river");
        startCore();
        HomeEntry::s_lastSyncSecond = static_cast<std::uint64_t>(QbFunc::getSecondQB());
        m_home = enterHome();
        ASSERT_NE(m_home, nullptr);
    }

    bool menusEnabled() const { return m_home->areaMenu(0) && m_home->areaMenu(0)->isEnabled(); }

    static bool ended() { return platform::Director::getInstance()->isEnded(); }

    QbMyHome* m_home = nullptr;
};

} // namespace

TEST_F(HomeKeysTest, BackKeyAsksToQuitOnlyWhenTheSceneIsFree)
{
    m_home->setPopupShown(true);
    m_home->keyBackClicked();
    EXPECT_EQ(popupIn(m_home), nullptr);

    m_home->setPopupShown(false);
    m_home->keyBackClicked();
    EXPECT_EQ(shownPopupText(), "Quit?");
    EXPECT_TRUE(m_home->isPopupShown());
    EXPECT_FALSE(menusEnabled());
    pressPopupButton(popupIn(m_home), 0);
    EXPECT_FALSE(m_home->isPopupShown());
    EXPECT_TRUE(menusEnabled());
    EXPECT_FALSE(ended());

    // A list over the scene takes the back key and closes; the scene asks nothing then.
    m_home->showBigListBtn(platform::Rect(), 3001);
    platform::TestDriver::stepFrames(2);
    platform::TestDriver::pressBack();
    EXPECT_EQ(popupIn(m_home), nullptr);
    EXPECT_FALSE(m_home->isPopupShown());
    platform::TestDriver::stepFrames(1);
    platform::TestDriver::pressBack();
    ASSERT_NE(popupIn(m_home), nullptr);
    pressPopupButton(popupIn(m_home), 1);
    EXPECT_TRUE(qbtest::stepUntil(ended));
}

TEST_F(HomeKeysTest, RestMarksTheRolesAndGivesTheMenusBackWithoutTheArmysFigure)
{
    G_aRoleData.push_back(makeRecord<QbRoleData>());
    G_aRoleData.back()->m_nHp = 30;
    // Area 18 rests only in start mode 1.
    QbFunc::G_nFmMode = 0;
    m_home->toSleepQB(18);
    EXPECT_EQ(shownPopupText(), "no rest here");
    EXPECT_EQ(G_aRoleData.back()->m_nHp, 30);
    pressPopupButton(popupIn(m_home), 0);

    // No figure in slot 0: the three effects play at the centre and the rest still ends.
    QbFunc::G_nFmMode = 1;
    ASSERT_EQ(m_home->stageScript().figure(0), nullptr);
    m_home->toSleepQB(18);
    EXPECT_EQ(G_aRoleData.back()->m_nHp, -1);
    EXPECT_EQ(G_aRoleData.back()->m_nMaxMp, -1);
    EXPECT_FALSE(menusEnabled());
    EXPECT_EQ(partOf<QbEffect>(m_home)->getShowTag(), 17);
    EXPECT_EQ(partOf<QbEffect>(m_home)->getPosition(), QbFunc::getCenterDesion());
    EXPECT_TRUE(qbtest::stepUntil([&] { return menusEnabled(); }));
    EXPECT_EQ(m_home->effectCount(), 3);
    QbFunc::G_nFmMode = 0;
}

TEST_F(HomeKeysTest, WrongAnswerAtQuizMarkTwoEndsTheGameUnanswered)
{
    shQbEvn.setIntegerForKey("ARMY_P26", 2);
    m_server.truncateReply(kWrongPath, "MF4", 200);
    m_home->toAnswerWrong(1, 4);
    EXPECT_TRUE(qbtest::stepUntil(ended));
}

TEST_F(HomeKeysTest, WrongAnswerAtQuizMarkTwoEndsTheGameAnswered)
{
    shQbEvn.setIntegerForKey("ARMY_P26", 2);
    m_server.reply(kWrongPath, reply("0^ok"));
    m_home->toAnswerWrong(2, 1);
    EXPECT_TRUE(qbtest::stepUntil(ended));
    EXPECT_EQ(bodies(kWrongPath).size(), 1u);
}

TEST_F(HomeKeysTest, WrongAnswerAtQuizMarkOneGoesOn)
{
    shQbEvn.setIntegerForKey("ARMY_P26", 1);
    m_server.reply(kWrongPath, reply("0^ok"));
    m_home->setPopupShown(true);
    m_home->setMenuEnabled(false);
    m_home->toAnswerWrong(1, 4);
    ASSERT_TRUE(qbtest::stepUntil([&] { return menusEnabled(); }));
    EXPECT_FALSE(m_home->isPopupShown());
    EXPECT_FALSE(ended());
}

TEST_F(HomeKeysTest, DecorationsShowOnlyInTheirArea)
{
    // The third signpost's caption of area 26 is its extra node; leaving drops it with the menu.
    m_home->toSceneQb(26, false);
    platform::Node* caption = m_home->areaCaption(26);
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isVisible());
    EXPECT_EQ(dynamic_cast<platform::Label*>(caption)->getString(), "To the river");
    m_home->toSceneQb(10, false);
    EXPECT_EQ(m_home->areaCaption(26), nullptr);
    m_home->toSceneQb(18, false);
    ASSERT_NE(m_home->areaCaption(18), nullptr);
    EXPECT_EQ(dynamic_cast<platform::Label*>(m_home->areaCaption(18))->getString(), "");

    // Slots as a menu builder may fill them: the second slot alone is left as it is on entry
    // and hidden on leaving; both filled show together.
    platform::RefPtr<platform::Node> first(platform::Node::create());
    platform::RefPtr<platform::Node> second(platform::Node::create());
    struct Case {
        platform::Node* first;
        bool secondVisibleAfterEntry;
    };
    for (const Case& c : { Case { nullptr, false }, Case { first.get(), true } }) {
        SCOPED_TRACE(c.first ? "both slots" : "second slot only");
        first->setVisible(false);
        second->setVisible(false);
        m_home->setAreaNodes(5, c.first, second.get());
        m_home->createScenePlus(5);
        EXPECT_EQ(second->isVisible(), c.secondVisibleAfterEntry);
        EXPECT_EQ(first->isVisible(), c.first != nullptr);
        second->setVisible(true);
        m_home->showScenePlus(5, false);
        EXPECT_FALSE(second->isVisible());
        EXPECT_FALSE(first->isVisible());
    }
    // All at once for no current area hides every registered node; an area outside 1-45 does nothing.
    m_home->showScenePlus(5, true);
    m_home->showScenePlus(46, true);
    m_home->placeInArea(0);
    m_home->showScenePlusAuto();
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(m_home->areaCaption(18)->isVisible());
    m_home->setAreaNodes(5, nullptr, nullptr);
}

TEST_F(HomeKeysTest, CityBuildingsBuiltOnceAtHomeAndPerVisitAbroad)
{
    ASSERT_EQ(QbFunc::readCityM(hometest::cityList(3).c_str()), 0);
    m_home->toSceneQb(2, false);
    platform::Sprite* firstBuilt = m_home->buildings(2)[0];
    ASSERT_NE(firstBuilt, nullptr);
    const std::size_t homeChildren = m_home->background(2)->getChildren().size();
    m_home->toSceneQb(3, false);
    m_home->toSceneQb(2, false);
    EXPECT_EQ(m_home->buildings(2)[0], firstBuilt);
    EXPECT_EQ(m_home->background(2)->getChildren().size(), homeChildren);

    // Each visit shows the nine buildings of the city visited, and only those.
    std::vector<platform::RefPtr<platform::Sprite>> firstVisit;
    for (int city : { 1, 2 }) {
        m_home->setVisitedCity(city);
        m_home->toSceneQb(45, false);
        for (platform::Sprite* building : m_home->buildings(QbMyHome::kAreaCount)) {
            ASSERT_NE(building, nullptr);
            EXPECT_EQ(building->getParent(), m_home->background(QbMyHome::kAreaCount));
            if (city == 1)
                firstVisit.emplace_back(building);
        }
        m_home->toSceneQb(3, false);
    }
    for (const auto& building : firstVisit)
        EXPECT_EQ(building->getParent(), nullptr);
}

// The big button list over the home scene: the grid from a data row, choices to the building dispatch, the
// camp list asked once and kept, its faults; the fault tables of the city information, the wrong-answer
// report and the role message.
#include "home/QbBigBtnList.h"

#include "HomeFixture.h"
#include "core/CsvUtil.h"
#include "core/QbEnv.h"
#include "model/QbCampData.h"
#include "platform/HttpClient.h"
#include "platform/Label.h"
#include "platform/MenuItemSprite.h"
#include "screens/QbShopV2.h"

#include <gtest/gtest.h>

namespace {

class QbBigBtnListTest : public HomeFixture {
protected:
    static constexpr const char* kCampListPath = "/qb/camplist.php";
    static constexpr const char* kWrongPath = "/qb/wrong.php";
    static constexpr const char* kRoleMsgPath = "/qb/msg.php";

    void SetUp() override
    {
        HomeFixture::SetUp();
        const std::pair<int, const char*> rows[] = { { 493, "/qb/camplist.php.bak" }, { 1139, "Camps" },
            { 490, "/qb/camp.php.bak" }, { 400, "%d/%d" } };
        for (const auto& [row, text] : rows)
            setRow(row, text);
        startCore();
        screentest::addFrame("btnfang.png", 100, 60);
        screentest::addFrame("ico.png", 52, 20);
        HomeEntry::s_lastSyncSecond = static_cast<std::uint64_t>(QbFunc::getSecondQB());
        m_home = enterHome();
        ASSERT_NE(m_home, nullptr);
    }

    // Opens building list `list` of the scene's city and lets it enter.
    QbBigBtnList* open(int list)
    {
        m_home->showBigListBtn(platform::Rect(), list);
        platform::TestDriver::stepFrames(1);
        return shownList();
    }

    QbBigBtnList* shownList() const
    {
        for (platform::Node* child : m_home->getChildren())
            if (auto* found = dynamic_cast<QbBigBtnList*>(child))
                return found;
        return nullptr;
    }

    void closeList()
    {
        if (QbBigBtnList* list = shownList())
            list->removeFromParentAndCleanup(true);
        for (PopMsgLayer* popup : screentest::popupsIn(m_home))
            popup->removeFromParentAndCleanup(true);
        m_home->setPopupShown(false);
        m_home->setMenuEnabled(true);
    }

    static std::vector<int> shownSlots(const QbBigBtnList& list)
    {
        std::vector<int> slots;
        for (int i = 0; i < QbBigBtnList::kSlotCount; ++i) {
            platform::MenuItemSprite* button = list.gridButton(i);
            if (button && button->isVisible() && button->isEnabled())
                slots.push_back(i);
        }
        return slots;
    }

    void writeLists(const std::string& home, const std::string& abroad)
    {
        writeTable("dvqaqb008.pge", "0,h\n1\n2\n3\n" + home + "\n");
        writeTable("dvqaqb010.pge", "0,h\n1\n2\n3\n" + abroad + "\n");
        QbFunc::getCsv()->releaseFile(QbFunc::getEnvFileName(8));
        QbFunc::getCsv()->releaseFile(QbFunc::getEnvFileName(10));
    }

    QbMyHome* m_home = nullptr;
};

} // namespace

TEST_F(QbBigBtnListTest, GridFromTheRowOfTheCitysDataFile)
{
    // List 3003 is row 4: of data file 8 at home, of data file 10 abroad.
    writeLists("4,Market,5,Equipment,0,Tools,ico.png,Items,0,Ore,missing.png,A caption of 21 bytes,0",
        "4,Abroad,20,A,0,B,0,C,0,D,0,E,0,F,0,G,0,H,0,I,0,J,0,K,0,L,0,M,0,N,0,O,0,P,0,Q,0,R,0,S,0,T,0");
    m_home->setVisitedCity(0);
    QbBigBtnList* list = open(3003);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getLocalZOrder(), 10);
    EXPECT_TRUE(m_home->isPopupShown());
    EXPECT_FALSE(m_home->areaMenu(0)->isEnabled());
    EXPECT_EQ(list->getTitleLabel()->getString(), "Market");
    EXPECT_EQ(shownSlots(*list), (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_FALSE(list->gridButton(5)->isVisible());
    EXPECT_EQ(list->buttonText(1), "Tools");
    EXPECT_EQ(list->gridButton(0)->getTag(), 9001);
    // Four columns: slot 4 starts the second row under slot 0.
    EXPECT_EQ(list->gridButton(1)->getPositionX() - list->gridButton(0)->getPositionX(), 125.0f);
    EXPECT_EQ(list->gridButton(0)->getPositionY() - list->gridButton(4)->getPositionY(), 85.0f);
    // An icon is 26 points wide at the left and moves the text right by 6; "0" or an unknown
    // frame leaves the text centred.
    platform::Node* icon = list->gridButton(1)->getChildByTag(9901);
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(list->gridButton(1)->getChildByTag(9902)->getPositionX(), 56.0f);
    for (int slot : { 0, 3 }) {
        EXPECT_EQ(list->gridButton(slot)->getChildByTag(9901), nullptr);
        EXPECT_FLOAT_EQ(list->gridButton(slot)->getChildByTag(9902)->getPositionX(), 50.0f);
    }
    auto* shortText = dynamic_cast<platform::Label*>(list->gridButton(0)->getChildByTag(9902));
    auto* longText = dynamic_cast<platform::Label*>(list->gridButton(4)->getChildByTag(9902));
    EXPECT_FLOAT_EQ(shortText->getFontSize() - longText->getFontSize(), 5.0f);
    closeList();

    // Abroad: twenty buttons asked, the first sixteen shown.
    m_home->setVisitedCity(5);
    list = open(3003);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getTitleLabel()->getString(), "Abroad");
    EXPECT_EQ(list->getBtnNum(), 20);
    EXPECT_EQ(shownSlots(*list).size(), 16u);
    EXPECT_EQ(list->buttonText(15), "P");
    closeList();
}

TEST_F(QbBigBtnListTest, ChoiceRunsTheBuildingActionAndTheListCloses)
{
    writeLists("4,Market,3,Equipment,0,Tools,0,Items,0", "4,Abroad,1,Fix,0");
    m_home->setVisitedCity(0);
    // Slot 2 is code 9003 of building 3: the item shop.
    QbBigBtnList* list = open(3003);
    ASSERT_NE(list, nullptr);
    list->menuCallbackCity(list->gridButton(2));
    EXPECT_EQ(shownList(), nullptr);
    bool shop = false;
    for (platform::Node* child : m_home->getChildren())
        shop = shop || dynamic_cast<QbShopV2*>(child) != nullptr;
    EXPECT_TRUE(shop);
    closeList();
    for (platform::Node* child :
        std::vector<platform::Node*>(m_home->getChildren().begin(), m_home->getChildren().end()))
        if (dynamic_cast<QbShopV2*>(child))
            child->removeFromParentAndCleanup(true);
    // The back key closes like the close button: the scene is usable again.
    list = open(3003);
    ASSERT_NE(list, nullptr);
    list->keyBackClicked();
    EXPECT_EQ(shownList(), nullptr);
    EXPECT_FALSE(m_home->isPopupShown());
    EXPECT_TRUE(m_home->areaMenu(0)->isEnabled());
}

TEST_F(QbBigBtnListTest, CampListAskedOnceThenKept)
{
    // Fields 2 to the one before the last: a field of three characters or without "_" is skipped.
    // Held so that the loading state is seen however fast the reply comes.
    m_server.holdReply(kCampListPath, reply("0^here^41_North camp^abc^7777^42_South^43_East camp^e"));
    m_home->setVisitedCity(0);
    QbBigBtnList* list = open(3006);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getTitleLabel()->getString(), "Camps");
    EXPECT_EQ(list->getMsgLabel()->getString(), "loading");
    EXPECT_FALSE(list->isMenuEnabled());
    m_server.release(kCampListPath);
    ASSERT_TRUE(qbtest::stepUntil([&] { return list->isMenuEnabled(); }));
    const FieldList sent(onlyBody(kCampListPath), '^');
    EXPECT_EQ(sent.text(4), "ID42");
    EXPECT_EQ(sent.text(5), "236");
    EXPECT_EQ(sent.text(7), "0");
    ASSERT_EQ(G_aCampData.size(), 3u);
    EXPECT_EQ(shownSlots(*list), (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(list->buttonText(1), "South");
    EXPECT_EQ(list->getMsgLabel()->getString(), "");
    closeList();

    // A second opening shows the kept camps without asking; a camp's button starts its offer.
    list = open(3006);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isMenuEnabled());
    EXPECT_EQ(bodies(kCampListPath).size(), 1u);
    m_server.reply("/qb/camp.php", reply("1201^closed"));
    list->menuCallbackCity(list->gridButton(1));
    EXPECT_EQ(QbFunc::getGInt(IntSlot::CampNo), 42);
    ASSERT_TRUE(qbtest::stepUntil([] { return shownPopupText() == "closed"; }));
    closeList();

    // A reply without camps shows an empty grid; the next opening asks again.
    G_aCampData.clear();
    m_server.reply(kCampListPath, reply("0^none^e"));
    list = open(3006);
    ASSERT_TRUE(qbtest::stepUntil([&] { return list->isMenuEnabled(); }));
    EXPECT_TRUE(shownSlots(*list).empty());
    closeList();
    list = open(3006);
    ASSERT_TRUE(qbtest::stepUntil([&] { return bodies(kCampListPath).size() == 3; }));
    closeList();
}

TEST_F(QbBigBtnListTest, ExchangeFaultTables)
{
    // The camp list shows its failures in its own line, row 224 for a refusal too; a resync
    // closes it and gives the scene back.
    qbtest::ExchangeUnderTest camps = homeExchange(kCampListPath, [&] {
        closeList();
        G_aCampData.clear();
    });
    camps.shortReply = "0^no camps field";
    camps.start = [&] { (void)open(3006); };
    camps.state = [] { return qbtest::coreState() + std::to_string(G_aCampData.size()); };
    camps.shown = [&] {
        QbBigBtnList* list = shownList();
        return list && list->isMenuEnabled() ? list->getMsgLabel()->getString() : std::string();
    };
    std::vector<qbtest::FaultRow> rows = qbtest::standardFaultRows("no answer", "no answer");
    rows.back().shownText = "no answer";
    qbtest::runExchangeFaults(m_server, camps, rows);
    // After a resync code the list is gone and the scene waits only for the resync popup.
    closeList();
    m_server.holdReply(kCampListPath, reply("9133^resync"));
    ASSERT_NE(open(3006), nullptr);
    m_server.release(kCampListPath);
    ASSERT_TRUE(qbtest::stepUntil([&] { return shownList() == nullptr; }));
    EXPECT_FALSE(m_home->isPopupShown());
    EXPECT_TRUE(m_home->areaMenu(0)->isEnabled());

    // City information: a reply of four fields is unanswered (row 513).
    qbtest::ExchangeUnderTest city = homeExchange(kCityPath, [&] { closeList(); });
    city.shortReply = "0^a^b^c";
    city.start = [&] { m_home->getHttp68CityInfo(0); };
    city.state = [] { return qbtest::coreState() + std::to_string(G_aBossDataCityDef.size()); };
    qbtest::runExchangeFaults(m_server, city, qbtest::standardFaultRows("no roles", "no roles"));

    // The wrong-answer report's reply is not read: every outcome gives the menus back.
    shQbEvn.setIntegerForKey("ARMY_P26", 1);
    const auto allFree = [](const char* text) {
        std::vector<qbtest::FaultRow> free = qbtest::standardFaultRows(text, text);
        for (qbtest::FaultRow& row : free) {
            row.expect = qbtest::Expect::Failure;
            row.shownText = text;
        }
        return free;
    };
    qbtest::ExchangeUnderTest wrong = homeExchange(kWrongPath, [&] {
        closeList();
        m_home->setPopupShown(true);
        m_home->setMenuEnabled(false);
    });
    wrong.start = [&] { m_home->toAnswerWrong(2, 3); };
    wrong.state = [] { return qbtest::coreState(); };
    wrong.shown = [&] { return !m_home->isPopupShown() ? std::string("menus back") : std::string(); };
    qbtest::runExchangeFaults(m_server, wrong, allFree("menus back"));

    // The role message is silent: nothing but a full success changes anything.
    qbtest::ExchangeUnderTest message = homeExchange(kRoleMsgPath, [&] { closeList(); });
    message.start = [&] { m_home->getHttpRole2Msg(); };
    message.state = [] { return qbtest::coreState(); };
    message.shown = [] {
        return platform::HttpClient::getInstance()->getPendingCount() == 0 && shownPopupText().empty()
            ? std::string("answered")
            : std::string();
    };
    qbtest::runExchangeFaults(m_server, message, allFree("answered"));
}

// The home scene's bars and popups: head bar modes, foot counts, side bar stack, button list, world map,
// sign-in.
#include "HomeFixture.h"
#include "core/CsvUtil.h"
#include "core/QbBase64.h"
#include "core/QbEnv.h"
#include "core/StartScene.h"
#include "home/QbBtnList.h"
#include "home/QbFoot.h"
#include "home/QbHeadV2.h"
#include "home/QbMap.h"
#include "home/QbSideBar.h"
#include "home/QbSign.h"
#include "model/QbFuncRecords.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/MenuItemToggle.h"
#include "platform/Sprite.h"

#include <gtest/gtest.h>

namespace {

// The bars and popups on a plain scene of a 720 x 480 view, without a home scene.
class HomeBarsTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        // These rows come back as head bar titles: "Output" is title 0 while a city is shown, and
        // "Gold" and "Food" are titles 0 and 5 for the player's own city.
        setRow(249, "Output");
        setRow(1119, "Gold");
        setRow(1124, "Food");
        setRow(1125, "Gems");
        startCore();
        platform::Director::getInstance()->runWithScene(platform::Scene::create());
    }

    // Looked up on every call, so after another runWithScene this returns the new scene and not
    // the plain one from SetUp.
    static platform::Scene* scene() { return platform::Director::getInstance()->getRunningScene(); }

    // Adds the node to the running scene and lets it enter.
    template <class T> T* shown(T* node)
    {
        scene()->addChild(node, 1);
        platform::TestDriver::stepFrames(1);
        return node;
    }
};

// A null menu gives an empty list, so a popup without that menu can be compared in the same way.
// Hidden buttons are left out, and the tags keep the order of the children, which the comparisons
// check too.
std::vector<int> tagsOf(platform::Menu* menu)
{
    std::vector<int> tags;
    if (menu)
        for (platform::Node* child : menu->getChildren())
            if (child->isVisible())
                tags.push_back(child->getTag());
    return tags;
}

} // namespace

TEST_F(HomeBarsTest, HeadBarModeBySlot58)
{
    // Three cities are loaded, so a shown city of 2 has a record and 40, used at the end, has
    // none.
    ASSERT_EQ(QbFunc::readCityM(hometest::cityList(3).c_str()), 0);
    shQbEvn.setStringForKey("AM_TOTALROLE", "12");
    shQbEvn.setStringForKey("ARMY_P1", "500");
    QbHeadV2* head = shown(QbHeadV2::create("mg119.png"));
    struct Case {
        const char* vip;
        const char* roles;
    };
    // VIP level 1 doubles the limit of roles from 99 to 198. Item 8 is refreshed by its own
    // number, without a full refresh.
    for (const Case& c : { Case { "0", "12/99" }, Case { "1", "12/198" } }) {
        shQbEvn.setStringForKey("ARMY_VIPLV", c.vip);
        head->resetInfo(8);
        EXPECT_EQ(head->getValueLabel(8)->getString(), c.roles);
    }
    // -1 refreshes the whole bar, which is how value 0 gets the 500 of ARMY_P1.
    head->resetInfo(-1);
    EXPECT_EQ(head->getValueLabel(0)->getString(), "500");

    QbFunc::setGInt(IntSlot::ShownCity, 2);
    // Refreshing one item also brings the bar into the mode that slot 58 asks for: the title turns
    // to "Output" and items 4, 8 and 9 disappear, though the city's name appears after item 100 is
    // refreshed.
    head->resetInfo(4);
    EXPECT_EQ(head->getValueLabel(0)->getString(), "500"); // item 4 changes no value
    for (int item : { 4, 8, 9 })
        EXPECT_FALSE(head->getValueLabel(item)->isVisible()) << item;
    EXPECT_EQ(head->getTitleLabel(0)->getString(), "Output");
    head->resetInfo(100);
    EXPECT_EQ(head->getValueLabel(100)->getString(), "Town2");
    EXPECT_NE(head->getValueLabel(101)->getString(), "Town2");

    // Going back to 0 has to undo the city mode, so items hidden before must be visible again and
    // the titles restored.
    QbFunc::setGInt(IntSlot::ShownCity, 0);
    head->resetInfo(4);
    for (int item : { 4, 6, 8 })
        EXPECT_TRUE(head->getValueLabel(item)->isVisible()) << item;
    EXPECT_EQ(head->getTitleLabel(0)->getString(), "Gold");
    EXPECT_EQ(head->getTitleLabel(5)->getString(), "Food");

    // A shown city the records do not have is drawn as the own city.
    QbFunc::setGInt(IntSlot::ShownCity, 40);
    head->resetInfo(-1);
    EXPECT_EQ(head->getShownCity(), 0);
    EXPECT_EQ(head->getTitleLabel(0)->getString(), "Gold");
}

TEST_F(HomeBarsTest, HeadBarVipPair)
{
    struct Case {
        const char* date;
        bool afterRefresh;
        bool afterEntry;
    };
    // The two steps judge the date differently. A refresh shows item 9 for any of the non-empty
    // texts here, so "abc" appears at first; showVipDateAuto then hides it because it is not a
    // date.
    for (const Case& c :
        { Case { "abc", true, false }, Case { "", false, false }, Case { "20300101", true, true } }) {
        SCOPED_TRACE(c.date);
        shQbEvn.setStringForKey("ARMY_VIPDATE", c.date);
        // The bar is new for each date, so no visibility carries over, and it is not added to the
        // scene, so the two steps can be checked one after the other.
        QbHeadV2* head = QbHeadV2::create("mg119.png");
        head->resetInfo(-1);
        EXPECT_EQ(head->getValueLabel(9)->isVisible(), c.afterRefresh);
        head->showVipDateAuto();
        EXPECT_EQ(head->getValueLabel(9)->isVisible(), c.afterEntry);
    }
}

TEST_F(HomeBarsTest, FootBarWithThreeOreRecords)
{
    ASSERT_EQ(QbFunc::readOreM(hometest::oreList(3).c_str()), 0);
    QbFunc::G_setOreNumFormString("4_5_6");
    QbFoot* foot = shown(QbFoot::create("mg109.png"));
    foot->resetInfo(1);
    // A valid item refreshes its own label alone; label 0 is still empty although its ore has an
    // amount of 4.
    EXPECT_EQ(foot->getValueLabel(1)->getString(), "5");
    EXPECT_EQ(foot->getValueLabel(0)->getString(), "");
    // Item 3 has no record: everything is refreshed, the missing ores as 0.
    for (int item : { 3, -1, 7 }) {
        SCOPED_TRACE(item);
        // Filling the labels with "x" proves that the refresh rewrites each of them; otherwise the
        // right numbers could be left over from the round before.
        for (int i = 0; i < QbFoot::kItemCount; ++i)
            foot->setText(i, "x");
        foot->resetInfo(item);
        const char* expected[] = { "4", "5", "6", "0", "0" };
        for (int i = 0; i < QbFoot::kItemCount; ++i)
            EXPECT_EQ(foot->getValueLabel(i)->getString(), expected[i]) << i;
    }
}

TEST_F(HomeBarsTest, SideBarStacksItsItemsFromTheTop)
{
    // The pictures have different heights, 40, 30 and 36, so a position worked out from the wrong
    // one shows up in the sums below.
    addFrame("icosoundon1.png", 40, 40);
    addFrame("icoeffon1.png", 30, 30);
    addFrame("icohome.png", 36, 36);
    addFrame("icomsg.png", 36, 36);
    addFrame("icoset.png", 36, 36);
    QbSideBar* bar = QbSideBar::create("mg106.png");
    bar->setAlignX(2);
    bar->setAlignY(1);
    bar->setWinWidth(48);
    bar->setWinHeight(340);
    shown(bar);
    // The bar is aligned to the right edge and centred in height: its origin is the top left
    // corner, one width of 48 to the left and half of 340, 170, above the middle.
    const platform::Vec2 origin = QbFunc::ccpAddQb(QbFunc::right(), platform::Vec2(-48.0f, 170.0f));
    EXPECT_EQ(bar->getOrigin(), origin);
    // Items are centred at 24, half the width, and "down" is counted from the top of the bar to
    // the item's centre.
    const auto at = [&](float down) { return QbFunc::ccpAddQb(origin, platform::Vec2(24.0f, -down)); };
    EXPECT_EQ(bar->getMusicToggle()->getPosition(), at(25)); // 40/2 + 5
    EXPECT_EQ(bar->getEffectToggle()->getPosition(), at(70)); // 25 + 20 + 10 + 15
    EXPECT_EQ(bar->getButton(0)->getPosition(), at(113)); // 36/2 + 85 + 10
    // From one 36-point button to the next it is 18 + 10 + 18 = 46, so 113 is followed by 159.
    EXPECT_EQ(bar->getButton(1)->getPosition(), at(159));
    // The diamond button exists but takes no room.
    EXPECT_FALSE(bar->getButton(2)->isVisible());
    // Button 3 follows button 1 directly at 159 + 46 = 205, as if the hidden button 2 were not
    // there.
    EXPECT_EQ(bar->getButton(3)->getPosition(), at(205));
    EXPECT_EQ(bar->getButton(2)->getTag(), 9903);
}

TEST_F(HomeBarsTest, SideBarPressesKeepOrFreeTheMenu)
{
    for (int tag : { 9902, 9905 }) {
        SCOPED_TRACE(tag);
        QbSideBar* bar = shown(QbSideBar::create("mg106.png"));
        // Buttons are numbered from tag 9901, so 9902 is button 1 and 9905 is button 4. The first
        // leaves the menu disabled after the press, while the second keeps it open for another
        // press.
        bar->menuCallback(bar->getButton(tag - 9901));
        EXPECT_EQ(bar->getMenu()->isEnabled(), tag == 9905);
    }
}

TEST_F(HomeBarsTest, ButtonListStaysOnTheScreen)
{
    // A background of 160 x 100 points scaled to the window it is given.
    writePicture("mg118.png", 160, 100);
    // x, y, w and h are the rectangle the list belongs to; originX is the list's left edge and top
    // its upper edge. On the right it starts at x + w = 160. At x = 600 it would end at 660 + 152
    // = 812, beyond the 720 of the view, so it moves to the left side.
    struct Case {
        const char* name;
        int x, y, w, h;
        float originX;
        float top;
    };
    // Scaled by 160/160 - 0.05 and 100/100 + 0.05: 152 x 104 points (the height truncated).
    const Case cases[] = {
        { "room on the right, centred on y", 100, 200, 60, 80, 160, 252 },
        { "near the right edge", 600, 200, 60, 80, 600 - 152, 252 },
        { "near the bottom, above it", 100, 40, 60, 80, 160, 144 },
        { "half its height from the bottom, above it", 100, 52, 60, 80, 160, 156 },
        { "near the top, hanging from the rectangle's top", 100, 450, 60, 40, 160, 490 },
    };
    // Centred on y = 200 the list reaches from 148 to 252. At y = 40 its lower edge would be -12,
    // so it stands on y instead and ends at 40 + 104 = 144. At y = 52 the lower edge would be
    // exactly 0, and that already counts as too low.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QbBtnList* list = QbBtnList::create("mg118.png");
        // The rectangle, window size and flag have to be set before the list is shown, because it
        // works out its size and place when it enters the scene.
        list->setRoleSize(c.x, c.y, c.w, c.h);
        list->setWinWidth(160);
        list->setWinHeight(100);
        list->setUseFlag(2007);
        shown(list);
        EXPECT_EQ(list->getWinWidth(), 152);
        EXPECT_EQ(list->getWinHeight(), 104);
        EXPECT_FLOAT_EQ(list->getOrigin().x, c.originX);
        EXPECT_FLOAT_EQ(list->getOrigin().y, c.top);
        // Removed so that the next case starts without this list on the scene.
        list->removeFromParentAndCleanup(true);
    }
}

TEST_F(HomeBarsTest, BuildingListButtonsAndClose)
{
    writeTable("dvqaqb008.pge", "0,h\n1,Market,3,Buy,x,Sell,x,Map,x\n");
    // Released after the table is written, so that the list reads this Market row and not a copy
    // the reader may already hold.
    QbFunc::getCsv()->releaseFile(QbFunc::getEnvFileName(8));
    addFrame("btn100_28or.png", 100, 28);
    QbBtnList* list = QbBtnList::create("mg118.png");
    list->setRoleSize(100, 200, 60, 80);
    list->setBuildingFlag(1);
    list->setUseFlag(3000);
    shown(list);
    ASSERT_NE(list->getMenu(), nullptr);
    // The row's three names, Buy, Sell and Map, give the tags 9001 to 9003, and the close button
    // follows with 9099.
    EXPECT_EQ(tagsOf(list->getMenu()), (std::vector<int> { 9001, 9002, 9003, 9099 }));
    const float top = list->getOrigin().y;
    // Buttons follow each other in steps of 35, and the close button takes the next step after the
    // last name.
    const float tops[] = { top - 35, top - 70, top - 105, top - 140 };
    int i = 0;
    for (platform::Node* button : list->getMenu()->getChildren())
        EXPECT_FLOAT_EQ(button->getPosition().y, tops[i++]);
}

TEST_F(HomeBarsTest, MapShowsTheCitiesThereAre)
{
    for (int count : { 68, 5, 0 }) {
        for (int useFlag : { 0, 1 }) {
            SCOPED_TRACE(std::to_string(count) + " cities, flag " + std::to_string(useFlag));
            // Cities from the round before have to go first, or the round with 0 cities would
            // still find some.
            resetGlobalArrays();
            if (count > 0) {
                ASSERT_EQ(QbFunc::readCityM(hometest::cityList(count).c_str()), 0);
            }
            QbMap* map = QbMap::create();
            map->setUseFlag(useFlag);
            shown(map);
            const std::vector<int> icons = tagsOf(map->getIconMenu());
            const std::vector<int> names = tagsOf(map->getNameMenu());
            ASSERT_EQ(icons.size(), static_cast<std::size_t>(count));
            ASSERT_EQ(names.size(), static_cast<std::size_t>(count));
            if (count > 0) {
                // A tag combines the flag, the kind of button and the city's index: with flag 1
                // and 68 cities the last icon is 10000 + 1000 + 67 = 11067, and the names start at
                // 12000.
                EXPECT_EQ(icons.back(), useFlag * 10000 + 1000 + count - 1);
                EXPECT_EQ(names.front(), useFlag * 10000 + 2000);
            }
            // Close 9 always; home 8 only on the travel map.
            const std::vector<int> buttons
                = useFlag == 1 ? std::vector<int> { 9 } : std::vector<int> { 9, 8 };
            EXPECT_EQ(tagsOf(map->getButtonMenu()), buttons);
            map->removeFromParentAndCleanup(true);
        }
    }
    // The name normally hangs 40 below the icon, as for city 3; city 27 has its own offset and
    // stands to the right.
    EXPECT_EQ(QbMap::getCityNamePos(27, 1),
        QbFunc::ccpAddQb(QbMap::getCityIconPos(27, 1), platform::Vec2(66, -10)));
    EXPECT_EQ(
        QbMap::getCityNamePos(3, 1), QbFunc::ccpAddQb(QbMap::getCityIconPos(3, 1), platform::Vec2(0, -40)));
}

TEST_F(HomeBarsTest, SignInGridFiveToARowWithTicks)
{
    addFrame("btn6458.png", 64, 58);
    QbFunc::setGString(StringSlot::SignInPresents, "a#b#c#d#e#f#g");
    QbFunc::setGInt(IntSlot::SignedDays, 3);
    QbFunc::setGString(StringSlot::SignInMessage, "<b>Well done</b>");
    QbSign* sign = shown(QbSign::create());
    ASSERT_NE(sign->getPresentMenu(), nullptr);
    const std::vector<platform::Node*>& presents = sign->getPresentMenu()->getChildren();
    ASSERT_EQ(presents.size(), 7u);
    // Three signed days tick the first three presents, indexes 0 to 2; the tick is the child with
    // tag 9909.
    for (std::size_t i = 0; i < presents.size(); ++i)
        EXPECT_EQ(presents[i]->getChildByTag(9909) != nullptr, i < 3) << i;
    // The sixth present opens the second row.
    EXPECT_EQ(presents[5]->getPosition(), QbFunc::ccpAddQb(sign->getLeftTop(), platform::Vec2(15, -42 - 59)));
    // Columns are 65 apart and rows 59, one more than the 64 x 58 frame. The fifth present is
    // therefore at 4 * 65 + 15 = 275 and still in the first row.
    EXPECT_EQ(
        presents[4]->getPosition(), QbFunc::ccpAddQb(sign->getLeftTop(), platform::Vec2(4 * 65 + 15, -42)));
}

TEST_F(HomeBarsTest, StartSceneShowsTheSignInPopupAndItsCloseLeadsToTheMenu)
{
    addFrame("btn6458.png", 64, 58);
    for (const char* name : { "btn_10045.png", "btn_10045p.png", "btn_10045d.png" })
        addFrame(name, 100, 40);
    setRow(200, "/qb/chk.php.bak");
    QbFunc::setGString(StringSlot::SignInPresents, "a#b");
    QbFunc::setGInt(IntSlot::SignedDays, 1);
    QbMyHome::registerHomeEntry();
    // The version check waits, so only the popup's close can show the menu.
    m_server.holdReply("/qb/chk.php", QbBase64::encode("236^0^^^x^y^share"));
    platform::Director::getInstance()->runWithScene(StartScene::scene());
    platform::TestDriver::stepFrames(1);
    StartScene* start = nullptr;
    for (platform::Node* child : scene()->getChildren())
        if (auto* layer = dynamic_cast<StartScene*>(child))
            start = layer;
    ASSERT_NE(start, nullptr);
    // The menu stays hidden while the version check is unanswered, which gives the later check on
    // the visible menu its meaning.
    EXPECT_FALSE(start->getMenu()->isVisible());

    start->showStartMsgTest(0);
    platform::TestDriver::stepSeconds(0.6f);
    // The reference keeps the popup alive after its close button has taken it off the scene; with
    // a plain pointer, the getParent() check below could read freed memory.
    platform::RefPtr<QbSign> sign;
    for (platform::Node* child : start->getChildren())
        if (auto* found = dynamic_cast<QbSign*>(child))
            sign = found;
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->getLocalZOrder(), 12);
    ASSERT_EQ(sign->getPresentMenu()->getChildrenCount(), 2u);

    platform::Node* ok = sign->getOkMenu()->getChildByTag(9);
    ASSERT_NE(ok, nullptr);
    // A tap at the button's place goes through touch handling, so it also shows that nothing above
    // the popup swallows the touch.
    platform::TestDriver::tap(ok->getWorldCenter());
    EXPECT_EQ(sign->getParent(), nullptr);
    EXPECT_TRUE(start->getMenu()->isVisible() && start->getMenu()->isEnabled());
    EXPECT_FALSE(start->isPopupOpen());
    // The held reply is let go after the checks, so it cannot have been what showed the menu.
    m_server.release("/qb/chk.php");
}

// The battle fixture's tables and server with the duel's texts, enemy teams and a driver that plays a duel.
#pragma once

#include "BattleFixture.h"
#include "battle/QbPkOne.h"
#include "platform/MenuItem.h"
#include "screens/ScreenParts.h"

#include <string>
#include <vector>

namespace dueltest {

constexpr const char* kNpcPath = "/qb/npc.php";
constexpr const char* kCityPath = "/qb/city.php";
constexpr const char* kOnlinePath = "/qb/btre.php";
constexpr const char* kNpcTag = "qb_sh_btrenpc";
constexpr const char* kCityTag = "qb_sh_btrecity";
constexpr const char* kOnlineTag = "qb_sh_btre";

// One enemy member of a duel team: role row 3 or 4 of the role table, its level and values.
struct Member {
    int row = 3;
    int level = 1;
    int surrender = 500;
    int exp = 40;
    int fame = 8;
    std::string name = "Wolf";
    std::string hello = "Grr";
    std::string skillList; // empty: no fixed order
    std::string money = "200-1000-5000";
};

// A member of that role row and level with the defaults above.
inline Member member(int row, int level, const char* name = "Wolf")
{
    Member m;
    m.row = row;
    m.level = level;
    m.name = name;
    return m;
}

} // namespace dueltest

// start() as the battle fixture's, with the duel's texts, the farewell and recruiting table
// (rows 1 to 9 farewells, row r the lines of recruiting row r) and int slot 22 at 4.
// play() runs a duel frame by frame: it touches every ordinary popup that waits (the duel's
// plain popups close at a touch), and at each choice of the player calls `orders` (the first
// skill button by default).
class DuelFixture : public BattleFixture {
protected:
    using DuelOrders = std::function<void(QbPkOne&)>;

    void SetUp() override
    {
        BattleFixture::SetUp();
        QbPkOne::setSecondsSource([] { return 1000L; });
        for (auto [row, text] : std::initializer_list<std::pair<int, const char*>> { { 4, "Leave?" },
                 { 50, "Leave" }, { 51, "Stay" }, { 61, "next level in %d" }, { 62, " learnt %s" },
                 { 96, "I lead" }, { 269, " quiz: " }, { 326, "no HP" }, { 327, "no MP" },
                 { 328, "no money" }, { 502, "%s beat %s: %d %d %d %d %d" }, { 503, "%s lost to %s: %d %d" },
                 { 505, "/qb/btre.php.bak" }, { 564, "%s at full level" },
                 { 634, "%s beat %s: %d %d %d %d %d %d" }, { 675, "%s up %d to %d %d %d %d %d %d %d %d %d" },
                 { 910, "money %d p2 %d" }, { 911, "p2 %d" }, { 1222, "money %d" }, { 98, "diamonds %d" },
                 { 99, "equ %d" }, { 1102, "ore %s %d" }, { 28, "%s recruited %s in %d: %s %d %d" } })
            setRow(row, text);
        for (int r = 30; r < 50; ++r)
            setRow(r, r < 40 ? "%s beat %s in %d: %s %d %d" : "%s fell to %s in %d: %s %d %d");
        m_fifth = "id,player,enemy\n";
        for (int r = 1; r <= 90; ++r)
            m_fifth += QbFunc::QbFormat("%d,me %d offer %%d,them %d\n", r, r, r);
    }

    void startDuel()
    {
        // Table 5 is a language file: its name follows the language slot when the tables load.
        for (const char* name : { "dvqaqb005.pge", "dvqafqb005.pge", "dvqarqb005.pge" })
            writeAsset(name, QbFunc::scramble(m_fifth, 2));
        start();
        QbFunc::setGInt(IntSlot::BattleKind, 4);
    }

    // An enemy team record at the end of G_aBossData; members in record slots 0 to 4.
    void addTeam(const std::vector<dueltest::Member>& members, const std::string& name = "Wolves")
    {
        auto boss = makeRecord<QbBossData>();
        boss->m_sName = "team7";
        boss->m_sTitle = name;
        boss->m_nValue5 = 90;
        boss->m_nValue6 = 9;
        for (std::size_t i = 0; i < members.size() && i < 5; ++i) {
            const dueltest::Member& m = members[i];
            QbBossData::Member& slot = boss->m_aMember[i];
            slot.m_nRoleRow = m.row;
            slot.m_nRoleLevel = m.level;
            slot.m_nSurrender = m.surrender;
            slot.m_nExpReward = m.exp;
            slot.m_nFameReward = m.fame;
            slot.m_sRoleName = m.name;
            slot.m_sCaption = m.hello;
            slot.m_sSkillList = m.skillList;
            slot.m_sContractMoney = m.money;
            slot.m_nRoleExp = 0;
            slot.m_nRoleFame = 0;
        }
        G_aBossData.push_back(boss);
    }

    QbPkOne* newDuel(int mode, int bossIndex = 0)
    {
        QbPkOne::m_nOnline = mode;
        QbPkOne* duel = QbPkOne::create("bb001.png");
        duel->m_nBossIndex = bossIndex;
        duel->m_nNpcArea = 12;
        duel->m_nTargetNo = 3;
        duel->m_sOpponentText = "revenge1";
        duel->setCallbackFunc([this](platform::Node* node) { m_endTags.push_back(node->getTag()); });
        return duel;
    }

    // The ordinary popups of the duel that wait for a press, newest last.
    static std::vector<PopMsgLayer*> waitingPopups(QbPkOne& duel)
    {
        std::vector<PopMsgLayer*> found;
        for (PopMsgLayer* popup : screens::popupsOf(&duel)) {
            if (popup->getUseKind() == 0 && popup->isRunning())
                found.push_back(popup);
        }
        return found;
    }

    // Presses the button of that tag on the newest waiting popup; false when none has one.
    static bool pressPopupButton(QbPkOne& duel, int tag = 0)
    {
        const std::vector<PopMsgLayer*> popups = waitingPopups(duel);
        for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
            platform::Menu* menu = (*it)->getMenuButton();
            auto* button = menu ? dynamic_cast<platform::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
            if (button != nullptr) {
                button->activate();
                return true;
            }
        }
        return false;
    }

    static void press(platform::Menu* menu, int tag)
    {
        auto* item = menu ? dynamic_cast<platform::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
        ASSERT_NE(item, nullptr) << "no item " << tag;
        item->activate();
    }

    static void pressSkill(QbPkOne& duel, int button = 0) { press(duel.getMenuButton(), button); }

    struct DuelOutcome {
        int tag = -1;
        std::vector<int> states;
        int frames = 0;
    };

    // Runs the duel until it ends (or the frame limit, or with untilDecided until its
    // result is known), recording each state it passes.
    DuelOutcome play(
        QbPkOne* duel, const DuelOrders& orders = [](QbPkOne& d) { pressSkill(d); }, int maxFrames = 100000,
        bool untilDecided = false)
    {
        platform::RefPtr<QbPkOne> keep(duel);
        if (duel->getParent() == nullptr)
            m_scene->addChild(duel, 30);
        DuelOutcome outcome;
        const std::size_t tagsBefore = m_endTags.size();
        auto note = [&] {
            const int state = QbPkOne::m_nBattleState;
            if (outcome.states.empty() || outcome.states.back() != state)
                outcome.states.push_back(state);
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (; outcome.frames < maxFrames && m_endTags.size() == tagsBefore; ++outcome.frames) {
            note();
            if (untilDecided && duel->battleResult() != -1)
                break;
            const int state = QbPkOne::m_nBattleState;
            if (state == 14 && duel->isMenuShown()) {
                orders(*duel);
            } else if (duel->battleResult() != -1 && state != 35) {
                // The report is out: give the server's thread time.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (std::chrono::steady_clock::now() > deadline)
                    break;
            } else if (outcome.frames % 5 == 0 && !waitingPopups(*duel).empty()) {
                // The duel's plain popups close at a touch.
                platform::TestDriver::tap(QbFunc::getCenterDesion());
            }
            note();
            step(1);
        }
        if (m_endTags.size() > tagsBefore)
            outcome.tag = m_endTags.back();
        return outcome;
    }

    static bool passes(const DuelOutcome& outcome, std::initializer_list<int> states)
    {
        auto at = outcome.states.begin();
        for (int state : states) {
            at = std::find(at, outcome.states.end(), state);
            if (at == outcome.states.end())
                return false;
        }
        return true;
    }

    std::string m_fifth;
};

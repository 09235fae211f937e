// A started core with role, skill and group tables, cached frames, the test server and a driver that plays a
// battle.
#pragma once

#include "battle/QbPkAll.h"
#include "core/HomeNoticeRecorder.h"
#include "core/PopMsgLayer.h"
#include "core/QbBattleState.h"
#include "core/QbEnv.h"
#include "core/Slots.h"
#include "model/FigureFixture.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "platform/HttpClient.h"
#include "platform/TestDriver.h"
#include "support/ExchangeFaults.h"
#include "support/ScenarioServer.h"
#include "support/TestHttpServer.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace battletest {

// One skill row of the skill table (data file 4).
struct SkillRow {
    int group, minLevel, maxLevel;
    std::string name;
    int power, speed, hit, critical, mp, kind, effect, element;
};

inline std::string skillTable(const std::vector<SkillRow>& rows)
{
    std::string text
        = "group,min,max,name,power,speed,hit,crit,v8,mp,comment,kind,effect,element,n2,c2,n3,c3\n";
    for (const SkillRow& r : rows) {
        text += QbFunc::QbFormat("%d,%d,%d,%s,%d,%d,%d,%d,0,%d,about %s,%d,%d,%d,%s,c,%s,c\n", r.group,
            r.minLevel, r.maxLevel, r.name.c_str(), r.power, r.speed, r.hit, r.critical, r.mp, r.name.c_str(),
            r.kind, r.effect, r.element, r.name.c_str(), r.name.c_str());
    }
    return text;
}

} // namespace battletest

// Role table rows 1 to 4: 1 and 2 are player types (skill group 1), 3 and 4 enemy types
// (skill group 2), all showing picture 12. start() writes the tables, starts the core on a
// running scene and registers the home notice. newBattle() makes an army battle of a mode;
// play() runs it frame by frame, closing each popup that waits for a press and giving
// orders through `order` (by default the first skill button and the first target mark).
class BattleFixture : public FigureFixture {
protected:
    struct Outcome {
        int tag = -1;
        std::vector<int> states;
        int frames = 0;
    };
    using Orders = std::function<void(QbPkCore&)>;

    void SetUp() override
    {
        FigureFixture::SetUp();
        ASSERT_TRUE(m_http.isRunning());
        for (int row = 1; row <= 4; ++row) {
            setCell(row, 1, figuretest::kPicture);
            setCell(row, 2, row <= 2 ? "Hero" : "Foe");
            setCell(row, 3, row <= 2 ? 1 : 2);
            setCell(row, 4, 1);
            setCell(row, 5, row);
            setCell(row, 6, row <= 2 ? 120 : 40); // attack
            setCell(row, 7, 30); // defence
            setCell(row, 8, row <= 2 ? 120 : 40); // ce attack
            setCell(row, 9, 30); // ce defence
            setCell(row, 13, row == 3 ? 50 : 20); // speed
            setCell(row, 14, 10); // luck
            setCell(row, 43, ""); // nothing to say at the start
        }
        m_skills = {
            { 1, 1, 199, "Blast", 100, 0, 100, 0, 0, 3, 5, 4 },
            { 1, 1, 199, "Tap", 5, 0, 100, 0, 0, 6, 7, 4 },
            { 2, 1, 199, "Bite", 60, 0, 100, 0, 0, 3, 5, 4 },
        };
        for (auto [row, text] : std::initializer_list<std::pair<int, const char*>> { { 81, "OK" },
                 { 366, "" }, { 384, "%d won %d %d %d %d" }, { 385, "lost" }, { 387, "won %d %d" },
                 { 402, "+%d" }, { 506, "report failed" }, { 687, "turn %d, %d left" },
                 { 909, "/qb/city.php.bak" }, { 1194, "%s against %s" }, { 1195, "/qb/npc.php.bak" },
                 { 1201, "nobody can fight" }, { 1271, "%s meets %s" }, { 1272, "/qb/online.php.bak" } })
            setRow(row, text);
        setRow(366, m_http.url(""));
    }

    void TearDown() override
    {
        platform::HttpClient::destroyInstance();
        FigureFixture::TearDown();
    }

    void start()
    {
        writeAsset("dvqaqb004.pge", QbFunc::scramble(battletest::skillTable(m_skills), 2));
        writeAsset("dvqaqb009.pge", QbFunc::scramble(m_groups, 2));
        startFigures();
        shQbEvn.initData();
        shQbEvn.setStringForKey("ARMY_NAME", "Reds");
        QbFunc::setHomeNotice(&m_home);
        QbFunc::setGInt(IntSlot::BattleKind, 5);
    }

    // A fight role of the army at a position (1 to 5) of role type 1.
    void addFighter(int id, int fightNo, int level = 30, int speed = 20)
    {
        QbFunc::plusRoleData(modeltest::roleText(
            { { "m_nID", id }, { "m_nOldID", 1 }, { "m_nFightFlag", 1 }, { "m_nFightNo", fightNo },
                { "m_nLevel", level }, { "m_nBmp", figuretest::kPicture }, { "m_nSkillKind", 1 },
                { "m_nKind", 1 }, { "m_nAttack", 120 }, { "m_nDefence", 30 }, { "m_nCeAttack", 120 },
                { "m_nCeDefence", 30 }, { "m_nSpeed", speed },
                { "m_nLucky",
                    10 } }).c_str());
    }

    // An NPC team of enemy type 3 at the levels given (0: no member), members 0 to 4.
    void addBoss(std::vector<int> levels, int tactic = 0, const std::string& talk = "")
    {
        auto boss = makeRecord<QbBossData>();
        boss->m_sName = "boss1";
        boss->m_sTitle = "Wolves";
        boss->m_nTactic = tactic;
        boss->m_nValue5 = 90;
        boss->m_nValue6 = 9;
        for (std::size_t i = 0; i < levels.size() && i < 5; ++i) {
            boss->m_aMember[i].m_nRoleRow = levels[i] > 0 ? 3 : 0;
            boss->m_aMember[i].m_nRoleLevel = levels[i];
            boss->m_aMember[i].m_sCaption = talk;
        }
        G_aBossData.push_back(boss);
    }

    QbPkAll* newBattle(int mode)
    {
        QbPkAll::m_nOnline = mode;
        QbPkAll* battle = QbPkAll::create();
        battle->m_nBossIndex = 0;
        battle->m_nHomeArea = 12;
        battle->m_nOpponentNo = 3;
        battle->setCallbackFunc([this](platform::Node* node) { m_endTags.push_back(node->getTag()); });
        return battle;
    }

    // Presses the OK button of a popup of the battle that waits for one; true when one was pressed.
    static bool pressPopup(platform::Node* parent)
    {
        for (const auto& child : parent->getChildrenSnapshot()) {
            auto* popup = dynamic_cast<PopMsgLayer*>(child.get());
            platform::Menu* menu = popup ? popup->getMenuButton() : nullptr;
            auto* button = menu ? dynamic_cast<platform::MenuItem*>(menu->getChildByTag(0)) : nullptr;
            if (button == nullptr || popup->getUseKind() != 0 || !popup->isRunning())
                continue;
            button->activate();
            return true;
        }
        return false;
    }

    // Text of the first message of the battle's ordinary popup, or "".
    static std::string infoText(platform::Node* battle)
    {
        if (battle == nullptr)
            return {};
        for (const auto& child : battle->getChildrenSnapshot()) {
            auto* popup = dynamic_cast<PopMsgLayer*>(child.get());
            if (popup && popup->getUseKind() == 0 && !popup->getMsgList().empty())
                return popup->getMsgList().front()->getRawText();
        }
        return {};
    }

    static void firstSkillFirstTarget(QbPkCore& battle)
    {
        pressSkill(battle, 0);
        pressTarget(battle, -1);
    }

    // Skill button i (-1: the first that can be pressed).
    static void pressSkill(QbPkCore& battle, int button)
    {
        for (int i = 0; i < 5; ++i) {
            auto* item = dynamic_cast<platform::MenuItem*>(battle.getSkillMenu()->getChildByTag(i));
            if (item && item->isVisible() && item->isEnabled() && (button < 0 || button == i)) {
                item->activate();
                return;
            }
        }
    }

    static void pressTarget(QbPkCore& battle, int slot)
    {
        platform::Menu* marks = battle.getTargetMenu();
        for (int i = 0; i < 6 && marks; ++i) {
            auto* mark
                = dynamic_cast<platform::MenuItem*>(marks->getChildByTag(QbPkCore::kTagTargetMark + i));
            if (mark && mark->isVisible() && (slot < 0 || slot == i)) {
                mark->activate();
                return;
            }
        }
    }

    // Runs the battle until it ends (or the frame limit), recording each state it passes.
    Outcome play(QbPkCore* battle, const Orders& orders = firstSkillFirstTarget, int maxFrames = 200000,
        bool untilDecided = false, int untilState = -1)
    {
        platform::RefPtr<QbPkCore> keep(battle);
        if (battle->getParent() == nullptr)
            m_scene->addChild(battle, 30);
        Outcome outcome;
        const std::size_t tagsBefore = m_endTags.size();
        auto note = [&] {
            const int state = battle->battleState();
            if (outcome.states.empty() || outcome.states.back() != state)
                outcome.states.push_back(state);
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (; outcome.frames < maxFrames && m_endTags.size() == tagsBefore; ++outcome.frames) {
            note();
            if ((untilDecided && battle->getBattleResult() != -1) || battle->battleState() == untilState
                || (m_until && m_until()))
                break;
            const int state = battle->battleState();
            if (state == 1 || state == 12 || state == 35) {
                if (pressPopup(battle))
                    note();
            } else if ((state == 8 || state == 10) && outcome.frames % 10 == 0) {
                // A touch ends a bubble's wait.
                platform::TestDriver::tap(QbFunc::getCenterDesion());
            } else if (state == 14 && battle->isOrderPhase()) {
                orders(*battle);
                note();
            } else if (battle->getBattleResult() != -1 && state != 35) {
                // The report is out: give the server's thread time.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (std::chrono::steady_clock::now() > deadline)
                    break;
            }
            step(1);
        }
        if (m_endTags.size() > tagsBefore)
            outcome.tag = m_endTags.back();
        return outcome;
    }

    // When set, play() also stops as soon as it holds.
    std::function<bool()> m_until;
    std::vector<battletest::SkillRow> m_skills;
    std::string m_groups = "id,members,f1,f2,f3,attack,defence\n";
    std::vector<int> m_endTags;
    HomeNoticeRecorder m_home;
    qbtest::TestHttpServer m_http;
    qbtest::ScenarioServer m_server { m_http };
};

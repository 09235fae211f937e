// The army and camp battles: their busiest frames (10 or 11 figures mid-attack, effects, popups; the army's
// also drawn), a whole 20-turn army battle and a whole camp battle against three teams, played headless; the
// duel's busiest frame, also drawn. Each drawing is also given as a ratio to the full-frame clear.
#include "FrameClear.h"
#include "battle/BattlePopups.h"
#include "battle/QbPk2All.h"
#include "battle/QbPkAll.h"
#include "battle/QbPkOne.h"
#include "core/AppDelegate.h"
#include "core/PopMsgLayer.h"
#include "core/QbBattleState.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "model/QbTeam.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TestDriver.h"
#include "platform/Texture.h"
#include "platform/View.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kPicture = 12;

// A role text of 124 numbers with the named ones set, a date and a skill list.
std::string roleText(std::initializer_list<std::pair<const char*, int>> values)
{
    std::vector<int> numbers(QbRoleData::kValueCount, 0);
    for (const auto& [name, value] : values)
        numbers[static_cast<std::size_t>(QbRoleData::indexOfValue(name))] = value;
    std::string text;
    for (int n : numbers)
        text += std::to_string(n) + "_";
    return text + "d_1";
}

// Tables, frames and a running scene: role types 1 (player, skill group 1) and 3 (enemy,
// group 2), the skills "Tap" (never fells) and "Bite" (weak), "Blast" (group 3, for the camp's
// players, fells a team in a turn or two), and no server (the report fails at once on a
// refused port, so a battle ends with the failure popup).
class BattleWorld {
public:
    // A frame other than 720 x 480 gets the design size the host gives it.
    explicit BattleWorld(float frameWidth = 720.0f, float frameHeight = 480.0f)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-battle-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_folder = pattern;
        std::string rows;
        for (int row = 0; row <= 1272; ++row)
            rows += std::to_string(row) + ","
                + (row == 366         ? "http://127.0.0.1:1/"
                        : row == 1195 ? "/qb/npc.php.bak"
                        : row == 492  ? "/qb/camp.php.bak"
                                      : "x %d")
                + "\n";
        for (const char* name : { "dvqaqb001.pge", "dvqafqb001.pge", "dvqarqb001.pge" })
            write(name, rows);
        std::string roles;
        for (int row = 0; row <= 4; ++row) {
            std::vector<std::string> cells(61, "0");
            cells[0] = std::to_string(row);
            cells[1] = std::to_string(kPicture);
            cells[2] = "role";
            cells[3] = row <= 2 ? "1" : "2";
            cells[4] = "1";
            cells[6] = cells[8] = "40";
            cells[7] = cells[9] = "30";
            cells[13] = "20";
            cells[14] = "10";
            cells[43] = "";
            cells[50] = "-";
            for (const std::string& cell : cells)
                roles += cell + ",";
            roles.back() = '\n';
        }
        write("dvqaqb002.pge", roles);
        write("dvqaqb004.pge",
            "h\n1,1,199,Tap,5,0,100,0,0,0,c,6,7,4,Tap,c,Tap,c\n2,1,199,Bite,10,0,100,0,0,0,c,3,5,4,Bite,c,"
            "Bite,c\n3,1,199,Blast,900,0,100,0,0,0,c,3,5,4,Blast,c,Blast,c\n");
        write("dvqaqb009.pge", "h\n");
        platform::FileUtils::getInstance()->setSearchPaths({ m_folder.string() });
        platform::FileUtils::getInstance()->setWritablePath(m_folder.string());
        platform::Director::getInstance()->reset();
        platform::View* view = platform::View::createWithFrameSize("bench", frameWidth, frameHeight);
        if (frameWidth != 720.0f || frameHeight != 480.0f) {
            const AppDelegate::DesignSize design = AppDelegate::designSizeForFrame(frameWidth, frameHeight);
            view->setDesignResolutionSize(design.width, design.height, platform::ResolutionPolicy::NoBorder);
        }
        platform::Director::getInstance()->setView(view);
        QbFunc::initStatic();
        QbFunc::setGInt(IntSlot::Language, 1);
        cacheFrames();
        m_scene = platform::Scene::create();
        platform::Director::getInstance()->runWithScene(m_scene);
    }

    ~BattleWorld()
    {
        resetGlobalArrays();
        platform::Director::getInstance()->reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Five fighters of level 90 in the fight team, nothing else.
    void addFighters()
    {
        resetGlobalArrays();
        for (int i = 0; i < 5; ++i) {
            QbFunc::plusRoleData(roleText(
                { { "m_nID", 11 + i }, { "m_nOldID", 1 }, { "m_nFightFlag", 1 }, { "m_nFightNo", i + 1 },
                    { "m_nLevel", 90 }, { "m_nBmp", kPicture }, { "m_nSkillKind", 1 }, { "m_nAttack", 40 },
                    { "m_nDefence", 30 }, { "m_nSpeed", 20 },
                    { "m_nLucky",
                        10 } }).c_str());
        }
    }

    // A battle of five fighters against five enemies, in the scene.
    QbPkAll* newBattle()
    {
        addFighters();
        auto boss = makeRecord<QbBossData>();
        boss->m_sName = "boss";
        for (auto& member : boss->m_aMember) {
            member.m_nRoleRow = 3;
            member.m_nRoleLevel = 90;
        }
        G_aBossData.push_back(boss);
        QbFunc::setGInt(IntSlot::BattleKind, 5);
        QbPkAll::m_nOnline = 3;
        QbPkAll* battle = QbPkAll::create();
        battle->m_nBossIndex = 0;
        m_ended = false;
        battle->setCallbackFunc([this](platform::Node*) { m_ended = true; });
        m_scene->addChild(battle, 30);
        return battle;
    }

    // A camp battle of five fighters against three teams of six.
    QbPk2All* newCamp()
    {
        resetGlobalArrays();
        for (int i = 0; i < 5; ++i) {
            QbFunc::plusRoleData(roleText(
                { { "m_nID", 11 + i }, { "m_nOldID", 1 }, { "m_nFightFlag", 1 }, { "m_nFightNo", i + 1 },
                    { "m_nLevel", 90 }, { "m_nBmp", kPicture }, { "m_nSkillKind", 3 }, { "m_nAttack", 40 },
                    { "m_nDefence", 30 }, { "m_nCeAttack", 400 }, { "m_nSpeed", 20 },
                    { "m_nLucky",
                        10 } }).c_str());
        }
        for (int t = 0; t < 3; ++t) {
            auto team = makeRecord<QbTeam>();
            for (auto& member : team->m_aSlot) {
                member.m_nRoleRow = 3;
                member.m_nLevel = 10;
            }
            G_aTeamData.push_back(team);
        }
        QbFunc::setGInt(IntSlot::BattleKind, 6);
        QbPk2All::m_nOnline = 5;
        QbPk2All* battle = QbPk2All::create();
        m_ended = false;
        battle->setCallbackFunc([this](platform::Node*) { m_ended = true; });
        m_scene->addChild(battle, 30);
        return battle;
    }

    // One frame of play: presses what waits for a press, then steps; false once the battle ended.
    bool playFrame(QbPkCore& battle)
    {
        const int state = battle.battleState();
        if (state == 1 || state == 12 || state == 35)
            pressPopup(battle);
        else if (state == 14 && battle.isOrderPhase())
            order(battle);
        else if (battle.getBattleResult() != -1 && state != 35)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        platform::Director::getInstance()->stepFrames(1);
        return !m_ended;
    }

    // A duel of five fighters against one enemy, in the scene.
    QbPkOne* newDuel()
    {
        addFighters();
        auto boss = makeRecord<QbBossData>();
        boss->m_sName = "boss";
        boss->m_aMember[0].m_nRoleRow = 3;
        boss->m_aMember[0].m_nRoleLevel = 90;
        G_aBossData.push_back(boss);
        QbFunc::setGInt(IntSlot::BattleKind, 4);
        QbPkOne::m_nOnline = 3;
        QbPkOne* duel = QbPkOne::create();
        duel->m_nBossIndex = 0;
        m_ended = false;
        duel->setCallbackFunc([this](platform::Node*) { m_ended = true; });
        m_scene->addChild(duel, 30);
        return duel;
    }

    // One frame of a duel: touches a waiting popup, presses the first skill, then steps.
    bool playDuelFrame(QbPkOne& duel)
    {
        if (QbPkOne::m_nBattleState == 14 && duel.isMenuShown()) {
            if (auto* skill = dynamic_cast<platform::MenuItem*>(duel.getMenuButton()->getChildByTag(0)))
                skill->activate();
        } else if (++m_touchFrames % 5 == 0) {
            platform::TestDriver::tap(QbFunc::getCenterDesion());
        }
        platform::Director::getInstance()->stepFrames(1);
        return !m_ended;
    }

    platform::Scene* scene() const { return m_scene; }

private:
    static void pressPopup(platform::Node& battle)
    {
        for (const auto& child : battle.getChildrenSnapshot()) {
            auto* popup = dynamic_cast<PopMsgLayer*>(child.get());
            platform::Menu* menu = popup ? popup->getMenuButton() : nullptr;
            auto* button = menu ? dynamic_cast<platform::MenuItem*>(menu->getChildByTag(0)) : nullptr;
            if (button && popup->getUseKind() == 0) {
                button->activate();
                return;
            }
        }
    }

    static void order(QbPkCore& battle)
    {
        if (auto* skill = dynamic_cast<platform::MenuItem*>(battle.getSkillMenu()->getChildByTag(0)))
            skill->activate();
        for (int i = 0; i < 6 && battle.getTargetMenu(); ++i) {
            auto* mark = dynamic_cast<platform::MenuItem*>(battle.getTargetMenu()->getChildByTag(6000 + i));
            if (mark && mark->isVisible()) {
                mark->activate();
                return;
            }
        }
    }

    void write(const std::string& name, const std::string& plain)
    {
        std::ofstream(m_folder / name, std::ios::binary) << QbFunc::scramble(plain, 2);
    }

    static void cacheFrames()
    {
        platform::Texture* sheet = platform::Texture::create();
        if (!sheet->initWithRgbaPixels(512, 128, std::vector<std::uint8_t>(512 * 128 * 4, 200)))
            return;
        std::string list;
        for (int stage = 1; stage <= 3; ++stage) {
            for (int frame = 1; frame <= 18; ++frame)
                list += QbFunc::QbFormat("%02d%02d_%02d.png %d %d 24 32\n", kPicture, stage, frame,
                    (frame - 1) * 26, (stage - 1) * 34);
        }
        for (int kind = 1; kind <= QbEffect::kKindCount; ++kind) {
            for (int frame = 1; frame <= 4; ++frame)
                list += QbFunc::QbFormat("k%02d_%02d.png %d 110 16 16\n", kind, frame, (frame - 1) * 18);
        }
        platform::SpriteFrameCache::getInstance().addSpriteFramesWithData("bench.tnc", list, sheet);
    }

    std::filesystem::path m_folder;
    platform::Scene* m_scene = nullptr;
    bool m_ended = false;
    long m_touchFrames = 0;
};

// With --pictures, keeps four frames of the drawing, ten steps apart, before it is timed.
template <class Step>
void keepFrames(platform::Renderer& renderer, platform::Surface& surface, const std::string& name, Step step)
{
    if (!benchdraw::keepsPictures())
        return;
    for (int shot = 0; shot < 4; ++shot) {
        for (int i = 0; shot > 0 && i < 10; ++i)
            step();
        renderer.drawRunningScene(surface);
        benchdraw::keepPicture(surface, name + "-" + std::to_string(shot));
    }
}

// Every figure of both sides attacking, both effects playing, word and experience popups up. With a
// renderer, what is timed is drawing each frame, not its update.
void busiestFrame(benchmark::State& state, BattleWorld& world, QbPkCore& battle,
    platform::Renderer* renderer = nullptr, const std::string& pictureName = "")
{
    // Into the first fight step.
    for (int frame = 0; frame < 100000 && battle.battleState() != 27 && battle.battleState() != 29; ++frame)
        world.playFrame(battle);
    std::vector<PlayerV2*> figures;
    for (int slot = 0; slot < 6; ++slot) {
        for (PlayerV2* figure : { battle.playerAt(slot), battle.enemyAt(slot) }) {
            if (figure)
                figures.push_back(figure);
        }
    }
    auto busy = [&] {
        for (PlayerV2* figure : figures) {
            if (!figure->isCombiRunning()) {
                figure->addCombiAction(8, 0, 0, 0);
                figure->addCombiAction(2, 0, 0, 5);
                figure->addCombiAction(10, 0, 0, 0);
                figure->startCombiAction();
            }
        }
        for (int slot = 0; slot < 5; ++slot) {
            battle.showBoji(100 + 40 * slot, 200, 52, { 255, 0, 0 });
            battle.showExpPlus(100 + 40 * slot, 260, 12, 0);
        }
    };
    // The figures report their ends to the battle, which waits for its own steps only.
    for (PlayerV2* figure : figures)
        figure->setCallbackFunc([](platform::Node*) {});
    busy();
    platform::Director* director = platform::Director::getInstance();
    long frames = 0;
    platform::Surface surface;
    if (renderer)
        keepFrames(*renderer, surface, pictureName, [&] {
            if (++frames % 50 == 0)
                busy();
            director->drawFrame();
        });
    for (auto _ : state) {
        if (renderer)
            state.PauseTiming();
        if (++frames % 50 == 0)
            busy();
        benchmark::DoNotOptimize(director->drawFrame());
        if (renderer) {
            state.ResumeTiming();
            renderer->drawRunningScene(surface);
            benchmark::DoNotOptimize(surface.data());
        }
    }
    state.counters["figures"] = static_cast<double>(figures.size());
    state.counters["budgetMs"] = 16.7;
    battle.removeFromParent();
}

using benchdraw::BM_ClearFullFrame;
BENCHMARK(BM_ClearFullFrame)->Unit(benchmark::kMicrosecond);

void BM_BusiestBattleFrame(benchmark::State& state)
{
    BattleWorld world;
    platform::RefPtr<QbPkAll> battle(world.newBattle());
    busiestFrame(state, world, *battle);
}
BENCHMARK(BM_BusiestBattleFrame)->Unit(benchmark::kMicrosecond);

// A battle is fought over the scene it starts from: a picture covering the design area.
void addSceneBackground(BattleWorld& world)
{
    const platform::Size design = platform::Director::getInstance()->getView()->getDesignResolutionSize();
    const int w = static_cast<int>(design.width), h = static_cast<int>(design.height);
    platform::Texture* picture = platform::Texture::create();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 255);
    if (!picture->initWithRgbaPixels(w, h, std::move(rgba)))
        std::abort();
    platform::Sprite* background = platform::Sprite::createWithTexture(picture);
    background->setAnchorPoint({ 0.0f, 0.0f });
    world.scene()->addChild(background, 0);
}

// That frame drawn at the host's frame size.
void BM_DrawBusiestBattleFrame(benchmark::State& state)
{
    BattleWorld world(
        static_cast<float>(benchdraw::kFrameWidth), static_cast<float>(benchdraw::kFrameHeight));
    addSceneBackground(world);
    platform::RefPtr<QbPkAll> battle(world.newBattle());
    platform::Renderer renderer;
    busiestFrame(state, world, *battle, &renderer, "battle");
}
BENCHMARK(BM_DrawBusiestBattleFrame)->Unit(benchmark::kMicrosecond);

void BM_CampBusiestFrame(benchmark::State& state)
{
    BattleWorld world;
    platform::RefPtr<QbPk2All> battle(world.newCamp());
    busiestFrame(state, world, *battle);
}
BENCHMARK(BM_CampBusiestFrame)->Unit(benchmark::kMicrosecond);

// A whole battle of 20 turns (no side falls), every popup and order pressed as it comes.
void BM_WholeTwentyTurnBattle(benchmark::State& state)
{
    BattleWorld world;
    long frames = 0;
    int turns = 0;
    for (auto _ : state) {
        platform::RefPtr<QbPkAll> battle(world.newBattle());
        while (world.playFrame(*battle) && frames < 100000000)
            ++frames;
        turns += battle->getTurn();
    }
    const double battles = static_cast<double>(state.iterations());
    state.counters["framesPerBattle"] = static_cast<double>(frames) / battles;
    state.counters["turnsPerBattle"] = turns / battles;
    state.counters["timePerFrame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeTwentyTurnBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

// The duel's busiest frame: both fighters mid-attack with their steps, both effects playing, the
// two cards up and status word, experience and damage popups showing. With a renderer, what is
// timed is drawing each frame, not its update.
void busiestDuelFrame(benchmark::State& state, BattleWorld& world, platform::Renderer* renderer = nullptr,
    const std::string& pictureName = "")
{
    platform::RefPtr<QbPkOne> duel(world.newDuel());
    // Into the first attack.
    for (int frame = 0; frame < 100000 && QbPkOne::m_nBattleState != 27 && QbPkOne::m_nBattleState != 29;
         ++frame)
        world.playDuelFrame(*duel);
    // The figures, effects and damage numbers report their ends to nobody: the frame is measured,
    // not the duel's steps.
    for (PlayerV2* figure : { duel->player(), duel->enemy() })
        figure->setCallbackFunc([](platform::Node*) {});
    std::vector<platform::RefPtr<QbEffect>> effects;
    for (PlayerV2* figure : { duel->player(), duel->enemy() }) {
        QbEffect* effect = QbEffect::create();
        effect->setPosition(figure->getPosition());
        duel->addChild(effect, 8);
        effects.emplace_back(effect);
    }
    auto busy = [&] {
        for (PlayerV2* figure : { duel->player(), duel->enemy() }) {
            if (!figure->isCombiRunning()) {
                figure->addCombiAction(8, 0, 0, 0);
                figure->addCombiAction(2, 0, 0, 5);
                figure->addCombiAction(10, 0, 0, 0);
                figure->startCombiAction();
            }
        }
        for (const auto& effect : effects) {
            effect->setKind(5);
            effect->ShowEff(-1);
        }
        duel->showBoji(300, 200, 52, { 255, 0, 0 });
        duel->showExpPlus(200, 260, 12, 0);
        if (PopMsgLayer* damage = battle::bloodPopup(400, 200, 35, 1, [](platform::Node*) {})) {
            duel->addChild(damage, 10);
            damage->startShowMsg();
        }
    };
    busy();
    platform::Director* director = platform::Director::getInstance();
    long frames = 0;
    platform::Surface surface;
    if (renderer)
        keepFrames(*renderer, surface, pictureName, [&] {
            if (++frames % 50 == 0)
                busy();
            director->drawFrame();
        });
    for (auto _ : state) {
        if (renderer)
            state.PauseTiming();
        if (++frames % 50 == 0)
            busy();
        benchmark::DoNotOptimize(director->drawFrame());
        if (renderer) {
            state.ResumeTiming();
            renderer->drawRunningScene(surface);
            benchmark::DoNotOptimize(surface.data());
        }
    }
    state.counters["budgetMs"] = 16.7;
    duel->removeFromParent();
}

void BM_BusiestDuelFrame(benchmark::State& state)
{
    BattleWorld world;
    busiestDuelFrame(state, world);
}
BENCHMARK(BM_BusiestDuelFrame)->Unit(benchmark::kMicrosecond);

// That frame drawn at the host's frame size.
void BM_DrawBusiestDuelFrame(benchmark::State& state)
{
    BattleWorld world(
        static_cast<float>(benchdraw::kFrameWidth), static_cast<float>(benchdraw::kFrameHeight));
    addSceneBackground(world);
    platform::Renderer renderer;
    busiestDuelFrame(state, world, &renderer, "duel");
}
BENCHMARK(BM_DrawBusiestDuelFrame)->Unit(benchmark::kMicrosecond);

// A whole camp battle: three teams of six fall one after another.
void BM_WholeThreeTeamCampBattle(benchmark::State& state)
{
    BattleWorld world;
    long frames = 0;
    int turns = 0;
    int teams = 0;
    for (auto _ : state) {
        platform::RefPtr<QbPk2All> battle(world.newCamp());
        while (world.playFrame(*battle) && frames < 100000000)
            ++frames;
        turns += battle->getTurn();
        teams += battle->campTeam() + 1;
    }
    const double battles = static_cast<double>(state.iterations());
    state.counters["framesPerBattle"] = static_cast<double>(frames) / battles;
    state.counters["turnsPerBattle"] = turns / battles;
    state.counters["teamsPerBattle"] = teams / battles;
    state.counters["timePerFrame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeThreeTeamCampBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return benchdraw::runDrawBenchmarks(argc, argv);
}

// The per-frame cost of the busiest battle frame: 10 role figures running step scripts and 10 effects.
#include "core/QbFunc.h"
#include "model/PlayerV2.h"
#include "model/QbEffect.h"
#include "platform/Director.h"
#include "platform/Scene.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"
#include "platform/View.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Times whole director frames over a scene that keeps itself busy. buildScene caches the picture
// frames, then adds the figures and effects, whose end callbacks start the next script or effect,
// so work remains however many iterations the library asks for. The callbacks also count the ends
// in two globals, which the benchmark zeroes after a warm-up and reports per frame.
constexpr int kFigures = 10;
constexpr int kEffects = 10;
constexpr int kPicture = 12;

// Ends seen while measuring, to show that the scripts and effects keep running.
int g_scriptEnds = 0;
int g_effectEnds = 0;

// One sheet serves all pictures: figure frames start 26 pixels apart on the top row, so the
// eighteenth spans 442 to 466, inside the 512 width. Effect frames lie below at y 40, and every
// kind reuses the same four rectangles under its own names.
void cacheFrames()
{
    Texture* sheet = Texture::create();
    if (!sheet->initWithRgbaPixels(512, 64, std::vector<std::uint8_t>(512 * 64 * 4, 200)))
        return;
    std::string list;
    for (int frame = 1; frame <= 18; ++frame)
        list += QbFunc::QbFormat("%02d01_%02d.png %d 0 24 32\n", kPicture, frame, (frame - 1) * 26);
    for (int kind = 1; kind <= QbEffect::kKindCount; ++kind) {
        for (int frame = 1; frame <= 4; ++frame)
            list += QbFunc::QbFormat("k%02d_%02d.png %d 40 16 16\n", kind, frame, (frame - 1) * 18);
    }
    SpriteFrameCache::getInstance().addSpriteFramesWithData("bench.tnc", list, sheet);
}

// The battle's move and strike links, over and over: walk out, wind up, strike, get hit,
// defend, walk back.
void runScript(PlayerV2* figure, int round)
{
    // The target alternates between x 100 and 140 with the round, so two rounds in a row never aim
    // at the same x.
    const int x = 100 + (round % 2) * 40;
    figure->addCombiAction(1, x, 100 + 20 * (figure->getTag() % 5), 0);
    figure->addCombiAction(8, 0, 0, 0);
    figure->addCombiAction(2, 0, 0, round % 3);
    figure->addCombiAction(10, 0, 0, 0);
    figure->addCombiAction(3, 0, 0, 0);
    figure->setCombiTag(3000 + figure->getTag());
    figure->startCombiAction();
}

// A scene of 10 figures and 10 effects that restart themselves when they end.
void buildScene()
{
    Director* director = Director::getInstance();
    // The library may call the benchmark several times, so the last scene and frames go first; the
    // frames must be removed before cacheFrames adds new ones.
    director->reset();
    SpriteFrameCache::getInstance().removeAllSpriteFrames();
    director->setView(View::createWithFrameSize("bench", 720.0f, 480.0f));
    QbFunc::bEff = true;
    QbFunc::setGInt(IntSlot::BattleKind, 5);
    cacheFrames();

    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < kFigures; ++i) {
        PlayerV2* figure = PlayerV2::create();
        figure->setTag(i);
        figure->m_nBmp = kPicture;
        figure->m_nLevel = 10;
        figure->m_nOldID = 7;
        figure->m_nKind = 1 + i % 6;
        figure->setSprite();
        figure->setPosition(100.0f + 8.0f * static_cast<float>(i), 100.0f);
        figure->setDirection(i < 5 ? RoleV2::kDirRight : RoleV2::kDirLeft);
        // Shared so that copies of the callback advance one count: figure 3 starts with round 3
        // and its first restart runs round 4.
        auto rounds = std::make_shared<int>(i);
        figure->setCallbackFunc([figure, rounds](Node*) {
            ++g_scriptEnds;
            runScript(figure, ++*rounds);
        });
        scene->addChild(figure, 6 + i);
        runScript(figure, i);
    }
    for (int i = 0; i < kEffects; ++i) {
        QbEffect* effect = QbEffect::create();
        effect->setID(i);
        effect->setShowTag(i);
        effect->setScale(0.7f);
        auto kind = std::make_shared<int>(1 + 6 * i);
        effect->setCallbackFunc([effect, kind](Node*) {
            ++g_effectEnds;
            *kind = *kind % QbEffect::kKindCount + 1;
            effect->ShowEff(*kind);
        });
        scene->addChild(effect, 15);
        effect->ShowEff(*kind);
    }
}

void BM_BattleFrameWithFiguresAndEffects(benchmark::State& state)
{
    buildScene();
    Director* director = Director::getInstance();
    director->stepFrames(120); // past the first links, every figure mid-script
    // Zeroed after the warm-up, so only ends in the timed frames are divided by their number.
    g_scriptEnds = 0;
    g_effectEnds = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(director->drawFrame());
    const double frames = static_cast<double>(state.iterations());
    state.counters["scriptEndsPerFrame"] = g_scriptEnds / frames;
    state.counters["effectEndsPerFrame"] = g_effectEnds / frames;
    director->reset();
}
BENCHMARK(BM_BattleFrameWithFiguresAndEffects);

} // namespace

BENCHMARK_MAIN();

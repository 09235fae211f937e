// The per-frame cost of the runtime: a scene of 1,000 nodes with 500 running actions and a touch.
#include "platform/ActionManager.h"
#include "platform/Animate.h"
#include "platform/Blink.h"
#include "platform/Director.h"
#include "platform/Label.h"
#include "platform/Layer.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/MoveBy.h"
#include "platform/RepeatForever.h"
#include "platform/ScaleTo.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TestDriver.h"
#include "platform/Texture.h"
#include "platform/View.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace platform;

namespace {

constexpr int kNodes = 1000;
constexpr int kActions = 500;

int g_presses = 0;

int countNodes(const Node* node)
{
    int count = 1;
    for (const Node* child : node->getChildren())
        count += countNodes(child);
    return count;
}

// A running scene shaped like a busy game screen: 10 layers of sprites, labels and
// plain nodes (1,000 nodes in all, the scene included) with a menu on top; 500 actions
// run (moves, blinks and frame animations, all for ever). Returns the point of a button.
Vec2 buildScene()
{
    Director* director = Director::getInstance();
    director->reset();
    SpriteFrameCache::getInstance().removeAllSpriteFrames();
    director->setView(View::createWithFrameSize("bench", 720.0f, 480.0f));

    Texture* sheet = Texture::create();
    if (!sheet->initWithRgbaPixels(256, 64, std::vector<std::uint8_t>(256 * 64 * 4, 200)))
        return {};
    SpriteFrameCache::getInstance().addSpriteFramesWithData("bench.tnc",
        "f1.png 0 0 32 32\nf2.png 32 0 32 32\nf3.png 64 0 32 32\nf4.png 96 0 32 32\nbtn.png 128 0 100 40\n",
        sheet);
    std::vector<SpriteFrame*> frames;
    for (const char* name : { "f1.png", "f2.png", "f3.png", "f4.png" })
        frames.push_back(SpriteFrameCache::getInstance().getSpriteFrameByName(name));

    Scene* scene = Scene::create();
    director->runWithScene(scene);
    int nodes = 1; // the scene
    int actions = 0;

    // The menu: a layer, a menu and 10 buttons of 3 images each (42 nodes).
    Layer* top = Layer::create();
    scene->addChild(top, 10);
    Menu* menu = Menu::create();
    top->addChild(menu);
    nodes += 2;
    for (int i = 0; i < 10; ++i) {
        auto* item = MenuItemSprite::create(Sprite::createWithSpriteFrameName("btn.png"),
            Sprite::createWithSpriteFrameName("btn.png"), Sprite::createWithSpriteFrameName("btn.png"),
            [](Ref*) { ++g_presses; });
        item->setTag(9001 + i);
        item->setPosition(60.0f + 60.0f * static_cast<float>(i), 440.0f);
        menu->addChild(item, 6);
        nodes += 4;
    }

    for (int layerIndex = 0; nodes < kNodes; ++layerIndex) {
        Layer* layer = Layer::create();
        scene->addChild(layer, layerIndex % 5);
        ++nodes;
        for (int i = 0; i < 99 && nodes < kNodes; ++i, ++nodes) {
            const float x = static_cast<float>((i * 37) % 700);
            const float y = static_cast<float>((i * 53 + layerIndex * 11) % 400);
            Node* node = nullptr;
            if (i % 3 == 0) {
                auto* label = Label::createWithTTF("label " + std::to_string(i), "font.ttf", 18);
                node = label;
            } else if (i % 3 == 1) {
                node = Sprite::createWithSpriteFrame(frames[0]);
            } else {
                node = Node::create();
            }
            node->setPosition(x, y);
            layer->addChild(node, i % 7, i);
            if (actions >= kActions)
                continue;
            ++actions;
            if (auto* sprite = dynamic_cast<Sprite*>(node); sprite && i % 2 == 0) {
                sprite->runAction(RepeatForever::create(
                    Animate::create(Animation::createWithSpriteFrames(frames, 0.125f))));
            } else if (i % 5 == 0) {
                node->runAction(RepeatForever::create(Blink::create(3.0f, 2)));
            } else {
                node->runAction(RepeatForever::create(Sequence::create(
                    MoveBy::create(0.5f, Vec2(20.0f, 0.0f)), MoveBy::create(0.5f, Vec2(-20.0f, 0.0f)),
                    ScaleTo::create(0.25f, 1.2f), ScaleTo::create(0.25f, 1.0f))));
            }
        }
    }
    // Settle: the pool is drained and every action has stepped once.
    director->drawFrame();
    return Vec2(60.0f + 60.0f * 4.0f, 440.0f);
}

// One whole frame with one tap on a menu button before it.
void BM_FrameWithTouch(benchmark::State& state)
{
    const Vec2 button = buildScene();
    g_presses = 0;
    for (auto _ : state) {
        TestDriver::tap(button);
        Director::getInstance()->drawFrame();
    }
    if (g_presses != static_cast<int>(state.iterations()))
        state.SkipWithError("a tap missed its button");
    state.counters["nodes"] = countNodes(Director::getInstance()->getRunningScene());
    state.counters["actions"]
        = static_cast<double>(Director::getInstance()->getActionManager()->getNumberOfRunningActions());
    Director::getInstance()->reset();
}
BENCHMARK(BM_FrameWithTouch)->Unit(benchmark::kMicrosecond);

// The frame alone: scheduler, 500 actions, pool.
void BM_FrameOnly(benchmark::State& state)
{
    buildScene();
    for (auto _ : state)
        Director::getInstance()->drawFrame();
    Director::getInstance()->reset();
}
BENCHMARK(BM_FrameOnly)->Unit(benchmark::kMicrosecond);

// The touch alone: began and ended through the dispatcher to the menu.
void BM_TouchDispatch(benchmark::State& state)
{
    const Vec2 button = buildScene();
    for (auto _ : state)
        TestDriver::tap(button);
    Director::getInstance()->reset();
}
BENCHMARK(BM_TouchDispatch)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

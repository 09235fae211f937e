// A running scene on a 720 x 480 view with the popup's frames cached, and a callback recorder.
#pragma once

#include "CoreFixture.h"
#include "ScreenTestHelpers.h"
#include "core/PopMsgLayer.h"
#include "core/QbBattleState.h"
#include "platform/AutoreleasePool.h"
#include "platform/Scene.h"
#include "platform/TestDriver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Frames: "popback.png" 400 x 200 (the box), "btn.png" / "btn_p.png" 100 x 40, "head.png"
// 64 x 64. The visible rectangle and the design area both start at (0, 0).
class PopupTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        setRow(0, "game.ttf");
        start(720.0f, 480.0f);
        addFrame("popback.png", 400, 200);
        addFrame("btn.png", 100, 40);
        addFrame("btn_p.png", 100, 40);
        addFrame("head.png", 64, 64);
        m_scene = platform::Scene::create();
        platform::Director::getInstance()->runWithScene(m_scene);
    }

    static void addFrame(const std::string& name, int width, int height)
    {
        screentest::addFrame(name, width, height);
    }

    // A popup on "popback.png" whose callback records the tags it gets.
    PopMsgLayer* makePopup()
    {
        PopMsgLayer* popup = PopMsgLayer::create("popback.png");
        popup->setCallbackFunc(
            [this](platform::Node* node) { m_tags.push_back(node ? node->getTag() : -999); });
        return popup;
    }

    void addButtons(PopMsgLayer* popup, int count)
    {
        for (int tag = 0; tag < count; ++tag)
            popup->addButton("btn.png", "btn_p.png", "ok", tag, platform::Color3B { 1, 2, 3 });
    }

    // Adds the popup to the running scene (it builds its box now); after the next frame
    // the scene is its only owner.
    void show(PopMsgLayer* popup) { m_scene->addChild(popup, 10); }

    static int step(int frames) { return platform::TestDriver::stepFrames(frames); }

    static platform::Node* button(PopMsgLayer* popup, int tag)
    {
        return popup->getMenuButton() ? popup->getMenuButton()->getChildByTag(tag) : nullptr;
    }

    static void pressButton(PopMsgLayer* popup, int tag)
    {
        platform::Node* item = button(popup, tag);
        ASSERT_NE(item, nullptr);
        platform::TestDriver::tap(item->getWorldCenter());
    }

    static void tapOutside() { platform::TestDriver::tap(platform::Vec2(5.0f, 5.0f)); }

    static bool alive(unsigned long long address, std::uint64_t id)
    {
        return PopMsgLayer::isAliveQB(address, id);
    }
    static unsigned long long addressOf(const PopMsgLayer* popup)
    {
        return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(popup));
    }

    static std::string labelText(PopMsgLayer* popup)
    {
        return popup->getLabelContentText() ? popup->getLabelContentText()->getString() : "<no label>";
    }

    platform::Scene* m_scene = nullptr;
    std::vector<int> m_tags;
};

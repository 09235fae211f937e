// A core started against the test server with empty record arrays, a running scene and an opener layer.
#pragma once

#include "core/LoginFixture.h"
#include "model/GlobalArrays.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Scene.h"

#include <string>
#include <tuple>
#include <vector>

// The frames every screen of this layer draws with, each a plain white frame.
inline std::vector<std::tuple<std::string, int, int>> screenFrames()
{
    std::vector<std::tuple<std::string, int, int>> frames;
    for (const char* name : { "btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png", "btn_jiaowen_d_64_32.png",
             "btn_jiaowen_56_32.png", "btn_jiaowen_p_56_32.png", "btn_jiaowen_d_56_32.png" })
        frames.emplace_back(name, 64, 32);
    for (const char* name : { "btntonext.png", "btntonextp.png", "btntonextd.png", "btntopre.png",
             "btntoprep.png", "btntopred.png" })
        frames.emplace_back(name, 30, 30);
    for (const char* name : { "btntool.png", "btntoolp.png", "btntoold.png" })
        frames.emplace_back(name, 120, 60);
    for (const char* name : { "btnequp.png", "btnequb.png", "btnequ.png" })
        frames.emplace_back(name, 50, 50);
    for (const char* name : { "btn75_45.png", "btn75_45p.png" })
        frames.emplace_back(name, 75, 45);
    for (const char* name : { "btn_shefang.png", "btn_shefang_p.png", "btn_shefang_d.png" })
        frames.emplace_back(name, 90, 24);
    frames.emplace_back("backi1.png", 20, 20);
    frames.emplace_back("popback.png", 400, 200);
    frames.emplace_back("popbackbig.png", 500, 300);
    frames.emplace_back("btn_guajian_66_86.png", 66, 86);
    frames.emplace_back("btn_guajian_p_66_86.png", 66, 86);
    return frames;
}

class ScreensFixture : public LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        setRow(81, "OK");
        setRow(487, "No reply.");
        setRow(350, "Waiting...");
        // The backgrounds of the property sheet, its equipment panel and the equipment list.
        writePicture("mg002.png", 700, 440);
        writePicture("mg108.png", 300, 300);
        writePicture("mg110.png", 640, 400);
    }

    void TearDown() override
    {
        m_opener.reset();
        m_scene.reset();
        LoginFixture::TearDown();
    }

    // Starts the core with the screens' frames and runs a scene with an opener layer.
    void startScreens(const std::vector<std::tuple<std::string, int, int>>& moreFrames = {})
    {
        std::vector<std::tuple<std::string, int, int>> frames = screenFrames();
        frames.insert(frames.end(), moreFrames.begin(), moreFrames.end());
        startWithFrames(frames);
        QbFunc::setGInt(IntSlot::Language, 1);
        shQbEvn.setStringForKey("ARMY_EMAIL", "me@x.example");
        shQbEvn.setStringForKey("ARMY_PASS", "A1234567b");
        shQbEvn.setStringForKey("ARMY_NAME", "Wolves");
        QbFunc::setGString(StringSlot::AccountId, "ACC42");
        (void)QbFunc::getFontName(); // fills its slot now, not in the first exchange under test
        m_scene = platform::Scene::create();
        m_opener = platform::Layer::create();
        m_scene->addChild(m_opener.get(), 1);
        platform::Director::getInstance()->runWithScene(m_scene.get());
    }

    static bool press(int tag) { return platform::TestDriver::pressNodeByTag(tag); }
    static void settle() { platform::TestDriver::stepSeconds(0.6f); }

    platform::RefPtr<platform::Scene> m_scene;
    platform::RefPtr<platform::Layer> m_opener;
};

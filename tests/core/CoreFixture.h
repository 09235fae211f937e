// A fresh core on a temporary asset folder: view, Java side, data table 1, audio and frame caches.
#pragma once

#include "core/GlobalState.h"
#include "core/QbFunc.h"
#include "platform/AudioEngine.h"
#include "platform/DesktopActivity.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/SpriteFrameCache.h"
#include "platform/View.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// Each test gets its own asset and writable folders, a Java side with an empty key store
// and every layer's globals reset before and after it (resetGlobalState); start() then runs
// the core's start-up on a view of the given size. Data table 1 is written (scrambled, under
// all three language names) from the rows set beforehand.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/qb_core_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_root = folder;
        std::filesystem::create_directories(m_root / "assets");
        std::filesystem::create_directories(m_root / "data");
        platform::Director::getInstance()->reset();
        platform::AudioEngine::reset();
        platform::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        auto* files = platform::FileUtils::getInstance();
        files->setSearchPaths({ (m_root / "assets").string() });
        files->setWritablePath((m_root / "data").string());
        resetGlobalState();
    }

    void TearDown() override
    {
        m_activity.reset();
        resetGlobalState();
        platform::Director::getInstance()->reset();
        platform::AudioEngine::reset();
        platform::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    // The Java side; call before start() to give other device values.
    platform::DesktopActivity& installActivity(platform::DesktopSettings settings = {})
    {
        m_activity.reset();
        m_activity = std::make_unique<platform::DesktopActivity>(std::move(settings));
        EXPECT_TRUE(m_activity->install());
        return *m_activity;
    }

    platform::DesktopActivity& activity()
    {
        if (!m_activity)
            installActivity();
        return *m_activity;
    }

    void setRow(int row, std::string text) { m_rows[row] = std::move(text); }

    void writeAsset(const std::string& name, std::string_view bytes)
    {
        std::ofstream out(m_root / "assets" / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // A frame of the given pixels fitted (no border) to the design size, which by
    // default is the frame size, so the visible rectangle is the whole frame.
    void start(
        float width = 800.0f, float height = 480.0f, float designWidth = 0.0f, float designHeight = 0.0f)
    {
        activity();
        writeTable1();
        auto* view = platform::View::createWithFrameSize("test", width, height);
        view->setDesignResolutionSize(designWidth > 0.0f ? designWidth : width,
            designHeight > 0.0f ? designHeight : height, platform::ResolutionPolicy::NoBorder);
        platform::Director::getInstance()->setView(view);
        QbFunc::initStatic();
    }

    std::filesystem::path m_root;

private:
    void writeTable1()
    {
        int last = m_rows.empty() ? 0 : m_rows.rbegin()->first;
        std::string text;
        for (int row = 0; row <= last; ++row) {
            auto found = m_rows.find(row);
            text
                += std::to_string(row) + "," + (found == m_rows.end() ? std::string() : found->second) + "\n";
        }
        std::string stored = QbFunc::scramble(text, 2);
        for (const char* name : { "dvqaqb001.pge", "dvqafqb001.pge", "dvqarqb001.pge" })
            writeAsset(name, stored);
    }

    std::map<int, std::string> m_rows;
    std::unique_ptr<platform::DesktopActivity> m_activity;
};

// Set-up for sprite, action and menu tests: the runtime fixture plus cached frames.
#pragma once

#include "PngFixture.h"
#include "RuntimeFixture.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"

#include <string>
#include <vector>

namespace qbtest {

class DrawablesTest : public RuntimeTest {
protected:
    // The frame cache is a singleton that outlives a test, so it is emptied here too, in case
    // earlier tests left frames behind.
    void SetUp() override
    {
        RuntimeTest::SetUp();
        platform::SpriteFrameCache::getInstance().removeAllSpriteFrames();
    }
    void TearDown() override
    {
        RuntimeTest::TearDown();
        platform::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        platform::TextureCache::getInstance().removeAllTextures();
    }

    // Caches frames "name" of the given sizes, cut side by side from one 1024 x 128 sheet.
    static void addFrames(const std::vector<std::pair<std::string, platform::Size>>& frames)
    {
        // The frames lie in one row from x = 0, so their widths may add up to at most 1024 and no
        // height may pass 128.
        platform::Texture* texture = platform::Texture::create();
        ASSERT_TRUE(texture->initWithImageData(solidPng(1024, 128)));
        std::string list;
        int x = 0;
        for (const auto& [name, size] : frames) {
            // Each line is name, x, y, width, height. Frames a of 60 x 17 and b of 40 x 40 give "a
            // 0 0 60 17" and "b 60 0 40 40". Sizes are cut to whole pixels.
            list += name + " " + std::to_string(x) + " 0 " + std::to_string(static_cast<int>(size.width))
                + " " + std::to_string(static_cast<int>(size.height)) + "\n";
            x += static_cast<int>(size.width);
        }
        const platform::FrameListParse added
            = platform::SpriteFrameCache::getInstance().addSpriteFramesWithData("test.tnc", list, texture);
        ASSERT_TRUE(added.badLines.empty()) << list;
    }
    static platform::SpriteFrame* frame(const std::string& name)
    {
        return platform::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
};

} // namespace qbtest

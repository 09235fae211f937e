// Sprites: pictures from textures, frames and files, and what re-initialising changes.
#include "platform/Sprite.h"

#include "DrawablesFixture.h"
#include "TempFolder.h"
#include "platform/FileUtils.h"
#include "platform/TestDriver.h"

#include <gtest/gtest.h>

using platform::Size;
using platform::Sprite;
using platform::Vec2;

namespace {

// Adds nothing of its own. The frames, their lookup by name and the running scene come from
// DrawablesTest.
class SpriteTest : public qbtest::DrawablesTest { };

} // namespace

TEST_F(SpriteTest, SizeFollowsThePictureThroughReinitialisation)
{
    addFrames({ { "small.png", { 10, 20 } }, { "large.png", { 40, 30 } } });
    Sprite* sprite = Sprite::createWithSpriteFrameName("small.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));

    sprite->setPosition(100, 50);
    sprite->setScale(2.0f);
    sprite->setFlippedX(true);
    sprite->setSpriteFrame("large.png");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame("large.png")));
    // The 40 x 30 picture at scale 2 covers 80 x 60. The anchor is the middle, so the corner lies
    // at 100 - 40 = 60 and 50 - 30 = 20.
    EXPECT_EQ(sprite->getBoundingBox(), platform::Rect(60, 20, 80, 60));

    platform::Texture* texture = platform::Texture::create();
    ASSERT_TRUE(texture->initWithImageData(qbtest::solidPng(7, 3)));
    ASSERT_TRUE(sprite->initWithTexture(texture));
    EXPECT_EQ(sprite->getContentSize(), Size(7, 3));
    // A picture set from a bare texture replaces the frame, so the sprite must not go on reporting
    // the old one.
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    // Only the picture changed.
    EXPECT_EQ(sprite->getPosition(), Vec2(100, 50));
    EXPECT_EQ(sprite->getScale(), 2.0f);
    EXPECT_TRUE(sprite->isFlippedX());

    // Taking the texture away is allowed and leaves an empty sprite of size zero, the same state
    // Sprite::create() gives.
    sprite->setTexture(nullptr);
    EXPECT_FALSE(sprite->hasPicture());
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
}

TEST_F(SpriteTest, MissingPicturesGiveNullAndLeaveAnExistingSpriteAlone)
{
    addFrames({ { "here.png", { 8, 8 } } });
    EXPECT_EQ(Sprite::createWithSpriteFrameName("absent.png"), nullptr);
    EXPECT_EQ(Sprite::create("absent.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);

    Sprite* sprite = Sprite::createWithSpriteFrameName("here.png");
    // A failed lookup returns false before anything is changed, so the sprite keeps showing
    // here.png. setSpriteFrame with an unknown name returns nothing and likewise has no effect.
    EXPECT_FALSE(sprite->initWithSpriteFrameName("absent.png"));
    sprite->setSpriteFrame("absent.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(frame("here.png")));

    Sprite* empty = Sprite::create();
    EXPECT_FALSE(empty->hasPicture());
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
}

TEST_F(SpriteTest, FromAFileThroughTheTextureCache)
{
    qbtest::TempFolder folder;
    const std::vector<unsigned char> png = qbtest::solidPng(12, 6);
    // Copied by iterator range, because PNG data contains zero bytes and a C string would end at
    // the first one.
    folder.put("mg120.png", std::string(png.begin(), png.end()));
    platform::FileUtils::getInstance()->setSearchPaths({ folder.path().string() });

    Sprite* sprite = Sprite::create("mg120.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 6));
    sprite->setTag(7);
    scene()->addChild(sprite);
    EXPECT_NE(
        platform::TestDriver::dumpTree().find("Sprite tag=7 z=0 pos=(0,0) size=(12,6) picture=\"mg120.png\""),
        std::string::npos)
        << platform::TestDriver::dumpTree();
    // The search paths are shared by the whole process and this one points into a temporary
    // folder, so they are cleared for the tests that follow.
    platform::FileUtils::getInstance()->setSearchPaths({});
}

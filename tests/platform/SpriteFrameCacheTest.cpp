// The frame-list format and the sprite-frame cache.
#include "platform/SpriteFrameCache.h"

#include "PngFixture.h"
#include "TempFolder.h"
#include "platform/AutoreleasePool.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

using platform::FrameListParse;
using platform::RefPtr;
using platform::SpriteFrameCache;
using platform::Texture;

namespace {

// Makes a texture from a PNG built in memory. The returned reference keeps it alive when the
// autorelease pool is cleared. The check is an EXPECT because ASSERT cannot be used in a function
// that returns a value.
RefPtr<Texture> sheet(int width, int height)
{
    RefPtr<Texture> texture(Texture::create());
    EXPECT_TRUE(texture->initWithImageData(qbtest::solidPng(width, height)));
    return texture;
}

// The cache and FileUtils are shared by the whole process, so frames or search paths left behind
// by one test would change what the next one finds. The cache is emptied on both sides of each
// test, which also covers frames left by tests outside this fixture.
class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override { cache().removeAllSpriteFrames(); }
    void TearDown() override
    {
        cache().removeAllSpriteFrames();
        platform::FileUtils::getInstance()->setSearchPaths({});
        // Releases the autoreleased objects of the test here, after the cache has let go of its
        // frames, so they do not pile up from test to test.
        platform::AutoreleasePool::getInstance().clear();
    }
    static SpriteFrameCache& cache() { return SpriteFrameCache::getInstance(); }
};

} // namespace

// Parsing needs neither the cache's contents nor a texture, so this test runs without the fixture.
// It checks the form of each line only; whether a frame fits its texture is decided when the list
// is added.
TEST(FrameListTest, ParsesFramesAndReportsMalformedLines)
{
    const char* text = "# sheet of buttons\n" // 1 comment
                       "btn.png 0 0 120 80\n" // 2
                       "\n" // 3 blank
                       "  btnp.png\t120 0 120 80  \r\n" // 4 tabs, CRLF
                       "short.png 1 2 3\n" // 5 a field missing
                       "long.png 1 2 3 4 5\n" // 6 a field too many
                       "neg.png -1 0 4 4\n" // 7 negative
                       "zero.png 0 0 0 4\n" // 8 zero width
                       "word.png 0 0 four 4\n" // 9 not a number
                       "plus.png +1 0 4 4\n" // 10 sign
                       "big.png 0 0 99999999999 4\n" // 11 beyond int
                       "half.png 0 0 4x 4\n" // 12 trailing junk
                       "last.png 7 8 9 10"; // 13 no final newline
    const FrameListParse parsed = SpriteFrameCache::parseFrameList(text);
    ASSERT_EQ(parsed.frames.size(), 3u);
    EXPECT_EQ(parsed.frames[0].name, "btn.png");
    EXPECT_EQ(parsed.frames[0].width, 120);
    EXPECT_EQ(parsed.frames[1].name, "btnp.png");
    EXPECT_EQ(parsed.frames[1].x, 120);
    // Line numbers start at 1 and count comments and blank lines too, so a reported number matches
    // what an editor shows.
    EXPECT_EQ(parsed.frames[1].line, 4);
    EXPECT_EQ(parsed.frames[2].name, "last.png");
    EXPECT_EQ(parsed.frames[2].height, 10);
    EXPECT_EQ(parsed.badLines, (std::vector<int> { 5, 6, 7, 8, 9, 10, 11, 12 }));

    // An empty list is valid: it gives no frames and no bad lines.
    EXPECT_TRUE(SpriteFrameCache::parseFrameList("").frames.empty());
    EXPECT_TRUE(SpriteFrameCache::parseFrameList("").badLines.empty());
}

TEST_F(SpriteFrameCacheTest, FramesOutsideTheTextureAreRefusedTheRestAdded)
{
    RefPtr<Texture> texture = sheet(64, 32);
    // The texture is 64 x 32 and a frame may touch its edges. fits.png covers it exactly and
    // corner.png ends at 60 + 4 = 64 and 28 + 4 = 32. wide.png would end at 1 + 64 = 65 and
    // low.png at 30 + 3 = 33, so both are refused.
    const FrameListParse added = cache().addSpriteFramesWithData("a.tnc",
        "fits.png 0 0 64 32\n"
        "wide.png 1 0 64 32\n"
        "low.png 0 30 4 3\n"
        "corner.png 60 28 4 4\n",
        texture.get());
    EXPECT_EQ(added.frames.size(), 2u);
    // Lines that are well formed but do not fit are reported in the same list as malformed ones,
    // and the returned frames are only those that were added.
    EXPECT_EQ(added.badLines, (std::vector<int> { 2, 3 }));
    platform::SpriteFrame* frame = cache().getSpriteFrameByName("corner.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), platform::Rect(60, 28, 4, 4));
    EXPECT_EQ(frame->getOriginalSize(), platform::Size(4, 4));
    EXPECT_EQ(frame->getTexture(), texture.get());
    EXPECT_EQ(cache().getSpriteFrameByName("wide.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovingAListKeepsNamesAnotherListTookOver)
{
    RefPtr<Texture> first = sheet(16, 16);
    RefPtr<Texture> second = sheet(32, 32);
    cache().addSpriteFramesWithData("one.tnc", "a.png 0 0 8 8\nshared.png 0 0 4 4\n", first.get());
    cache().addSpriteFramesWithData("two.tnc", "b.png 0 0 8 8\nshared.png 0 0 20 20\n", second.get());
    // The later list wins a name both lists use: 20 x 20 is the size from two.tnc, not the 4 x 4
    // from one.tnc.
    EXPECT_EQ(cache().getSpriteFrameByName("shared.png")->getOriginalSize(), platform::Size(20, 20));

    // Removes a.png but must leave shared.png, which now belongs to two.tnc. Removing by the names
    // written in the first list would take away a frame the second still needs.
    cache().removeSpriteFramesFromFile("one.tnc");
    EXPECT_EQ(cache().getSpriteFrameByName("a.png"), nullptr);
    ASSERT_NE(cache().getSpriteFrameByName("shared.png"), nullptr);
    EXPECT_NE(cache().getSpriteFrameByName("b.png"), nullptr);

    cache().removeSpriteFramesFromFile("two.tnc");
    // The name that changed hands goes with its new owner, so nothing is left in the cache.
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, FrameListFilesAreReadThroughFileUtils)
{
    qbtest::TempFolder folder;
    folder.put("sheet.tnc", "icon.png 2 2 10 12\n");
    // The list is asked for by its bare name, so it can be found only through this search path.
    platform::FileUtils::getInstance()->setSearchPaths({ folder.path().string() });
    RefPtr<Texture> texture = sheet(16, 16);

    EXPECT_TRUE(cache().addSpriteFramesWithFile("sheet.tnc", texture.get()));
    ASSERT_NE(cache().getSpriteFrameByName("icon.png"), nullptr);
    EXPECT_EQ(cache().getSpriteFrameByName("icon.png")->getOriginalSize(), platform::Size(10, 12));

    // Three ways to fail, each reported as false: a list that does not exist, no texture, and a
    // texture that has no picture yet.
    EXPECT_FALSE(cache().addSpriteFramesWithFile("absent.tnc", texture.get()));
    EXPECT_FALSE(cache().addSpriteFramesWithFile("sheet.tnc", nullptr));
    RefPtr<Texture> empty(Texture::create());
    EXPECT_FALSE(cache().addSpriteFramesWithFile("sheet.tnc", empty.get()));
}

TEST_F(SpriteFrameCacheTest, CachedFramesKeepTheirTextureAlive)
{
    Texture* texture = Texture::create();
    ASSERT_TRUE(texture->initWithImageData(qbtest::solidPng(8, 8)));
    cache().addSpriteFramesWithData("k.tnc", "k.png 0 0 8 8\n", texture);
    // Drops the pool's count on the texture. The raw pointer is not used after this; the texture
    // is reached through the cached frame, which must hold its own count.
    platform::AutoreleasePool::getInstance().clear();
    // Only the frame holds the texture now.
    EXPECT_EQ(cache().getSpriteFrameByName("k.png")->getTexture()->getPixelsWide(), 8);
}

TEST_F(SpriteFrameCacheTest, ASheetTwoHoldersLoadedStaysUntilBothRemovedIt)
{
    RefPtr<Texture> texture = sheet(16, 16);
    cache().addSpriteFramesWithData("role12.tnc", "r.png 0 0 8 8\n", texture.get());
    cache().addSpriteFramesWithData("role12.tnc", "r.png 0 0 8 8\n", texture.get());
    // Uses are counted by list name. Adding the same list again raises the count to 2, so the
    // first removal only lowers it to 1 and r.png stays; the second removes the frame.
    EXPECT_EQ(cache().getUseCount("role12.tnc"), 2);

    cache().removeSpriteFramesFromFile("role12.tnc");
    EXPECT_NE(cache().getSpriteFrameByName("r.png"), nullptr);
    cache().removeSpriteFramesFromFile("role12.tnc");
    EXPECT_EQ(cache().getSpriteFrameByName("r.png"), nullptr);
    // A remove past the last use changes nothing, and the next add starts afresh.
    cache().removeSpriteFramesFromFile("role12.tnc");
    EXPECT_EQ(cache().getUseCount("role12.tnc"), 0);
    cache().addSpriteFramesWithData("role12.tnc", "r.png 0 0 8 8\n", texture.get());
    // Had the extra removal taken the count to -1, this add would bring it to 0 and not 1, and a
    // sheet in use would look unused.
    EXPECT_EQ(cache().getUseCount("role12.tnc"), 1);
}

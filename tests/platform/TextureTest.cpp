// PNG decoding into textures, and the texture cache over FileUtils.
#include "platform/Texture.h"

#include "PngFixture.h"
#include "TempFolder.h"
#include "platform/AutoreleasePool.h"
#include "platform/FileUtils.h"
#include "platform/RefPtr.h"
#include "platform/TextureCache.h"

#include <gtest/gtest.h>
#include <string>

using platform::Color4B;
using platform::RefPtr;
using platform::Texture;

namespace {

// Checks that PNG bytes or raw pixels become a texture with the right size and pixels, that bad
// input empties it, and that the cache decodes a file once and remembers no failure. The decoding
// tests build their bytes in memory, while the cache tests write them to a temporary folder set as
// the search path. The cache, the search paths and the autorelease pool are shared by the whole
// process, so the fixtures clean up what they use.
RefPtr<Texture> newTexture()
{
    return RefPtr<Texture>(Texture::create());
}

// Writes a big-endian 32-bit value.
void putU32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value)
{
    // The shifts run 24, 16, 8, 0, so 100000 is stored as 00 01 86 A0.
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// A valid PNG whose header claims another size (checksum fixed up).
std::vector<unsigned char> pngClaimingSize(std::uint32_t width, std::uint32_t height)
{
    std::vector<unsigned char> bytes = qbtest::solidPng(1, 1);
    putU32(bytes, 16, width);
    putU32(bytes, 20, height);
    // The header chunk's type starts at byte 12, its width at 16 and its height at 20. The
    // checksum at 29 covers the type and the 13 data bytes, 17 in all, and must be computed after
    // both sizes are written.
    putU32(bytes, 29, qbtest::pngCrc(bytes.data() + 12, 17));
    return bytes;
}

// Ends "the frame": the textures these tests make are autoreleased.
class TextureTest : public ::testing::Test {
protected:
    void TearDown() override { platform::AutoreleasePool::getInstance().clear(); }
};

} // namespace

TEST_F(TextureTest, ThreeByTwoPngDecodesToThreeByTwoPixels)
{
    std::vector<std::uint8_t> rgba;
    // Red and alpha differ from pixel to pixel, so swapped rows, swapped columns or a lost alpha
    // channel would show.
    for (int i = 0; i < 6; ++i)
        rgba.insert(
            rgba.end(), { static_cast<std::uint8_t>(i * 40), 7, 9, static_cast<std::uint8_t>(255 - i) });
    const std::vector<unsigned char> png = qbtest::encodePng(3, 2, rgba);
    ASSERT_FALSE(png.empty());

    RefPtr<Texture> texture = newTexture();
    ASSERT_TRUE(texture->initWithImageData(png));
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(texture->getContentSize(), platform::Size(3, 2));
    EXPECT_EQ(texture->getPixels(), rgba);
    // Row 1, column 2 is the sixth pixel: rows run top to bottom.
    EXPECT_EQ(texture->getPixel(2, 1), Color4B(200, 7, 9, 250));
    // Column 3 is one past the end. It must read as transparent black, not run on into the first
    // pixel of row 1, which is (120, 7, 9, 252).
    EXPECT_EQ(texture->getPixel(3, 0), Color4B(0, 0, 0, 0));
}

TEST_F(TextureTest, BadBytesFailAndLeaveTheTextureEmpty)
{
    const std::vector<unsigned char> good = qbtest::solidPng(4, 4);
    std::vector<unsigned char> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<unsigned char> badChecksum = good;
    // The end chunk takes the last 12 bytes and the data chunk's checksum the 4 before them, so
    // this byte still belongs to the data that checksum covers.
    badChecksum[good.size() - 20] ^= 0x5A; // inside the image data
    const std::vector<unsigned char> signatureOnly(good.begin(), good.begin() + 8);
    std::vector<unsigned char> garbage;
    for (int i = 0; i < 300; ++i)
        garbage.push_back(static_cast<unsigned char>((i * 73 + 11) & 0xFF));

    // Both claimed sizes carry a correct header checksum, so that check cannot be what refuses
    // them. At four bytes a pixel the huge one would need 40 GB.
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        { "empty", {} },
        { "garbage", garbage },
        { "signature only", signatureOnly },
        { "truncated", truncated },
        { "bad checksum", badChecksum },
        { "zero width", pngClaimingSize(0, 1) },
        { "huge header", pngClaimingSize(100000, 100000) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Texture> texture = newTexture();
        // A good image is loaded first, so the checks below prove that a failed load clears the
        // old picture and does not just leave a new texture empty.
        ASSERT_TRUE(texture->initWithImageData(good));
        EXPECT_FALSE(texture->initWithImageData(c.bytes));
        EXPECT_FALSE(texture->hasImage());
        EXPECT_EQ(texture->getPixelsWide(), 0);
        EXPECT_TRUE(texture->getPixels().empty());
    }
    RefPtr<Texture> texture = newTexture();
    EXPECT_FALSE(texture->initWithImageData(nullptr, 12));
}

TEST_F(TextureTest, RawPixelsMustMatchTheSize)
{
    RefPtr<Texture> texture = newTexture();
    EXPECT_TRUE(texture->initWithRgbaPixels(2, 1, std::vector<std::uint8_t>(8, 1)));
    // 2 x 2 pixels need 16 bytes and only 8 are given. The failure also drops the 2 x 1 image
    // loaded just before.
    EXPECT_FALSE(texture->initWithRgbaPixels(2, 2, std::vector<std::uint8_t>(8, 1)));
    EXPECT_FALSE(texture->hasImage());
    // No bytes would match a size of 0 x 0, yet an empty image is refused.
    EXPECT_FALSE(texture->initWithRgbaPixels(0, 0, {}));
}

// Both singletons outlive a test, so the cache is emptied before and after each one. The folder is
// a member and is deleted only after TearDown has reset the search paths.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::FileUtils::getInstance()->setSearchPaths({ m_folder.path().string() });
        platform::TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override
    {
        platform::TextureCache::getInstance().removeAllTextures();
        platform::FileUtils::getInstance()->setSearchPaths({});
        platform::AutoreleasePool::getInstance().clear();
    }
    void putBytes(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        // Building the string from iterators keeps the zero bytes that PNG data contains.
        m_folder.put(name, std::string(bytes.begin(), bytes.end()));
    }

    qbtest::TempFolder m_folder;
};

TEST_F(TextureCacheTest, DecodesAFileOnceAndSharesTheTexture)
{
    putBytes("bg.png", qbtest::solidPng(5, 3));
    auto& cache = platform::TextureCache::getInstance();
    Texture* first = cache.addImage("bg.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getContentSize(), platform::Size(5, 3));
    EXPECT_EQ(cache.addImage("bg.png"), first);
    EXPECT_EQ(cache.getTextureForKey("bg.png"), first);
    EXPECT_EQ(cache.getTextureCount(), 1u);
    cache.removeTextureForKey("bg.png");
    // A lookup by key does not load: the file is still on disk, but the answer is null once the
    // entry is removed.
    EXPECT_EQ(cache.getTextureForKey("bg.png"), nullptr);
}

TEST_F(TextureCacheTest, MissingOrUndecodableFilesGiveNullAndAreNotCached)
{
    m_folder.put("broken.png", "not a picture");
    auto& cache = platform::TextureCache::getInstance();
    EXPECT_EQ(cache.addImage("absent.png"), nullptr);
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(cache.addImage("../outside.png"), nullptr);
    // A remembered failure would count here and would spoil the retry of the same name below.
    EXPECT_EQ(cache.getTextureCount(), 0u);
    // Fixed on disk, the next request succeeds.
    putBytes("broken.png", qbtest::solidPng(1, 1));
    EXPECT_NE(cache.addImage("broken.png"), nullptr);
}

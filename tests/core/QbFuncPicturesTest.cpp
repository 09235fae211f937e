// Scrambled pictures, sprite sheets in the frame cache and the asset manifest check.
#include "CoreFixture.h"
#include "core/QbMD5.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

#include <gtest/gtest.h>

namespace {

// A 4x2 red RGBA picture.
const unsigned char kPng[] = { 0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
    0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x7f,
    0xa8, 0x7d, 0x63, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0,
    0xf0, 0x1f, 0x19, 0x33, 0xa0, 0x0b, 0x00, 0x00, 0x0f, 0x21, 0x0f, 0xf1, 0x04, 0x37, 0xc6, 0x9f, 0x00,
    0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82 };

std::string pngBytes()
{
    return std::string(reinterpret_cast<const char*>(kPng), sizeof kPng);
}

std::string md5Hex(std::string_view bytes)
{
    unsigned char digest[16];
    QbMD5::getMD5(
        digest, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    std::string text;
    for (unsigned char b : digest)
        text += QbFunc::QbFormat("%02x", b);
    return text;
}

} // namespace

TEST(QbFuncPictureNames, StoredNameDropsTheExtensionsLastThreeCharacters)
{
    struct Case {
        const char* name;
        const char* stored;
    };
    const Case cases[] = {
        { "role07.png", "dvqarole07.pge" },
        { "a.jpg", "dvqaa.pge" },
        { "foot.png", "dvqafoot.pge" },
        { "png", "dvqapge" },
        { "ab", "" },
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QbFunc::getPictureFileName(c.name), c.stored);
    }
    EXPECT_EQ(QbFunc::getPictureFileName(nullptr), "");
}

class QbFuncPictures : public CoreFixture {
protected:
    void writePicture(const std::string& name, std::string_view bytes)
    {
        writeAsset(QbFunc::getPictureFileName(name.c_str()), QbFunc::scramble(bytes, 1));
    }
};

TEST_F(QbFuncPictures, PictureIsUnscrambledIntoTheTexture)
{
    writePicture("bg.png", pngBytes());
    writeAsset("dvqaplain.pge", pngBytes()); // not scrambled: does not decode
    platform::RefPtr<platform::Texture> texture(platform::Texture::create());
    ASSERT_TRUE(QbFunc::getTextureFromFile(texture.get(), "bg.png"));
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(texture->getPixel(0, 0), platform::Color4B(255, 0, 0, 255));

    platform::RefPtr<platform::Texture> other(platform::Texture::create());
    EXPECT_FALSE(QbFunc::getTextureFromFile(other.get(), "plain.png"));
    EXPECT_FALSE(QbFunc::getTextureFromFile(other.get(), "missing.png"));
    EXPECT_FALSE(other->hasImage());
    EXPECT_FALSE(QbFunc::getTextureFromFile(nullptr, "bg.png"));
}

TEST_F(QbFuncPictures, RoleSheetThreeLoadsJiao03WithRole03)
{
    writePicture("role03.png", pngBytes());
    writeAsset("jiao03.tnc", "0301_01.png 0 0 2 2\n0301_02.png 2 0 2 2\n");
    auto& cache = platform::SpriteFrameCache::getInstance();
    ASSERT_TRUE(QbFunc::addToSpriteFrameCache(3));
    ASSERT_NE(cache.getSpriteFrameByName("0301_02.png"), nullptr);
    EXPECT_EQ(QbFunc::getTextureFromSpriteFrameCache("0301_01.png")->getPixelsWide(), 4);
    platform::Sprite* sprite = QbFunc::getSpriteFromSpriteFrameCache("0301_01.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), platform::Size(2, 2));

    EXPECT_TRUE(QbFunc::removeFromSpriteFrameCache(3));
    EXPECT_EQ(cache.getSpriteFrameByName("0301_01.png"), nullptr);
    EXPECT_EQ(QbFunc::getTextureFromSpriteFrameCache("0301_01.png"), nullptr);
    platform::Sprite* empty = QbFunc::getSpriteFromSpriteFrameCache("0301_01.png");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), platform::Size(0, 0));
}

TEST_F(QbFuncPictures, StartUpLoadsTheCoreSheet)
{
    writePicture("qbp01.png", pngBytes());
    writeAsset("qnbp01.tnc", "core_a.png 0 0 2 2\n");
    start();
    EXPECT_NE(platform::SpriteFrameCache::getInstance().getSpriteFrameByName("core_a.png"), nullptr);
}

TEST_F(QbFuncPictures, SheetWithoutItsPictureAddsNoFrames)
{
    writeAsset("jiao04.tnc", "0401_01.png 0 0 2 2\n");
    EXPECT_FALSE(QbFunc::addToSpriteFrameCache(4));
    EXPECT_EQ(platform::SpriteFrameCache::getInstance().getSpriteFrameByName("0401_01.png"), nullptr);
}

TEST_F(QbFuncPictures, ManifestComparesEveryRowButTheLast)
{
    start();
    writeAsset("one.bin", "first file");
    writeAsset("two.bin", "second file");
    auto manifest = [this](const std::string& text) { writeAsset("qb99.pge", QbFunc::scramble(text, 2)); };
    struct Case {
        const char* what;
        std::string text;
        bool expected;
    };
    const std::string one = "one.bin," + md5Hex("first file") + "\n";
    const std::string two = "two.bin," + md5Hex("second file") + "\n";
    const Case cases[] = {
        { "one row only", one, false },
        { "two rows, last not compared", one + "two.bin,bad\n", true },
        { "three rows match", one + two + "last,row\n", true },
        { "second row differs", one + "two.bin," + md5Hex("other") + "\n" + "last,row\n", false },
        { "wrong digest", "one.bin,ABC\nlast,row\n", false },
        { "empty manifest", "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manifest(c.text);
        EXPECT_EQ(QbFunc::checkFileSystemQB(), c.expected);
    }
}

TEST_F(QbFuncPictures, FileDigestMatchesTheBytes)
{
    writeAsset("data.bin", "abc");
    unsigned char digest[16];
    QbFunc::MD5OneFile(digest, "data.bin");
    EXPECT_EQ(QbFunc::QbFormat("%02x%02x", digest[0], digest[15]), "9072");
    QbFunc::MD5OneFileTest(digest, (m_root / "assets" / "data.bin").c_str());
    EXPECT_EQ(QbFunc::QbFormat("%02x%02x", digest[0], digest[15]), "9072");
    QbFunc::MD5OneFileTest(digest, (m_root / "none").c_str());
    EXPECT_EQ(QbFunc::QbFormat("%02x%02x", digest[0], digest[15]), "d47e"); // no bytes
}

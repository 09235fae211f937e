// Scrambled pictures, sprite sheets in the frame cache, the asset manifest check and the version number.
#include "core/CsvUtil.h"
#include "core/QbFunc.h"
#include "core/QbMD5.h"
#include "platform/FileUtils.h"
#include "platform/MissingAssets.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"

#include <cstdio>
#include <string_view>
#include <vector>

// Maps a picture's name to its stored file, reads and unscrambles the bytes and decodes them into
// a texture the caller supplies. Sprite sheets take the same path before their frames enter the
// shared frame cache, from which sprites and textures are later looked up by frame name. The
// manifest check hashes listed files and compares the results with stored hex digests. The static
// image pointer holds its own reference, so it must be changed through its setter.
platform::Texture* QbFunc::G_imgNewImage = nullptr;

namespace {

constexpr int kPictureMode = 1;
constexpr const char* kManifest = "qb99.pge";

std::string digestHex(const unsigned char digest[16])
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // The high half of the byte goes first, so 0xA3 becomes "a3".
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0x0F];
    }
    return text;
}

} // namespace

std::string QbFunc::getPictureFileName(const char* name)
{
    std::string_view picture(name ? name : "");
    // The last three characters are the picture's own extension ("png", "jpg").
    if (picture.size() < 3)
        return {};
    // The dot stays, because just three characters are cut: "role07.png" becomes "role07." and
    // then "dvqarole07.pge".
    return "dvqa" + std::string(picture.substr(0, picture.size() - 3)) + "pge";
}

bool QbFunc::getTextureFromFile(platform::Texture* texture, const char* name)
{
    if (!texture)
        return false;
    std::string stored = getPictureFileName(name);
    if (stored.empty())
        return false;
    auto bytes = platform::FileUtils::getInstance()->getDataFromFile(stored);
    if (!bytes)
        return false;
    // The length travels with the pointer because picture data can contain zero bytes, which would
    // end a C string early.
    std::string plain = unscramble(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), kPictureMode);
    if (texture->initWithImageData(reinterpret_cast<const unsigned char*>(plain.data()), plain.size()))
        return true;
    // Found but not a picture: not drawn, and the host counts it at exit.
    platform::MissingAssets::noteBroken(stored);
    return false;
}

// The frames are registered after the picture has decoded, so a failed load adds nothing to the
// cache.
bool QbFunc::addToSpriteFrameCache(const char* list, const char* picture)
{
    platform::RefPtr<platform::Texture> texture(platform::Texture::create());
    if (!texture || !getTextureFromFile(texture.get(), picture))
        return false;
    return platform::SpriteFrameCache::getInstance().addSpriteFramesWithFile(list ? list : "", texture.get());
}

bool QbFunc::addToSpriteFrameCache(int n)
{
    // For n = 7 this asks for "jiao07.tnc" and "role07.png"; the temporaries live until the call
    // returns, which keeps both c_str pointers valid.
    return addToSpriteFrameCache(QbFormat("jiao%02d.tnc", n).c_str(), QbFormat("role%02d.png", n).c_str());
}

// The result is true whether or not the list had frames in the cache.
bool QbFunc::removeFromSpriteFrameCache(const char* list)
{
    platform::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(list ? list : "");
    return true;
}

bool QbFunc::removeFromSpriteFrameCache(int n)
{
    return removeFromSpriteFrameCache(QbFormat("jiao%02d.tnc", n).c_str());
}

platform::Sprite* QbFunc::getSpriteFromSpriteFrameCache(const char* frameName)
{
    platform::SpriteFrame* frame
        = platform::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName ? frameName : "");
    // An unknown frame yields a sprite without a frame, whereas getTextureFromSpriteFrameCache
    // reports it as null.
    if (!frame)
        return platform::Sprite::create();
    return platform::Sprite::createWithSpriteFrame(frame);
}

platform::Texture* QbFunc::getTextureFromSpriteFrameCache(const char* frameName)
{
    platform::SpriteFrame* frame
        = platform::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName ? frameName : "");
    return frame ? frame->getTexture() : nullptr;
}

void QbFunc::getNewImageQb(platform::Texture* image)
{
    // Retain comes before release: if the same image is set again and this holds its last
    // reference, the reverse order would destroy it. Null just drops the held image.
    if (image)
        image->retain();
    if (G_imgNewImage)
        G_imgNewImage->release();
    G_imgNewImage = image;
}

bool QbFunc::checkFileSystemQB()
{
    CsvUtil* store = getCsv();
    if (!store)
        return false;
    int rows = static_cast<int>(store->getFileRowColNum(kManifest).width);
    // Two rows are the minimum, so a true result rests on at least one comparison; with 5 rows,
    // rows 0 to 3 are compared.
    bool matched = rows >= 2;
    // The last row is not compared.
    for (int row = 0; matched && row < rows - 1; ++row) {
        std::string name = store->get(row, 0, kManifest);
        unsigned char digest[16] = {};
        MD5OneFile(digest, name.c_str());
        // The comparison is exact text, so the manifest must hold lowercase hex. The first
        // mismatch ends the loop, and the manifest is still released below.
        matched = digestHex(digest) == store->get(row, 1, kManifest);
    }
    store->releaseFile(kManifest);
    return matched;
}

void QbFunc::MD5OneFile(unsigned char* digest, const char* name)
{
    auto bytes = platform::FileUtils::getInstance()->getDataFromFile(name ? name : "");
    // An unreadable file is hashed as empty input, so digest is filled in either case.
    static const std::vector<unsigned char> kNothing;
    const std::vector<unsigned char>& data = bytes ? *bytes : kNothing;
    QbMD5::getMD5(digest, data.data(), static_cast<int>(data.size()));
}

// Opens the name directly with fopen instead of FileUtils and hashes in 4096-byte pieces, which
// gives the same digest as hashing the same bytes at once. A null name or failed open gives the
// digest of empty input.
void QbFunc::MD5OneFileTest(unsigned char* digest, const char* name)
{
    QbMD5 md5;
    if (std::FILE* file = name ? std::fopen(name, "rb") : nullptr) {
        unsigned char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            md5.MD5Update(buffer, static_cast<unsigned>(got));
        std::fclose(file);
    }
    md5.MD5Final(digest);
}

// Texture cache: file names to decoded textures.
#include "platform/TextureCache.h"

#include "platform/FileUtils.h"
#include "platform/MissingAssets.h"

namespace platform {

// Resolves names to full paths, decodes each picture on its first request and hands out the stored
// texture afterwards. Lookup and removal go through keyFor, so they accept a file name as well as
// a data key. Only successful decodes enter the map.
TextureCache& TextureCache::getInstance()
{
    static TextureCache cache;
    return cache;
}

std::string TextureCache::keyFor(const std::string& name) const
{
    // An exact key wins over path lookup, so a data key is found without touching the file system.
    // A name that does not resolve comes back unchanged and simply misses in the map.
    if (m_textures.count(name) != 0)
        return name;
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(name);
    return fullPath.empty() ? name : fullPath;
}

Texture* TextureCache::addImage(const std::string& fileName)
{
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fileName);
    if (fullPath.empty()) {
        // Absolute paths and empty names fail without being noted as missing.
        if (!fileName.empty() && fileName.front() != '/')
            MissingAssets::note("file", fileName);
        return nullptr;
    }
    if (auto found = m_textures.find(fullPath); found != m_textures.end())
        return found->second.get();
    std::optional<std::vector<unsigned char>> bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (!bytes)
        return nullptr;
    RefPtr<Texture> texture(Texture::create());
    if (!texture)
        return nullptr;
    if (!texture->initWithImageData(*bytes)) {
        MissingAssets::noteBroken(fileName);
        return nullptr;
    }
    // The map takes its own count of the texture before the local one is dropped; the raw pointer
    // returned rests on the cache's count, so a caller that outlives the entry must hold its own.
    m_textures.emplace(fullPath, texture);
    return texture.get();
}

Texture* TextureCache::addImageWithData(const std::string& key, const std::vector<unsigned char>& data)
{
    if (auto found = m_textures.find(key); found != m_textures.end())
        return found->second.get();
    RefPtr<Texture> texture(Texture::create());
    if (!texture)
        return nullptr;
    if (!texture->initWithImageData(data)) {
        MissingAssets::noteBroken(key);
        return nullptr;
    }
    m_textures.emplace(key, texture);
    return texture.get();
}

Texture* TextureCache::getTextureForKey(const std::string& key) const
{
    auto found = m_textures.find(keyFor(key));
    return found == m_textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    m_textures.erase(keyFor(key));
}

void TextureCache::removeAllTextures()
{
    m_textures.clear();
}

} // namespace platform

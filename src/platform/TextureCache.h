// The shared cache of textures decoded from picture files.
#pragma once

#include "platform/RefPtr.h"
#include "platform/Texture.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// One cache for the program, main thread only. A picture file is read through
// FileUtils and decoded once; later requests for the same file get the same
// texture. Textures are keyed by the file's full path, so the same name under
// other search paths is another texture. The cache holds one count of each.
// A file that is missing or does not decode gives null and is not cached, so
// a later request tries again.
class TextureCache {
public:
    static TextureCache& getInstance();

    [[nodiscard]] Texture* addImage(const std::string& fileName);
    // Decodes bytes under a key of the caller's choice (pictures that are read
    // and unscrambled elsewhere). An existing texture of that key is returned
    // as it is, without decoding the bytes.
    [[nodiscard]] Texture* addImageWithData(const std::string& key, const std::vector<unsigned char>& data);

    // The cached texture for a file name (resolved like addImage) or a data key.
    [[nodiscard]] Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    [[nodiscard]] std::size_t getTextureCount() const { return m_textures.size(); }

private:
    TextureCache() = default;
    [[nodiscard]] std::string keyFor(const std::string& name) const;

    std::unordered_map<std::string, RefPtr<Texture>> m_textures;
};

} // namespace platform

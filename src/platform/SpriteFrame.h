// A named piece of a texture that a sprite can show.
#pragma once

#include "platform/Geometry.h"
#include "platform/Ref.h"
#include "platform/RefPtr.h"
#include "platform/Texture.h"

#include <string>

namespace platform {

// The rectangle is in the texture's pixels with its origin at the picture's
// top-left corner (y down), as image editors and frame-list files count. The
// frame keeps its texture alive. A frame's size is its rectangle's size.
class SpriteFrame : public Ref {
public:
    // Null when the texture is null.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    // The whole texture as one frame.
    static SpriteFrame* createWithTexture(Texture* texture);
    bool init(Texture* texture, const Rect& rect);

    [[nodiscard]] Texture* getTexture() const { return m_texture.get(); }
    [[nodiscard]] const Rect& getRect() const { return m_rect; }
    [[nodiscard]] Size getOriginalSize() const { return m_rect.size; }
    // The name it was cached under first (for tree dumps); empty if never cached.
    [[nodiscard]] const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

private:
    RefPtr<Texture> m_texture;
    Rect m_rect;
    std::string m_name;
};

} // namespace platform

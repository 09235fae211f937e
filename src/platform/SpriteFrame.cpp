// Sprite frames: a texture and a rectangle of it.
#include "platform/SpriteFrame.h"

namespace platform {

// Pairs a texture with a rectangle of it in a reference-counted frame, with init() refusing a null
// texture.
SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect)
{
    return createAutoreleased<SpriteFrame>(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture)
{
    // Tested here as well as in init(), because the texture's size is read before create() is
    // called.
    if (texture == nullptr)
        return nullptr;
    return create(texture, Rect(Vec2(), texture->getContentSize()));
}

bool SpriteFrame::init(Texture* texture, const Rect& rect)
{
    if (texture == nullptr)
        return false;
    m_texture.reset(texture);
    m_rect = rect;
    return true;
}

} // namespace platform

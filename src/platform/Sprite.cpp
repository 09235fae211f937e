// Sprites: picture, size and flips.
#include "platform/Sprite.h"

#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"

#include <new>

namespace platform {

namespace {

// Makes a sprite, runs one of its init functions and autoreleases it; null when it fails.
template <class InitFunction> Sprite* makeSprite(InitFunction initialise)
{
    Sprite* sprite = new (std::nothrow) Sprite();
    if (sprite == nullptr)
        return nullptr;
    // init() must run first: the initWith...() functions do not call it, so without it the Node
    // part would stay uninitialised and the anchor would not be set to the middle.
    if (!sprite->init() || !initialise(*sprite)) {
        // A failed sprite is released here and never autoreleased, so the reference made by new is
        // given up exactly once on either path.
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

} // namespace

Sprite* Sprite::create()
{
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& fileName)
{
    return makeSprite([&](Sprite& sprite) { return sprite.initWithFile(fileName); });
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    return makeSprite([&](Sprite& sprite) { return sprite.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect)
{
    return makeSprite([&](Sprite& sprite) { return sprite.initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return makeSprite([&](Sprite& sprite) { return sprite.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    return makeSprite([&](Sprite& sprite) { return sprite.initWithSpriteFrameName(frameName); });
}

bool Sprite::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& fileName)
{
    // The texture is fetched before any member changes, so a failed load leaves the old picture,
    // size and name in place.
    Texture* texture = TextureCache::getInstance().addImage(fileName);
    if (texture == nullptr)
        return false;
    // The rectangle starts at (0, 0) and spans the texture: one of 120 x 80 is shown as (0, 0,
    // 120, 80). The file name is kept as the picture's name for describe().
    show(texture, Rect(Vec2(), texture->getContentSize()), nullptr, fileName);
    return true;
}

bool Sprite::initWithTexture(Texture* texture)
{
    if (texture == nullptr)
        return false;
    show(texture, Rect(Vec2(), texture->getContentSize()), nullptr, std::string());
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect)
{
    if (texture == nullptr)
        return false;
    // The rectangle is used as given; it is not clipped to the texture or compared with its size.
    show(texture, rect, nullptr, std::string());
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr)
        return false;
    show(frame->getTexture(), frame->getRect(), frame, frame->getName());
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName)
{
    // An unknown name comes back from the cache as null, which initWithSpriteFrame() turns into
    // false.
    return initWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

void Sprite::setTexture(Texture* texture)
{
    if (texture == nullptr) {
        // Unlike initWithTexture(), which refuses null and keeps the picture, this clears texture,
        // frame and name, and the empty rectangle takes the content size to zero.
        show(nullptr, Rect(), nullptr, std::string());
        return;
    }
    show(texture, Rect(Vec2(), texture->getContentSize()), nullptr, std::string());
}

void Sprite::setTextureRect(const Rect& rect)
{
    // Only the rectangle, frame and content size change. The texture and m_pictureName stay, so
    // describe() goes on giving the old name.
    m_textureRect = rect;
    // A rectangle of its own is no longer the frame's.
    m_frame.reset();
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr) {
        show(nullptr, Rect(), nullptr, std::string());
        return;
    }
    show(frame->getTexture(), frame->getRect(), frame, frame->getName());
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    // The null has to be caught here: passed on to the other overload, it would remove the
    // picture.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName))
        setSpriteFrame(frame);
}

// Sets all the picture members and the content size together so that they agree; apart from
// setTextureRect(), every change of picture goes through here.
void Sprite::show(Texture* texture, const Rect& rect, SpriteFrame* frame, const std::string& pictureName)
{
    // Take the new ones before letting go of the old: the frame may hold the only count of the texture.
    RefPtr<SpriteFrame> keepFrame(frame);
    m_texture.reset(texture);
    // The old frame is let go here. When the same frame is set again, rect and pictureName refer
    // to its own members, so keepFrame must live until both are copied below.
    m_frame = keepFrame;
    m_textureRect = rect;
    m_pictureName = pictureName;
    setContentSize(rect.size);
}

std::string Sprite::describe() const
{
    std::string line = describeAs(getClassName());
    // A texture without a name matches neither branch, so the line then says nothing about the
    // picture.
    if (!m_pictureName.empty())
        line += " picture=\"" + m_pictureName + "\"";
    else if (m_texture == nullptr)
        line += " no-picture";
    if (m_flippedX)
        line += " flipX";
    if (m_flippedY)
        line += " flipY";
    return line;
}

} // namespace platform

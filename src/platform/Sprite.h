// A node that shows a picture: a texture, or a frame of one.
#pragma once

#include "platform/Node.h"
#include "platform/RefPtr.h"
#include "platform/SpriteFrame.h"
#include "platform/Texture.h"

#include <string>

namespace platform {

// A sprite's content size is the size of the piece of texture it shows; a sprite
// with no picture has size (0, 0). Setting another texture or frame (setTexture,
// setSpriteFrame, or re-initialising with an init...() function) changes the
// picture and the content size, and nothing else: position, anchor, scale,
// flips and children stay. The anchor starts at (0.5, 0.5).
//
// create...() functions give null when the picture cannot be had: a file that is
// missing or does not decode, a frame name not in SpriteFrameCache, a null
// texture or frame. The init...() functions then return false and leave the
// sprite as it was. Flips mirror the picture when drawn (Renderer.h) and do not
// change the size or the bounding box.
class Sprite : public Node {
public:
    Sprite() = default;
    // No picture.
    static Sprite* create();
    // A picture file through TextureCache.
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithTexture(Texture* texture);
    // A rectangle of the texture in its pixels, origin top-left.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithFile(const std::string& fileName);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);

    // The whole texture; null removes the picture.
    void setTexture(Texture* texture);
    [[nodiscard]] Texture* getTexture() const { return m_texture.get(); }
    void setTextureRect(const Rect& rect);
    [[nodiscard]] const Rect& getTextureRect() const { return m_textureRect; }
    // Null removes the picture; an unknown name changes nothing.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // The frame shown, or null when the picture was set as a texture.
    [[nodiscard]] SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    [[nodiscard]] bool isFrameDisplayed(const SpriteFrame* frame) const
    {
        return frame != nullptr && m_frame == frame;
    }
    [[nodiscard]] bool hasPicture() const { return m_texture != nullptr; }
    // The frame or file name the picture came from; empty for a bare texture.
    [[nodiscard]] const std::string& getPictureName() const { return m_pictureName; }

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    [[nodiscard]] bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    [[nodiscard]] bool isFlippedY() const { return m_flippedY; }

    // Adds the picture's name (frame name or file name) and the flips.
    [[nodiscard]] std::string describe() const override;

protected:
    ~Sprite() override = default;

private:
    void show(Texture* texture, const Rect& rect, SpriteFrame* frame, const std::string& pictureName);

    RefPtr<Texture> m_texture;
    RefPtr<SpriteFrame> m_frame;
    Rect m_textureRect;
    std::string m_pictureName;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

} // namespace platform

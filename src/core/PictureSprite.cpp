// A sprite of one of the app's scrambled picture files.
#include "core/PictureSprite.h"

#include "core/QbFunc.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

platform::Sprite* pictureSprite(const char* name)
{
    platform::RefPtr<platform::Texture> texture(platform::Texture::create());
    if (texture && QbFunc::getTextureFromFile(texture.get(), name))
        if (platform::Sprite* sprite = platform::Sprite::createWithTexture(texture.get()))
            return sprite;
    return platform::Sprite::create();
}

// A sprite of one of the app's scrambled picture files: how screens show their backgrounds and panels.
#pragma once

namespace platform {
class Sprite;
} // namespace platform

// A new autoreleased sprite of the picture (QbFunc::getTextureFromFile); a missing or
// unreadable picture gives a sprite without one (size 0), so the screen still works.
// Null only when no sprite can be made at all.
platform::Sprite* pictureSprite(const char* name);

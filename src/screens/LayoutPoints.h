// The points around a popup's background that its widgets are placed from.
#pragma once

#include "platform/Geometry.h"

// The background's position (its centre) and size, its four corners, top centre and
// bottom centre.
struct LayoutPoints {
    platform::Size size;
    platform::Vec2 center;
    platform::Vec2 leftBottom;
    platform::Vec2 rightTop;
    platform::Vec2 leftTop;
    platform::Vec2 topCenter;
    platform::Vec2 rightBottom;
    platform::Vec2 bottomCenter;

    [[nodiscard]] static LayoutPoints around(platform::Vec2 center, platform::Size size)
    {
        const float w = size.width / 2;
        const float h = size.height / 2;
        LayoutPoints p;
        p.size = size;
        p.center = center;
        p.leftBottom = center + platform::Vec2(-w, -h);
        p.rightTop = center + platform::Vec2(w, h);
        p.leftTop = center + platform::Vec2(-w, h);
        p.topCenter = center + platform::Vec2(0.0f, h);
        p.rightBottom = center + platform::Vec2(w, -h);
        p.bottomCenter = center + platform::Vec2(0.0f, -h);
        return p;
    }
};

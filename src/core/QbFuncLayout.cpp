// Screen layout helpers: edges and corners of the visible rectangle and of the design area, cells, font
// sizes.
#include "core/QbFunc.h"

platform::Rect QbFunc::s_visibleRect;
platform::Vec2 QbFunc::centerWin;
platform::Vec2 QbFunc::centerDesion;
platform::Vec2 QbFunc::zeroDesion;

namespace {

// Half the design area that every screen is laid out on.
constexpr float kHalfDesignWidth = 360.0f;
constexpr float kHalfDesignHeight = 240.0f;
constexpr float kCell = 24.0f;

} // namespace

platform::Rect QbFunc::getVisibleRect()
{
    initStatic();
    return s_visibleRect;
}

platform::Vec2 QbFunc::left()
{
    initStatic();
    return { s_visibleRect.getMinX(), s_visibleRect.getMidY() };
}

platform::Vec2 QbFunc::right()
{
    initStatic();
    return { s_visibleRect.getMaxX(), s_visibleRect.getMidY() };
}

platform::Vec2 QbFunc::top()
{
    initStatic();
    return { s_visibleRect.getMidX(), s_visibleRect.getMaxY() };
}

platform::Vec2 QbFunc::bottom()
{
    initStatic();
    return { s_visibleRect.getMidX(), s_visibleRect.getMinY() };
}

platform::Vec2 QbFunc::center()
{
    initStatic();
    return { s_visibleRect.getMidX(), s_visibleRect.getMidY() };
}

platform::Vec2 QbFunc::leftTop()
{
    initStatic();
    return { s_visibleRect.getMinX(), s_visibleRect.getMaxY() };
}

platform::Vec2 QbFunc::rightTop()
{
    initStatic();
    return { s_visibleRect.getMaxX(), s_visibleRect.getMaxY() };
}

platform::Vec2 QbFunc::leftBottom()
{
    initStatic();
    return { s_visibleRect.getMinX(), s_visibleRect.getMinY() };
}

platform::Vec2 QbFunc::rightBottom()
{
    initStatic();
    return { s_visibleRect.getMaxX(), s_visibleRect.getMinY() };
}

platform::Vec2 QbFunc::leftTopDesion()
{
    initStatic();
    return centerDesion + platform::Vec2(-kHalfDesignWidth, kHalfDesignHeight);
}

platform::Vec2 QbFunc::rightTopDesion()
{
    initStatic();
    return centerDesion + platform::Vec2(kHalfDesignWidth, kHalfDesignHeight);
}

platform::Vec2 QbFunc::leftBottomDesion()
{
    initStatic();
    return centerDesion + platform::Vec2(-kHalfDesignWidth, -kHalfDesignHeight);
}

platform::Vec2 QbFunc::rightBottomDesion()
{
    initStatic();
    return centerDesion + platform::Vec2(kHalfDesignWidth, -kHalfDesignHeight);
}

platform::Vec2 QbFunc::leftCenterDesion()
{
    initStatic();
    return centerDesion + platform::Vec2(-kHalfDesignWidth, 0.0f);
}

platform::Vec2 QbFunc::rightCenterDesion()
{
    initStatic();
    return centerDesion + platform::Vec2(kHalfDesignWidth, 0.0f);
}

platform::Vec2 QbFunc::topCenterDesion()
{
    initStatic();
    return centerDesion + platform::Vec2(0.0f, kHalfDesignHeight);
}

platform::Vec2 QbFunc::bottomCenterDesion()
{
    initStatic();
    return centerDesion + platform::Vec2(0.0f, -kHalfDesignHeight);
}

platform::Vec2 QbFunc::getCenterWin()
{
    initStatic();
    return centerWin;
}

platform::Vec2 QbFunc::getCenterDesion()
{
    initStatic();
    return centerDesion;
}

platform::Vec2 QbFunc::getZeroDesion()
{
    initStatic();
    return zeroDesion;
}

platform::Vec2 QbFunc::pixelToCell(float x, float y)
{
    initStatic();
    return { (x - s_visibleRect.origin.x) / kCell, (y - s_visibleRect.origin.y) / kCell };
}

platform::Vec2 QbFunc::pixelToCell(platform::Vec2 p)
{
    return pixelToCell(p.x, p.y);
}

platform::Vec2 QbFunc::cellToPixel(int col, int row)
{
    initStatic();
    return { s_visibleRect.origin.x + static_cast<float>(col) * kCell,
        s_visibleRect.origin.y + static_cast<float>(row) * kCell };
}

float QbFunc::getFFontSizeQB(float size, int)
{
    initStatic();
    int language = getGInt(IntSlot::Language);
    float adjusted = (language >= 1 && language <= 3) ? size - 3.0f : size;
    return static_cast<float>(static_cast<int>(adjusted));
}

int QbFunc::getFontSizeQB(float size, int reduce)
{
    initStatic();
    float adjusted = getGInt(IntSlot::Language) == 3 ? size - static_cast<float>(reduce) : size;
    return static_cast<int>(adjusted);
}

platform::Color3B QbFunc::getMainColor()
{
    return platform::Color3B::White;
}

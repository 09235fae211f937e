// Layout points on the visible rectangle and the design area, cells and font sizes.
#include "CoreFixture.h"

#include <gtest/gtest.h>

class QbFuncLayout : public CoreFixture { };

TEST_F(QbFuncLayout, PointsOnAn800By480Screen)
{
    start(800, 480);
    using P = platform::Vec2;
    struct Case {
        const char* name;
        P (*point)();
        P expected;
    };
    const Case cases[] = {
        { "left", QbFunc::left, { 0, 240 } },
        { "right", QbFunc::right, { 800, 240 } },
        { "top", QbFunc::top, { 400, 480 } },
        { "bottom", QbFunc::bottom, { 400, 0 } },
        { "center", QbFunc::center, { 400, 240 } },
        { "leftTop", QbFunc::leftTop, { 0, 480 } },
        { "rightTop", QbFunc::rightTop, { 800, 480 } },
        { "leftBottom", QbFunc::leftBottom, { 0, 0 } },
        { "rightBottom", QbFunc::rightBottom, { 800, 0 } },
        { "leftTopDesion", QbFunc::leftTopDesion, { 40, 480 } },
        { "rightTopDesion", QbFunc::rightTopDesion, { 760, 480 } },
        { "leftBottomDesion", QbFunc::leftBottomDesion, { 40, 0 } },
        { "rightBottomDesion", QbFunc::rightBottomDesion, { 760, 0 } },
        { "leftCenterDesion", QbFunc::leftCenterDesion, { 40, 240 } },
        { "rightCenterDesion", QbFunc::rightCenterDesion, { 760, 240 } },
        { "topCenterDesion", QbFunc::topCenterDesion, { 400, 480 } },
        { "bottomCenterDesion", QbFunc::bottomCenterDesion, { 400, 0 } },
        { "getCenterWin", QbFunc::getCenterWin, { 400, 240 } },
        { "getCenterDesion", QbFunc::getCenterDesion, { 400, 240 } },
        { "getZeroDesion", QbFunc::getZeroDesion, { 40, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.point(), c.expected);
    }
    EXPECT_EQ(QbFunc::pixelToCell(36, 60), P(1.5f, 2.5f));
    EXPECT_EQ(QbFunc::pixelToCell(P(36, 60)), P(1.5f, 2.5f));
    EXPECT_EQ(QbFunc::cellToPixel(1, 2), P(24, 48));
    EXPECT_EQ(QbFunc::ccpAddQb(QbFunc::leftBottomDesion(), P(-40, 10)), P(0, 10));
}

TEST_F(QbFuncLayout, CellsAndDesignAreaFollowAVisibleOriginAboveZero)
{
    // 1920x1080 as the launch fits it: 853.33x568.89 design, 853.33x480 visible from y 44.44.
    start(1920, 1080, 2560.0f / 3.0f, 5120.0f / 9.0f);
    platform::Rect visible = QbFunc::getVisibleRect();
    EXPECT_NEAR(visible.origin.y, 44.44f, 0.01f);
    platform::Vec2 corner = QbFunc::leftBottomDesion();
    EXPECT_NEAR(corner.x, 66.67f, 0.01f);
    EXPECT_NEAR(corner.y, 44.44f, 0.01f);
    platform::Vec2 cell = QbFunc::pixelToCell(48, visible.origin.y + 36);
    EXPECT_NEAR(cell.x, 2.0f, 1e-4f);
    EXPECT_NEAR(cell.y, 1.5f, 1e-4f);
    EXPECT_NEAR(QbFunc::cellToPixel(0, 1).y, visible.origin.y + 24, 1e-4f);
}

TEST_F(QbFuncLayout, FontSizeFollowsTheLanguage)
{
    start();
    struct Case {
        int language;
        float size;
        float expected;
        int reducedForLanguage3;
    };
    const Case cases[] = {
        { 1, 20.7f, 17.0f, 20 },
        { 2, 20.7f, 17.0f, 20 },
        { 3, 20.7f, 17.0f, 15 },
        { 0, 20.7f, 20.0f, 20 },
        { 4, 20.7f, 20.0f, 20 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        QbFunc::setGInt(IntSlot::Language, c.language);
        EXPECT_EQ(QbFunc::getFFontSizeQB(c.size, 0), c.expected);
        EXPECT_EQ(QbFunc::getFontSizeQB(c.size, 5), c.reducedForLanguage3);
    }
    EXPECT_EQ(QbFunc::getMainColor(), platform::Color3B::White);
}

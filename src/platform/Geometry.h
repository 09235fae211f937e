// Points, sizes, rectangles and colours in design coordinates (origin bottom left, y up).
#pragma once

#include <cstdint>

namespace platform {

// Small value types for layout and drawing: points, sizes, rectangles built from the two, and
// 8-bit colours. Rect keeps only an origin and a size and works out its edges on demand, and the
// hit and overlap tests are written in terms of those edges. Arithmetic returns new values, apart
// from the compound operators of Vec2, which change the point in place. Nothing here allocates or
// shares mutable state, and everything except Vec2::distance can be evaluated at compile time.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue)
        : x(xValue)
        , y(yValue)
    {
    }

    constexpr Vec2 operator+(const Vec2& other) const { return { x + other.x, y + other.y }; }
    constexpr Vec2 operator-(const Vec2& other) const { return { x - other.x, y - other.y }; }
    constexpr Vec2 operator-() const { return { -x, -y }; }
    constexpr Vec2 operator*(float factor) const { return { x * factor, y * factor }; }
    // The divisor is not checked; at run time a zero gives infinities or NaN under the usual
    // floating-point rules, and these then spread through later sums.
    constexpr Vec2 operator/(float divisor) const { return { x / divisor, y / divisor }; }
    constexpr Vec2& operator+=(const Vec2& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vec2& operator-=(const Vec2& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr Vec2& operator*=(float factor)
    {
        x *= factor;
        y *= factor;
        return *this;
    }
    // Exact comparison: positions set from the same literals compare equal.
    constexpr bool operator==(const Vec2& other) const = default;

    // Distance to another point.
    [[nodiscard]] float distance(const Vec2& other) const;
};

// Lets the factor stand on the left as well, with the same result as the member operator.
constexpr Vec2 operator*(float factor, const Vec2& point)
{
    return point * factor;
}

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h)
        : width(w)
        , height(h)
    {
    }

    constexpr Size operator+(const Size& other) const
    {
        return { width + other.width, height + other.height };
    }
    constexpr Size operator-(const Size& other) const
    {
        return { width - other.width, height - other.height };
    }
    constexpr Size operator*(float factor) const { return { width * factor, height * factor }; }
    // As with Vec2, a zero divisor is not caught here.
    constexpr Size operator/(float divisor) const { return { width / divisor, height / divisor }; }
    constexpr bool operator==(const Size& other) const = default;
};

// An axis-aligned rectangle; a negative size is not normalised.
struct Rect {
    // The corner with the smallest x and y, as long as the size is not negative.
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 o, Size s)
        : origin(o)
        , size(s)
    {
    }
    constexpr Rect(float x, float y, float width, float height)
        : origin(x, y)
        , size(width, height)
    {
    }

    [[nodiscard]] constexpr float getMinX() const { return origin.x; }
    [[nodiscard]] constexpr float getMidX() const { return origin.x + size.width / 2.0f; }
    // With a negative width this lies left of getMinX(): origin 10 and width -4 give 6. No x is
    // then both at least 10 and at most 6, so containsPoint() is false for every point.
    [[nodiscard]] constexpr float getMaxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float getMinY() const { return origin.y; }
    [[nodiscard]] constexpr float getMidY() const { return origin.y + size.height / 2.0f; }
    [[nodiscard]] constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside, so a tap on the border of a button hits it.
    [[nodiscard]] constexpr bool containsPoint(const Vec2& point) const
    {
        return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
    }
    // True unless one rectangle lies wholly to one side of the other. The comparisons are strict,
    // so touching edges count as an overlap: spans 0 to 10 and 10 to 20 intersect.
    [[nodiscard]] constexpr bool intersectsRect(const Rect& other) const
    {
        return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY()
            || other.getMaxY() < getMinY());
    }
    // Compares origin and size exactly, with no tolerance, so rectangles reached by different
    // arithmetic may differ in the last bit.
    constexpr bool operator==(const Rect& other) const = default;
};

// White unless set otherwise, and without an alpha; Color4B adds one.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr bool operator==(const Color3B& other) const = default;

    // Only declared here, because a class is still incomplete inside its own body and cannot hold
    // a constexpr object of itself. The values follow at the end of the header.
    static const Color3B White;
    static const Color3B Black;
    static const Color3B Red;
    static const Color3B Green;
    static const Color3B Blue;
    static const Color3B Yellow;
};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    // The default is opaque white.
    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red)
        , g(green)
        , b(blue)
        , a(alpha)
    {
    }
    // The alpha has to be named, so a Color3B never turns into a Color4B silently.
    constexpr Color4B(const Color3B& color, std::uint8_t alpha)
        : r(color.r)
        , g(color.g)
        , b(color.b)
        , a(alpha)
    {
    }

    constexpr bool operator==(const Color4B& other) const = default;
};

// Being inline, these definitions may sit in a header that many sources include and still name one
// object each. Being constexpr, they are ready before any run-time initialisation and can be used
// from other static objects.
inline constexpr Color3B Color3B::White { 255, 255, 255 };
inline constexpr Color3B Color3B::Black { 0, 0, 0 };
inline constexpr Color3B Color3B::Red { 255, 0, 0 };
inline constexpr Color3B Color3B::Green { 0, 255, 0 };
inline constexpr Color3B Color3B::Blue { 0, 0, 255 };
inline constexpr Color3B Color3B::Yellow { 255, 255, 0 };

} // namespace platform

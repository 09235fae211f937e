// The window the game draws into: its pixel size, the design resolution and the visible part of it.
#pragma once

#include "platform/Geometry.h"
#include "platform/Ref.h"

#include <string>

namespace platform {

// How the design area is fitted to the frame.
// NoBorder: scaled by the larger of the two axis factors, so the design area fills the
// frame and the overflow on one axis is cropped (centred); nothing is letter-boxed.
// ShowAll: scaled by the smaller factor, so the whole design area shows (the visible
// area is then the whole design area).
// ExactFit: each axis scaled on its own, stretching the picture.
enum class ResolutionPolicy { NoBorder, ShowAll, ExactFit };

// Headless stand-in for the host window. The frame size is in pixels; everything the game
// places is in design points. With NoBorder on a 1920 x 1080 frame and a 853.3 x 568.9
// design size the scale is 2.25 and the visible area 853.3 x 480, centred in the design
// area (visible origin (0, 44.4)).
class View : public Ref {
public:
    // A view named like the host window; the frame size starts at 960 x 640 pixels.
    static View* create(const std::string& name);
    static View* createWithFrameSize(const std::string& name, float width, float height);
    bool init(const std::string& name, float width = 960.0f, float height = 640.0f);

    [[nodiscard]] const std::string& getViewName() const { return m_name; }

    // Frame size in pixels; changing it refits the design area.
    void setFrameSize(float width, float height);
    [[nodiscard]] Size getFrameSize() const { return m_frameSize; }

    // The design resolution that game code places things in. Until it is set, the design
    // size equals the frame size (scale 1).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    [[nodiscard]] Size getDesignResolutionSize() const { return m_designSize; }
    [[nodiscard]] ResolutionPolicy getResolutionPolicy() const { return m_policy; }

    // The part of the design area that is on screen, in design points.
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 getVisibleOrigin() const;
    [[nodiscard]] Rect getVisibleRect() const { return { getVisibleOrigin(), getVisibleSize() }; }

    // Pixels per design point on each axis.
    [[nodiscard]] float getScaleX() const { return m_scaleX; }
    [[nodiscard]] float getScaleY() const { return m_scaleY; }

    // A point of the frame in pixels (origin top left, y down, as hosts deliver clicks)
    // to design points (origin bottom left of the design area, y up).
    [[nodiscard]] Vec2 convertFrameToDesign(Vec2 pixel) const;

private:
    void updateScale();

    std::string m_name;
    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::NoBorder;
    bool m_designSet = false;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
};

} // namespace platform

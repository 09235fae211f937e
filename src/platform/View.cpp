// Fitting the design resolution to the frame.
#include "platform/View.h"

#include <algorithm>

namespace platform {

View* View::create(const std::string& name)
{
    return createAutoreleased<View>(name);
}

View* View::createWithFrameSize(const std::string& name, float width, float height)
{
    return createAutoreleased<View>(name, width, height);
}

bool View::init(const std::string& name, float width, float height)
{
    m_name = name;
    setFrameSize(width, height);
    return true;
}

void View::setFrameSize(float width, float height)
{
    m_frameSize = Size(std::max(width, 0.0f), std::max(height, 0.0f));
    if (!m_designSet)
        m_designSize = m_frameSize;
    updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // A design area without extent cannot be fitted; keep the previous one.
    if (!(width > 0.0f) || !(height > 0.0f))
        return;
    m_designSize = Size(width, height);
    m_policy = policy;
    m_designSet = true;
    updateScale();
}

void View::updateScale()
{
    if (m_designSize.width <= 0.0f || m_designSize.height <= 0.0f) {
        m_scaleX = m_scaleY = 1.0f;
        return;
    }
    const float sx = m_frameSize.width / m_designSize.width;
    const float sy = m_frameSize.height / m_designSize.height;
    switch (m_policy) {
    case ResolutionPolicy::NoBorder:
        m_scaleX = m_scaleY = std::max(sx, sy);
        break;
    case ResolutionPolicy::ShowAll:
        m_scaleX = m_scaleY = std::min(sx, sy);
        break;
    case ResolutionPolicy::ExactFit:
        m_scaleX = sx;
        m_scaleY = sy;
        break;
    }
}

Size View::getVisibleSize() const
{
    // Only NoBorder crops; a frame without extent shows the design area as a whole.
    if (m_policy != ResolutionPolicy::NoBorder || m_scaleX <= 0.0f || m_scaleY <= 0.0f)
        return m_designSize;
    return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
}

Vec2 View::getVisibleOrigin() const
{
    const Size visible = getVisibleSize();
    return Vec2((m_designSize.width - visible.width) / 2.0f, (m_designSize.height - visible.height) / 2.0f);
}

Vec2 View::convertFrameToDesign(Vec2 pixel) const
{
    if (m_scaleX <= 0.0f || m_scaleY <= 0.0f)
        return Vec2();
    // The design area is centred in the frame (and overflows it under NoBorder).
    const float viewportX = (m_frameSize.width - m_designSize.width * m_scaleX) / 2.0f;
    const float viewportY = (m_frameSize.height - m_designSize.height * m_scaleY) / 2.0f;
    return Vec2((pixel.x - viewportX) / m_scaleX, (m_frameSize.height - pixel.y - viewportY) / m_scaleY);
}

} // namespace platform

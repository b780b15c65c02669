/*
 * Stores a touch's slot id and its current and previous view points, shifting current into
 * previous on every update.
 */
#include "engine/core/GETouch.h"

namespace engine {

GETouch::GETouch() : m_touchId(0) {}

GEPoint GETouch::getLocationInView() const {
    return GEPoint(m_point.x, m_point.y);
}

GEPoint GETouch::getPreviousLocationInView() const {
    return GEPoint(m_prevPoint.x, m_prevPoint.y);
}

void GETouch::setTouchInfo(int id, float x, float y) {
    m_prevPoint.setPoint(m_point.x, m_point.y);
    m_point.setPoint(x, y);
    m_touchId = id;
}

}  // namespace engine

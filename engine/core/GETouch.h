#pragma once

#include "engine/core/GEObject.h"
#include "engine/core/GEPoint.h"

namespace engine {

// One live finger. The view's touch table keeps one per slot and moves it as
// the platform reports new positions; points are design points, origin top left.
class GETouch : public GEObject {
public:
    GETouch();

    // The slot index (0..4) this touch lives in.
    int getID() const { return m_touchId; }
    GEPoint getLocationInView() const;
    GEPoint getPreviousLocationInView() const;

    // The old current point becomes the previous point before the new one is stored.
    void setTouchInfo(int id, float x, float y);

private:
    int m_touchId;
    GEPoint m_point;
    GEPoint m_prevPoint;
};

}  // namespace engine

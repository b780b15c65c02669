/*
 * Gives GEPoint its zero constant, its setter, exact equality and copying.
 */
#include "engine/core/GEPoint.h"

namespace engine {

const GEPoint GEPointZero;

void GEPoint::setPoint(float px, float py) {
    x = px;
    y = py;
}

bool GEPoint::equals(const GEPoint& other) const {
    return x == other.x && y == other.y;
}

GEObject* GEPoint::copyWithZone(GEZone*) {
    // A new point with a count of 1, owned by the caller.
    return new GEPoint(x, y);
}

}  // namespace engine

#include "GEPoint.h"

namespace engine {

const GEPoint GEPointZero;

GEPoint::GEPoint() : x(0.0f), y(0.0f) {}

GEPoint::GEPoint(float px, float py) : x(px), y(py) {}

GEPoint::GEPoint(const GEPoint& other) : GEObject(other), x(other.x), y(other.y) {}

GEPoint& GEPoint::operator=(const GEPoint& other) {
    x = other.x;
    y = other.y;
    return *this;
}

void GEPoint::setPoint(float px, float py) {
    x = px;
    y = py;
}

bool GEPoint::equals(const GEPoint& other) const {
    return x == other.x && y == other.y;
}

GEObject* GEPoint::copyWithZone(GEZone*) {
    return new GEPoint(x, y);
}

}  // namespace engine

/*
 * Rectangle arithmetic over a GEPoint origin and a GESize size, where each edge is origin plus
 * size and containsPoint tests the point against those edges.
 */
#include "engine/core/GERect.h"

namespace engine {

const GERect GERectZero;

GERect::GERect() = default;

GERect::GERect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

GERect::GERect(const GERect& other) : GEObject(other), origin(other.origin), size(other.size) {}

// Only origin and size are copied; the GEObject part of this object is left as it was, unlike the
// copy constructor, which copies it.
GERect& GERect::operator=(const GERect& other) {
    origin = other.origin;
    size = other.size;
    return *this;
}

void GERect::setRect(float x, float y, float width, float height) {
    origin.setPoint(x, y);
    size.setSize(width, height);
}

bool GERect::equals(const GERect& other) const {
    return origin.equals(other.origin) && size.equals(other.size);
}

GEObject* GERect::copyWithZone(GEZone*) {
    return new GERect(origin.x, origin.y, size.width, size.height);
}

float GERect::getMinX() const {
    return origin.x;
}

float GERect::getMaxX() const {
    return origin.x + size.width;
}

float GERect::getMinY() const {
    return origin.y;
}

float GERect::getMaxY() const {
    return origin.y + size.height;
}

// For GERect(0, 0, 10, 5), the point (10, 5) is inside because every comparison is inclusive. With
// width -10, getMinX is 0 and getMaxX is -10, so no x passes both tests.
bool GERect::containsPoint(const GEPoint& point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

}  // namespace engine

#pragma once

#include "engine/core/GEPoint.h"
#include "engine/core/GESize.h"

namespace engine {

// An origin and a size. The size is not normalised: a negative width or height
// makes a rectangle that contains no point.
class GERect : public GEObject {
public:
    GERect();
    GERect(float x, float y, float width, float height);
    GERect(const GERect& other);
    GERect& operator=(const GERect& other);

    void setRect(float x, float y, float width, float height);
    bool equals(const GERect& other) const;
    GEObject* copyWithZone(GEZone* zone) override;

    float getMinX() const;
    float getMaxX() const;
    float getMinY() const;
    float getMaxY() const;
    // All four edges count as inside.
    bool containsPoint(const GEPoint& point) const;

    GEPoint origin;
    GESize size;
};

extern const GERect GERectZero;

}  // namespace engine

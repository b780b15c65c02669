#pragma once

#include "GEObject.h"

namespace engine {

// A point in points. Copies and assignments carry the coordinates only.
class GEPoint : public GEObject {
public:
    GEPoint();
    GEPoint(float x, float y);
    GEPoint(const GEPoint& other);
    GEPoint& operator=(const GEPoint& other);

    void setPoint(float x, float y);
    bool equals(const GEPoint& other) const;
    GEObject* copyWithZone(GEZone* zone) override;

    float x;
    float y;
};

extern const GEPoint GEPointZero;

}  // namespace engine

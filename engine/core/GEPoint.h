#pragma once

#include "engine/core/GEObject.h"

namespace engine {

// A point in points. Copies and assignments carry the coordinates only.
class GEPoint : public GEObject {
public:
    // Inline: points are built and copied for every node move.
    GEPoint() : x(0.0f), y(0.0f) {}
    GEPoint(float px, float py) : x(px), y(py) {}
    GEPoint(const GEPoint& other) : GEObject(other), x(other.x), y(other.y) {}
    GEPoint& operator=(const GEPoint& other) {
        x = other.x;
        y = other.y;
        return *this;
    }

    void setPoint(float x, float y);
    bool equals(const GEPoint& other) const;
    GEObject* copyWithZone(GEZone* zone) override;

    float x;
    float y;
};

extern const GEPoint GEPointZero;

}  // namespace engine

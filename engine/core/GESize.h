#pragma once

#include "engine/core/GEObject.h"

namespace engine {

// A width and a height in points; negative values are kept as given.
class GESize : public GEObject {
public:
    GESize();
    GESize(float width, float height);
    GESize(const GESize& other);
    GESize& operator=(const GESize& other);

    void setSize(float width, float height);
    bool equals(const GESize& other) const;
    GEObject* copyWithZone(GEZone* zone) override;

    float width;
    float height;
};

extern const GESize GESizeZero;

}  // namespace engine

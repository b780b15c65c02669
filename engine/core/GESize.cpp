#include "engine/core/GESize.h"

namespace engine {

const GESize GESizeZero;

GESize::GESize() : width(0.0f), height(0.0f) {}

GESize::GESize(float w, float h) : width(w), height(h) {}

GESize::GESize(const GESize& other) : GEObject(other), width(other.width), height(other.height) {}

// Goes through setSize, so only width and height change and the GEObject part stays as it was.
GESize& GESize::operator=(const GESize& other) {
    setSize(other.width, other.height);
    return *this;
}

void GESize::setSize(float w, float h) {
    width = w;
    height = h;
}

bool GESize::equals(const GESize& other) const {
    // Exact float comparison: sizes that differ by rounding are not equal.
    return width == other.width && height == other.height;
}

GEObject* GESize::copyWithZone(GEZone*) {
    return new GESize(width, height);
}

}  // namespace engine

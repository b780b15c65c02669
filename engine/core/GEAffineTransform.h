#pragma once

#include "engine/core/GEPoint.h"
#include "engine/core/GERect.h"

namespace engine {

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct GEAffineTransform {
    float a, b, c, d;
    float tx, ty;
};

extern const GEAffineTransform GEAffineTransformIdentity;

inline GEAffineTransform makeAffineTransform(float a, float b, float c, float d, float tx, float ty) {
    return GEAffineTransform{a, b, c, d, tx, ty};
}
GEPoint applyAffineTransformToPoint(const GEPoint& point, const GEAffineTransform& t);
// The axis-aligned bounding box of the four mapped corners.
GERect applyAffineTransformToRect(const GERect& rect, const GEAffineTransform& t);
// A translation applied before t.
GEAffineTransform translateAffineTransform(const GEAffineTransform& t, float x, float y);
// t1 followed by t2.
GEAffineTransform concatAffineTransforms(const GEAffineTransform& t1, const GEAffineTransform& t2);
GEAffineTransform invertAffineTransform(const GEAffineTransform& t);
// Column-major 4x4 matrix for the GL model-view stack.
void affineTransformToGLMatrix(const GEAffineTransform& t, float matrix[16]);

}  // namespace engine

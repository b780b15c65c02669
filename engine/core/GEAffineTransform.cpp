/*
 * Affine 2D math: mapping points and rectangles, translating, composing, inverting and expanding
 * to a GL matrix. Rectangles map through their four corners, so rotated ones come back as their
 * enclosing axis-aligned box. concat(t1, t2) applies t1 first.
 */
#include "engine/core/GEAffineTransform.h"

#include <algorithm>

namespace engine {

const GEAffineTransform GEAffineTransformIdentity = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

GEPoint applyAffineTransformToPoint(const GEPoint& point, const GEAffineTransform& t) {
    // Products and sums are taken in double and rounded to float once at the end.
    const double x = static_cast<double>(t.a) * point.x + static_cast<double>(t.c) * point.y + t.tx;
    const double y = static_cast<double>(t.b) * point.x + static_cast<double>(t.d) * point.y + t.ty;
    return GEPoint(static_cast<float>(x), static_cast<float>(y));
}

GERect applyAffineTransformToRect(const GERect& rect, const GEAffineTransform& t) {
    const float top = rect.getMinY();
    const float left = rect.getMinX();
    const float right = rect.getMaxX();
    const float bottom = rect.getMaxY();

    const GEPoint corners[4] = {
        applyAffineTransformToPoint(GEPoint(left, top), t),
        applyAffineTransformToPoint(GEPoint(right, top), t),
        applyAffineTransformToPoint(GEPoint(left, bottom), t),
        applyAffineTransformToPoint(GEPoint(right, bottom), t),
    };
    // Seeded with the first corner so min and max need no sentinel; the loop revisits that corner
    // harmlessly.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const GEPoint& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return GERect(minX, minY, maxX - minX, maxY - minY);
}

GEAffineTransform translateAffineTransform(const GEAffineTransform& t, float x, float y) {
    // The shift passes through t's linear part before adding to its offset, so it acts in t's
    // input space; identity shifted by (2, 3) gives tx 2, ty 3.
    return makeAffineTransform(t.a, t.b, t.c, t.d, t.tx + t.a * x + t.c * y, t.ty + t.b * x + t.d * y);
}

GEAffineTransform concatAffineTransforms(const GEAffineTransform& t1, const GEAffineTransform& t2) {
    return makeAffineTransform(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,
                               t1.c * t2.a + t1.d * t2.c, t1.c * t2.b + t1.d * t2.d,
                               t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

GEAffineTransform invertAffineTransform(const GEAffineTransform& t) {
    // Holds the determinant's reciprocal, so each entry below multiplies instead of dividing.
    const float determinant = 1.0f / (t.a * t.d - t.b * t.c);
    return makeAffineTransform(determinant * t.d, -determinant * t.b, -determinant * t.c, determinant * t.a,
                               determinant * (t.c * t.ty - t.d * t.tx), determinant * (t.b * t.tx - t.a * t.ty));
}

void affineTransformToGLMatrix(const GEAffineTransform& t, float matrix[16]) {
    std::fill(matrix, matrix + 16, 0.0f);
    // Column-major: a and b fill the first column, c and d the second, tx and ty the fourth; z
    // passes through unchanged.
    matrix[0] = t.a;
    matrix[1] = t.b;
    matrix[4] = t.c;
    matrix[5] = t.d;
    matrix[10] = 1.0f;
    matrix[12] = t.tx;
    matrix[13] = t.ty;
    matrix[15] = 1.0f;
}

}  // namespace engine

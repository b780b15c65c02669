/*
 * Checks the geometry helpers against fixed expectations: brace-text parsing of points, sizes and
 * rectangles, rectangle containment, the object ids that geometry values carry, affine transform
 * math, and small point and clamp helpers. Each test builds its values directly and uses exact or
 * tolerant float comparisons, with no shared state between tests.
 */
#include <gtest/gtest.h>

#include "engine/core/GEAffineTransform.h"
#include "engine/core/GEGeometry.h"

using namespace engine;

namespace {

TEST(GeometryTest, PointAndSizeTextForms) {
    struct Case {
        const char* text;
        float x;
        float y;
    };
    // Only one pair of numbers inside one pair of braces parses, and text around the braces is
    // ignored. Extra or missing fields, nesting, letters or a missing brace all give zero, for
    // points and sizes alike.
    const Case cases[] = {
        {"{3.5,-2}", 3.5f, -2.0f}, {"{ 3 , 4 }", 3.0f, 4.0f}, {"pre{1,2}post", 1.0f, 2.0f},
        {"{1,2,3}", 0, 0},         {"{1,}", 0, 0},            {"{,2}", 0, 0},
        {"{}", 0, 0},              {"1,2", 0, 0},             {"}{1,2", 0, 0},
        {"{{1,2}}", 0, 0},         {"{a,b}", 0, 0},           {"", 0, 0},
    };
    for (const Case& c : cases) {
        GEPoint point = GEPointFromString(c.text);
        EXPECT_EQ(point.x, c.x) << c.text;
        EXPECT_EQ(point.y, c.y) << c.text;
        GESize size = GESizeFromString(c.text);
        EXPECT_EQ(size.width, c.x) << c.text;
        EXPECT_EQ(size.height, c.y) << c.text;
    }
    EXPECT_TRUE(GEPointFromString(nullptr).equals(GEPointZero));
    EXPECT_TRUE(GESizeFromString("{480,320}").equals(GESize(480, 320)));
}

TEST(GeometryTest, RectTextForms) {
    EXPECT_TRUE(GERectFromString("{{1,2},{3,4}}").equals(GERect(1, 2, 3, 4)));
    EXPECT_TRUE(GERectFromString("{{-1.5, 2}, {30,40}}").equals(GERect(-1.5f, 2, 30, 40)));
    // Each bad string breaks one rule of the good form: a missing brace, flat fields, no comma
    // between pairs, or a short or empty pair.
    for (const char* bad : {"{{1,2},{3,4}", "{1,2,3,4}", "{{1,2}{3,4}}", "{{1},{3,4}}", "", "{{,2},{3,4}}"}) {
        EXPECT_TRUE(GERectFromString(bad).equals(GERectZero)) << bad;
    }
    EXPECT_TRUE(GERectFromString(nullptr).equals(GERectZero));
}

TEST(GeometryTest, RectContainsItsEdgesAndNegativeSizesContainNothing) {
    GERect rect(0, 0, 10, 10);
    // The edges count: (10,10) and (10,0) lie on the far edges of a 10 by 10 rectangle and are
    // still inside.
    for (const GEPoint& inside : {GEPoint(0, 0), GEPoint(10, 10), GEPoint(10, 0), GEPoint(5, 5)}) {
        EXPECT_TRUE(rect.containsPoint(inside)) << inside.x << "," << inside.y;
    }
    for (const GEPoint& outside : {GEPoint(10.001f, 5), GEPoint(-0.001f, 5), GEPoint(5, 11)}) {
        EXPECT_FALSE(rect.containsPoint(outside)) << outside.x << "," << outside.y;
    }
    // A negative size does not mirror the rectangle, so (7,7) is outside even though it lies
    // between 5 and 10.
    EXPECT_FALSE(GERect(10, 10, -5, -5).containsPoint(GEPoint(7, 7)));
}

TEST(GeometryTest, ValuesAreObjectsWithTheirOwnIds) {
    GEPoint before;
    GERect rect(1, 2, 3, 4);
    GEPoint after;
    // A rectangle, its origin and its size take an id each.
    EXPECT_EQ(after.getObjectID(), before.getObjectID() + 4);

    GERect other;
    const unsigned int id = other.getObjectID();
    // Assignment copies the values but keeps the target's own id. So equals sees the same
    // geometry, while isEqual against the other object is false.
    other = rect;
    EXPECT_EQ(other.getObjectID(), id);
    EXPECT_TRUE(other.equals(rect));
    EXPECT_FALSE(other.isEqual(&rect));

    GESize size(3, -4);
    GEObject* copy = size.copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(static_cast<GESize*>(copy)->equals(size));
    copy->release();
}

TEST(GeometryTest, AffineTransforms) {
    const GEAffineTransform identity = invertAffineTransform(GEAffineTransformIdentity);
    for (float value : {identity.a, identity.d}) {
        EXPECT_FLOAT_EQ(value, 1.0f);
    }
    for (float value : {identity.b, identity.c, identity.tx, identity.ty}) {
        // Adding 1 lets values that are tiny but not exactly zero pass a check that works in
        // relative terms.
        EXPECT_FLOAT_EQ(value + 1.0f, 1.0f);
    }

    // Rotation by 90 degrees with a translation, then its inverse.
    const GEAffineTransform t = makeAffineTransform(0, 1, -1, 0, 5, 7);
    // Here x' = a*x + c*y + tx = 0*2 - 1*3 + 5 = 2, and y' = b*x + d*y + ty = 1*2 + 0*3 + 7 = 9.
    const GEPoint mapped = applyAffineTransformToPoint(GEPoint(2, 3), t);
    EXPECT_FLOAT_EQ(mapped.x, 2.0f);
    EXPECT_FLOAT_EQ(mapped.y, 9.0f);
    const GEAffineTransform round = concatAffineTransforms(t, invertAffineTransform(t));
    EXPECT_NEAR(round.a, 1, 1e-6);
    EXPECT_NEAR(round.b, 0, 1e-6);
    EXPECT_NEAR(round.c, 0, 1e-6);
    EXPECT_NEAR(round.d, 1, 1e-6);
    EXPECT_NEAR(round.tx, 0, 1e-5);
    EXPECT_NEAR(round.ty, 0, 1e-5);

    // Translation happens before the transform: scale 2 after moving by (1, 1).
    const GEAffineTransform scaled = translateAffineTransform(makeAffineTransform(2, 0, 0, 2, 0, 0), 1, 1);
    EXPECT_FLOAT_EQ(scaled.tx, 2.0f);
    EXPECT_FLOAT_EQ(scaled.ty, 2.0f);

    // The corners map to (5,7), (5,11), (3,7) and (3,11), so the bounding box has origin (3,7) and
    // size 2 by 4.
    const GERect box = applyAffineTransformToRect(GERect(0, 0, 4, 2), t);
    EXPECT_TRUE(box.equals(GERect(3, 7, 2, 4))) << box.origin.x << "," << box.origin.y << " " << box.size.width
                                                << "x" << box.size.height;

    float m[16];
    affineTransformToGLMatrix(makeAffineTransform(1, 2, 3, 4, 5, 6), m);
    // The matrix is column-major: a,b form the first column and c,d the second, then the z axis,
    // and tx,ty go in the last column.
    const float expected[16] = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m[i], expected[i]) << i;
    }
}

TEST(GeometryTest, PointHelpersAndClamp) {
    EXPECT_FLOAT_EQ(pointLength(GEPoint(3, 4)), 5.0f);
    EXPECT_FLOAT_EQ(pointDistance(GEPoint(1, 1), GEPoint(4, 5)), 5.0f);
    const GEPoint unit = pointNormalize(GEPoint(0, -8));
    EXPECT_FLOAT_EQ(unit.x, 0.0f);
    EXPECT_FLOAT_EQ(unit.y, -1.0f);
    EXPECT_EQ(clampFloat(5, 10, 0), 5);
    EXPECT_EQ(clampFloat(-1, 10, 0), 0);
    // The bounds can come in either order, so both calls with 0 and 10 clamp into 0..10.
    EXPECT_EQ(clampFloat(11, 0, 10), 10);
}

}  // namespace

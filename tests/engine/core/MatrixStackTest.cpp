/*
 * Exercises the engine's global matrix stacks and the matrix and vector builders under them. The
 * MatrixStacks fixture releases the shared stacks before and after each test, so every test starts
 * with no stack made and leaves none behind. matrixMode picks which of the model-view, projection
 * and texture stacks later calls change, and matrixGet, through topOf, reads one stack's top. The
 * MatrixStack tests drive a single stack directly to check growth and pointer handling.
 * PushedNodes checks that node levels pushed with matrixPushNode are made only when needed, yet
 * match an eager push and applyTransform bit for bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/GEDirector.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/core/GENode.h"

using namespace engine;

namespace {

// Builds a translation by value: mat4Translation fills m and returns its pointer, which is
// dereferenced to copy the result out.
Mat4 translation(float x, float y, float z) {
    Mat4 m;
    return *mat4Translation(&m, x, y, z);
}

Mat4 identity() {
    Mat4 m;
    return *mat4Identity(&m);
}

// Copies the top of the stack for mode into a local; for a mode matrixGet does not handle, the -99
// fill comes back as it went in.
Mat4 topOf(unsigned int mode) {
    Mat4 m;
    // A value no builder produces, so an untouched output shows.
    for (float& f : m.mat) {
        f = -99.0f;
    }
    matrixGet(mode, &m);
    return m;
}

// Compares element by element within a tolerance and names the failing index; used where
// trigonometry makes exact floats unlikely.
void expectMatrixNear(const Mat4& actual, const float (&expected)[16], float tolerance = 1e-5f) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.mat[i], expected[i], tolerance) << "element " << i;
    }
}

// Near-exact comparison, within EXPECT_FLOAT_EQ's few units in the last place, for matrices built
// from plain whole-number steps.
void expectMatrixEq(const Mat4& actual, const Mat4& expected) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(actual.mat[i], expected.mat[i]) << "element " << i;
    }
}

// A matrix with every element distinct, to catch transposed products.
Mat4 sample(float base) {
    Mat4 m;
    for (int i = 0; i < 16; ++i) {
        // With base 1 the elements run from 1 to 16 and with base -7.5 from -7.5 to 7.5, so no two
        // positions share a value.
        m.mat[i] = base + static_cast<float>(i);
    }
    return m;
}

// Textbook column-major product, element by element.
Mat4 reference(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                // Element (row, col) of a * b is row `row` of a, stored at k*4+row, times column
                // `col` of b, stored at col*4+k, so b acts on a point before a does.
                sum += a.mat[k * 4 + row] * b.mat[col * 4 + k];
            }
            r.mat[col * 4 + row] = sum;
        }
    }
    return r;
}

struct Point3 {
    float x, y, z;
};

// Where the matrix takes a point after the divide by w.
void expectProjected(const Mat4& m, const Point3& point, const Point3& expected) {
    // The point in homogeneous form with w = 1, multiplied as a column vector by the column-major
    // matrix.
    const float in[4] = {point.x, point.y, point.z, 1};
    float out[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            out[row] += m.mat[col * 4 + row] * in[col];
        }
    }
    // Stops this check before the divide when the point lands on w = 0, where no projected
    // position exists.
    ASSERT_NE(out[3], 0.0f);
    EXPECT_NEAR(out[0] / out[3], expected.x, 1e-4f) << "x of (" << point.x << ", " << point.y << ", " << point.z << ")";
    EXPECT_NEAR(out[1] / out[3], expected.y, 1e-4f) << "y of (" << point.x << ", " << point.y << ", " << point.z << ")";
    EXPECT_NEAR(out[2] / out[3], expected.z, 1e-4f) << "z of (" << point.x << ", " << point.y << ", " << point.z << ")";
}

// Depth of a point 10 and 20 in front of a (0.1, 100) frustum: depth grows
// as 1/distance, from -1 at the near plane to +1 at the far one.
constexpr float depthAt(float distance) {
    // With near 0.1 and far 100, distance 0.1 gives (10 - 10) / 9.99 * 2 - 1 = -1 and distance 100
    // gives +1; distance 10 gives 9.9 / 9.99 * 2 - 1, about 0.982, and distance 20 about 0.992.
    return (1 / 0.1f - 1 / distance) / (1 / 0.1f - 1 / 100.0f) * 2 - 1;
}
constexpr float kDepthAtTen = depthAt(10);
constexpr float kDepthAtTwenty = depthAt(20);

class MatrixStacks : public ::testing::Test {
protected:
    // The stacks are shared global state, so releasing them on both sides keeps one test's pushes
    // and mode from reaching the next.
    void SetUp() override { matrixStacksRelease(); }
    void TearDown() override { matrixStacksRelease(); }
};

}  // namespace

// With no mode chosen, a translate lands on the model-view stack and leaves projection alone.
TEST_F(MatrixStacks, StartWithOneIdentityEachAndModelViewCurrent) {
    expectMatrixEq(topOf(kMatrixModeModelView), identity());
    expectMatrixEq(topOf(kMatrixModeProjection), identity());
    expectMatrixEq(topOf(kMatrixModeTexture), identity());
    matrixTranslate(1, 2, 3);
    expectMatrixEq(topOf(kMatrixModeModelView), translation(1, 2, 3));
    expectMatrixEq(topOf(kMatrixModeProjection), identity());
}

// Push duplicates the top rather than starting from identity, so the second translate adds to (5,
// 0, 0); pop drops that copy and shows the first matrix again.
TEST_F(MatrixStacks, PushCopiesTheTopAndPopRestoresIt) {
    matrixTranslate(5, 0, 0);
    matrixPush();
    expectMatrixEq(topOf(kMatrixModeModelView), translation(5, 0, 0));
    matrixTranslate(0, 7, 0);
    expectMatrixEq(topOf(kMatrixModeModelView), translation(5, 7, 0));
    matrixPop();
    expectMatrixEq(topOf(kMatrixModeModelView), translation(5, 0, 0));
}

// Each mode keeps its own top: projection is changed and then reset to identity, texture is
// translated, and model-view keeps its (3, 3, 3) throughout.
TEST_F(MatrixStacks, ModesSelectTheirOwnStack) {
    matrixTranslate(3, 3, 3);
    matrixMode(kMatrixModeProjection);
    matrixTranslate(9, 0, 0);
    matrixLoadIdentity();
    matrixMode(kMatrixModeModelView);
    expectMatrixEq(topOf(kMatrixModeProjection), identity());
    expectMatrixEq(topOf(kMatrixModeModelView), translation(3, 3, 3));

    matrixMode(kMatrixModeTexture);
    matrixTranslate(0, 0, 4);
    expectMatrixEq(topOf(kMatrixModeTexture), translation(0, 0, 4));
    expectMatrixEq(topOf(kMatrixModeModelView), translation(3, 3, 3));
}

// Selecting a mode value the stacks do not handle keeps projection as the current stack, and
// reading that value writes nothing into the output.
TEST_F(MatrixStacks, UnknownModeKeepsTheCurrentStackAndLeavesOutputAlone) {
    matrixMode(kMatrixModeProjection);
    matrixMode(0x1703);
    matrixTranslate(2, 0, 0);
    expectMatrixEq(topOf(kMatrixModeProjection), translation(2, 0, 0));
    expectMatrixEq(topOf(kMatrixModeModelView), identity());
    const Mat4 untouched = topOf(0x1703);
    EXPECT_FLOAT_EQ(untouched.mat[0], -99.0f);
    EXPECT_FLOAT_EQ(untouched.mat[15], -99.0f);
}

// matrixMultiply right-multiplies the top, giving T * S; the other way round, S * T, would take x
// = 1 to (1 + 10) * 2 = 22.
TEST_F(MatrixStacks, MultiplyAppliesTheNewMatrixFirst) {
    Mat4 scale;
    mat4Identity(&scale);
    scale.mat[0] = 2.0f;
    matrixTranslate(10, 0, 0);
    matrixMultiply(&scale);
    // A point at x = 1 is scaled to 2, then moved to 12.
    const Mat4 top = topOf(kMatrixModeModelView);
    EXPECT_FLOAT_EQ(top.mat[0] * 1.0f + top.mat[12], 12.0f);
}

// Only the base matrix is on the stack here, so both pops are dropped instead of emptying it.
TEST_F(MatrixStacks, PoppingTheBottomMatrixIsIgnored) {
    matrixTranslate(4, 0, 0);
    matrixPop();
    matrixPop();
    // The base survives and is still usable.
    expectMatrixEq(topOf(kMatrixModeModelView), translation(4, 0, 0));
    matrixPush();
    matrixTranslate(1, 0, 0);
    matrixPop();
    expectMatrixEq(topOf(kMatrixModeModelView), translation(4, 0, 0));
}

// Right after release no stack exists; the pop must not fail, and the next read still finds an
// identity.
TEST_F(MatrixStacks, PopBeforeAnyStackExistsDoesNothing) {
    matrixPop();
    expectMatrixEq(topOf(kMatrixModeModelView), identity());
}

// Release discards the pushed level and the translated base together.
TEST_F(MatrixStacks, ReleaseStartsOverWithIdentities) {
    matrixTranslate(1, 1, 1);
    matrixPush();
    matrixStacksRelease();
    expectMatrixEq(topOf(kMatrixModeModelView), identity());
    // Only the base is there again: one pop is ignored, the top stays identity.
    matrixPop();
    expectMatrixEq(topOf(kMatrixModeModelView), identity());
}

// Capacity starts at 30 and grows by 50 on the push that brings itemCount up to capacity: the 30th
// push makes it 80 and the 80th makes it 130. Growth keeps the items in order, and top points at
// the last item in the new storage.
TEST(MatrixStack, GrowsByFiftyOnceWhenFullAndKeepsItsItems) {
    MatrixStack stack;
    matStackInit(&stack);
    EXPECT_EQ(stack.capacity, 30);
    Mat4 m = identity();
    matStackPush(&stack, &m);
    // One identity plus 28 translations makes 29 items, one short of capacity, so no growth
    // happens yet.
    for (int i = 1; i <= 28; ++i) {
        Mat4 t = translation(static_cast<float>(i), 0, 0);
        matStackPush(&stack, &t);
        EXPECT_EQ(stack.capacity, 30) << "after push " << i;
    }
    Mat4 last = translation(29, 0, 0);
    matStackPush(&stack, &last);
    EXPECT_EQ(stack.itemCount, 30);
    EXPECT_EQ(stack.capacity, 80);
    for (int i = 0; i < 30; ++i) {
        EXPECT_FLOAT_EQ(stack.storage[i].mat[12], static_cast<float>(i));
    }
    EXPECT_EQ(stack.top, &stack.storage[29]);
    for (int i = 30; i < 80; ++i) {
        Mat4 t = translation(static_cast<float>(i), 0, 0);
        matStackPush(&stack, &t);
    }
    EXPECT_EQ(stack.capacity, 130);
    EXPECT_FLOAT_EQ(stack.top->mat[12], 79.0f);
    // Pop moves top back by one item but never shrinks the storage.
    matStackPop(&stack);
    EXPECT_FLOAT_EQ(stack.top->mat[12], 78.0f);
    EXPECT_EQ(stack.capacity, 130);
    // Release frees the storage and zeroes the count, the capacity and the top pointer.
    matStackRelease(&stack);
    EXPECT_EQ(stack.capacity, 0);
    EXPECT_EQ(stack.itemCount, 0);
    EXPECT_EQ(stack.top, nullptr);
}

// The source pointer points into the very storage that the growth replaces; the expected 28 shows
// the pushed copy is the old top and not memory left behind by the move.
TEST(MatrixStack, PushingItsOwnTopAcrossGrowthCopiesTheRightMatrix) {
    MatrixStack stack;
    matStackInit(&stack);
    for (int i = 0; i < 29; ++i) {
        Mat4 t = translation(static_cast<float>(i), 0, 0);
        matStackPush(&stack, &t);
    }
    matStackPush(&stack, stack.top);  // fills the stack and moves its storage
    EXPECT_EQ(stack.capacity, 80);
    EXPECT_FLOAT_EQ(stack.top->mat[12], 28.0f);
}

// A pop with no items leaves the count at zero, and a later push still gives a usable top.
TEST(MatrixStack, PopOnEmptyAndPushOnReleasedStackAreSafe) {
    MatrixStack stack;
    matStackPop(&stack);
    EXPECT_EQ(stack.itemCount, 0);
    Mat4 t = translation(6, 0, 0);
    matStackPush(&stack, &t);
    ASSERT_NE(stack.top, nullptr);
    EXPECT_FLOAT_EQ(stack.top->mat[12], 6.0f);
}

// mat4Multiply returns out and gives the same product when out is also the left or the right
// operand, so it cannot overwrite an input before reading all of it.
TEST(Mat4Builders, MultiplyMatchesTheColumnMajorProductAndMayAlias) {
    const Mat4 a = sample(1.0f);
    const Mat4 b = sample(-7.5f);
    const Mat4 expected = reference(a, b);
    Mat4 out;
    expectMatrixEq(*mat4Multiply(&out, &a, &b), expected);
    Mat4 left = a;
    mat4Multiply(&left, &left, &b);
    expectMatrixEq(left, expected);
    Mat4 right = b;
    mat4Multiply(&right, &a, &right);
    expectMatrixEq(right, expected);
}

// The x box is 0 to 480, the y box 0 to 320, and z lies within plus or minus 1024; x and y scale
// linearly onto -1..1, and z maps to -z / 1024.
TEST(Mat4Builders, OrthographicMapsTheBoxOntoTheUnitCube) {
    Mat4 m;
    mat4Orthographic(&m, 0, 480, 0, 320, -1024, 1024);
    // The box's corners land on the cube's; its middle on the centre.
    expectProjected(m, {0, 0, 0}, {-1, -1, 0});
    expectProjected(m, {480, 320, 0}, {1, 1, 0});
    expectProjected(m, {240, 160, 1024}, {0, 0, -1});
    // (120, 80, -512) gives x = 120 / 480 * 2 - 1 = -0.5, y = 80 / 320 * 2 - 1 = -0.5 and z = 512
    // / 1024 = 0.5.
    expectProjected(m, {120, 80, -512}, {-0.5f, -0.5f, 0.5f});
}

TEST(Mat4Builders, PerspectiveMapsTheFrustumOntoTheUnitCube) {
    Mat4 m;
    // On success the builder returns the matrix it filled.
    ASSERT_EQ(mat4Perspective(&m, 60, 1.5f, 0.1f, 100), &m);
    // Straight ahead, the near plane lands at depth -1 and the far one at +1.
    expectProjected(m, {0, 0, -0.1f}, {0, 0, -1});
    expectProjected(m, {0, 0, -100}, {0, 0, 1});
    // Half the 60 degree field of view up, and 1.5 times as far right, are the edges.
    const float edge = 10 * std::tan(30 * 3.14159265f / 180);
    expectProjected(m, {0, edge, -10}, {0, 1, kDepthAtTen});
    expectProjected(m, {1.5f * edge, -edge, -10}, {1, -1, kDepthAtTen});
    // Twice as far, the same point is half as far from the centre.
    expectProjected(m, {0, edge, -20}, {0, 0.5f, kDepthAtTwenty});
}

// Equal near and far planes, a zero field of view and a zero aspect ratio each make the builder
// return nullptr and leave the output exactly as it was.
TEST(Mat4Builders, PerspectiveRefusesDegenerateInput) {
    struct Case {
        float fovY, aspect, zNear, zFar;
    } cases[] = {{60, 1.5f, 10, 10}, {0, 1.5f, 0.1f, 100}, {60, 0, 0.1f, 100}};
    for (const Case& c : cases) {
        Mat4 m = sample(3.0f);
        EXPECT_EQ(mat4Perspective(&m, c.fovY, c.aspect, c.zNear, c.zFar), nullptr);
        expectMatrixEq(m, sample(3.0f));
    }
}

// The first view looks straight down -z, so the result is a pure translation by minus the eye.
TEST(Mat4Builders, LookAtMovesTheEyeToTheOriginLookingDownMinusZ) {
    Vec3 eye, centre, up;
    vec3Fill(&eye, 240, 160, 277);
    vec3Fill(&centre, 240, 160, 0);
    vec3Fill(&up, 0, 1, 0);
    Mat4 m;
    mat4LookAt(&m, &eye, &centre, &up);
    // The centre lands straight ahead of the eye: (0, 0, -277).
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -240, -160, -277, 1};
    expectMatrixNear(m, expected, 1e-4f);

    // Looking along +x from the origin: world +x maps to view -z.
    vec3Fill(&eye, 0, 0, 0);
    vec3Fill(&centre, 5, 0, 0);
    // Column-major: mat[2] is how much world x feeds view z, mat[8] how much world z feeds view x,
    // and mat[5] how much y feeds y.
    mat4LookAt(&m, &eye, &centre, &up);
    EXPECT_NEAR(m.mat[2], -1.0f, 1e-6f);   // x feeds -z
    EXPECT_NEAR(m.mat[8], 1.0f, 1e-6f);    // z feeds +x (right-handed side vector)
    EXPECT_NEAR(m.mat[5], 1.0f, 1e-6f);
}

TEST(Vec3Builders, Arithmetic) {
    Vec3 a, b, out;
    vec3Fill(&a, 1, 2, 3);
    vec3Fill(&b, 4, 5, 6);
    // (1, 2, 3) x (4, 5, 6) = (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3); the subtraction
    // gives (-3, -3, -3).
    vec3Cross(&out, &a, &b);
    EXPECT_FLOAT_EQ(out.x, -3);
    EXPECT_FLOAT_EQ(out.y, 6);
    EXPECT_FLOAT_EQ(out.z, -3);
    vec3Subtract(&out, &a, &b);
    EXPECT_FLOAT_EQ(out.x, -3);
    EXPECT_FLOAT_EQ(out.z, -3);
    vec3Fill(&a, 3, 0, 4);
    EXPECT_FLOAT_EQ(vec3Length(&a), 5);
    // Normalising in place divides (3, 0, 4) by its length 5, giving (0.6, 0, 0.8).
    vec3Normalize(&a, &a);
    EXPECT_FLOAT_EQ(a.x, 0.6f);
    EXPECT_FLOAT_EQ(a.z, 0.8f);
    vec3Assign(&out, &a);
    EXPECT_FLOAT_EQ(out.z, 0.8f);
    // Assigning a vector to itself still returns the output pointer.
    EXPECT_EQ(vec3Assign(&out, &out), &out);
    EXPECT_FLOAT_EQ(scalarSquare(-3), 9);
    // The engine's own constant, not the full pi / 180.
    EXPECT_FLOAT_EQ(degreesToRadians(100), 1.7453f);
}

namespace {

// A node that counts how often its transform is asked for.
class CountingNode : public GENode {
public:
    // Counts each call and returns the base transform, so the matrix is unchanged and only the
    // number of reads shows.
    GEAffineTransform nodeToParentTransform() override {
        ++asked;
        return GENode::nodeToParentTransform();
    }
    int asked = 0;
};

class PushedNodes : public MatrixStacks {
protected:
    // Each node gets a different position, rotation and depth, so levels applied in the wrong
    // order would give a different product. The base translation on model-view makes the bottom
    // level differ from identity.
    void SetUp() override {
        MatrixStacks::SetUp();
        GEDirector::sharedDirector();
        for (int i = 0; i < 3; ++i) {
            auto* node = new CountingNode();
            node->setContentSize(GESize(10, 6));
            node->setAnchorPoint(GEPoint(0.5f, 0.25f));
            node->setPosition(GEPoint(3.0f + static_cast<float>(i), -1.5f));
            node->setRotation(25.0f * static_cast<float>(i + 1));
            node->setScale(1.5f);
            node->setVertexZ(static_cast<float>(i));
            nodes.push_back(node);
        }
        const Mat4 base = translation(1, 2, 3);
        matrixMultiply(&base);
    }
    void TearDown() override {
        for (CountingNode* node : nodes) {
            node->release();
        }
        MatrixStacks::TearDown();
    }

    // What pushing and multiplying at once gives, from the current top.
    Mat4 eagerly(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            matrixPush();
            nodes[i]->applyTransform();
        }
        const Mat4 top = topOf(kMatrixModeModelView);
        for (std::size_t i = 0; i < count; ++i) {
            matrixPop();
        }
        return top;
    }

    std::vector<CountingNode*> nodes;
};

// memcmp demands identical bits, not just near values; the element check after it names which
// element differs.
void expectSameMatrix(const Mat4& actual, const Mat4& expected) {
    EXPECT_EQ(std::memcmp(actual.mat, expected.mat, sizeof actual.mat), 0);
    expectMatrixEq(actual, expected);
}

}  // namespace

// Pushing three nodes reads none of their transforms. The first read of the top makes the pending
// levels, asking node 2 once; a second read asks nothing more, and node 0's level stays made after
// the pops above it.
TEST_F(PushedNodes, ANodesLevelIsMadeOnlyWhenReadAndThenAsAPushAndMultiplyMakeIt) {
    const Mat4 expected = eagerly(3);
    const Mat4 parentOnly = eagerly(1);
    // eagerly has already asked every node, so the counts start again from zero.
    for (CountingNode* node : nodes) {
        node->asked = 0;
    }
    for (CountingNode* node : nodes) {
        matrixPushNode(node);
    }
    EXPECT_EQ(nodes[0]->asked + nodes[1]->asked + nodes[2]->asked, 0) << "nothing read yet";
    expectSameMatrix(topOf(kMatrixModeModelView), expected);
    EXPECT_EQ(nodes[2]->asked, 1);
    topOf(kMatrixModeModelView);
    EXPECT_EQ(nodes[2]->asked, 1) << "made once";
    matrixPop();
    matrixPop();
    expectSameMatrix(topOf(kMatrixModeModelView), parentOnly);
    EXPECT_EQ(nodes[0]->asked, 1) << "the level below was kept";
    matrixPop();
    expectSameMatrix(topOf(kMatrixModeModelView), translation(1, 2, 3));
}

// Levels pushed and popped without a read never ask for a node's transform, and the base beneath
// them is left untouched.
TEST_F(PushedNodes, LevelsPoppedUnreadAreNeverMade) {
    for (CountingNode* node : nodes) {
        matrixPushNode(node);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        matrixPop();
    }
    for (CountingNode* node : nodes) {
        EXPECT_EQ(node->asked, 0);
    }
    expectSameMatrix(topOf(kMatrixModeModelView), translation(1, 2, 3));
}

// Each step changes the matrix while two node levels are still pending, and the result must equal
// the eager product of both nodes followed by the shift. levels is how many pops bring the stack
// back to the base: two when the step changes the top level, three when it pushes its own.
TEST_F(PushedNodes, ChangingTheMatrixOverPendingLevelsMakesThemFirst) {
    struct Step {
        const char* name;
        void (*apply)(const Mat4& shift);
        int levels;
    };
    const Step steps[] = {
        {"multiply", [](const Mat4& m) { matrixMultiply(&m); }, 2},
        {"translate", [](const Mat4&) { matrixTranslate(0, 0, 5); }, 2},
        {"push", [](const Mat4& m) {
             matrixPush();
             matrixMultiply(&m);
         }, 3},
    };
    const Mat4 shift = translation(0, 0, 5);
    // The expected value: both nodes applied on one pushed level, then the shift.
    matrixPush();
    nodes[0]->applyTransform();
    nodes[1]->applyTransform();
    matrixMultiply(&shift);
    const Mat4 expected = topOf(kMatrixModeModelView);
    matrixPop();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        matrixPushNode(nodes[0]);
        matrixPushNode(nodes[1]);
        step.apply(shift);
        expectSameMatrix(topOf(kMatrixModeModelView), expected);
        for (int i = 0; i < step.levels; ++i) {
            matrixPop();
        }
        expectSameMatrix(topOf(kMatrixModeModelView), translation(1, 2, 3));
    }

    // Loading identity over a pending level replaces it outright, and popping that level leaves
    // the base as it was.
    matrixPushNode(nodes[2]);
    matrixLoadIdentity();
    expectSameMatrix(topOf(kMatrixModeModelView), identity());
    matrixPop();
    // The level below is untouched.
    expectSameMatrix(topOf(kMatrixModeModelView), translation(1, 2, 3));
}

// The expected value applies all 130 node transforms on one pushed level, while the lazy walk
// spreads them over 130 levels; the bit-for-bit match shows the products happen in the same order.
TEST_F(PushedNodes, DeepWalksGrowTheStackAndKeepEveryLevel) {
    // Deeper than the stack's first capacity and its first growth.
    constexpr int kDepth = 130;
    matrixPush();
    for (int i = 0; i < kDepth; ++i) {
        nodes[static_cast<std::size_t>(i % 3)]->applyTransform();
    }
    const Mat4 expected = topOf(kMatrixModeModelView);
    matrixPop();
    for (int i = 0; i < kDepth; ++i) {
        matrixPushNode(nodes[static_cast<std::size_t>(i % 3)]);
    }
    expectSameMatrix(topOf(kMatrixModeModelView), expected);
    for (int i = 0; i < kDepth; ++i) {
        matrixPop();
    }
    expectSameMatrix(topOf(kMatrixModeModelView), translation(1, 2, 3));
}

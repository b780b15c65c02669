/*
 * Keeps the engine's modelview, projection and texture matrix stacks in one static set, with a
 * current stack chosen by matrixMode, and supplies the column-major 4x4 and 3-vector maths they
 * use. Each stack is lazy: matrixPushNode records only the node, and the level's matrix is made
 * from the level below and the node's transform when the top is first read or changed. Every
 * reader or editor of the top goes through computedCurrent or computeLevels first, so pending
 * levels are filled bottom up. matrixStacksEnsure sets up each stack with one identity level, and
 * matrixStacksRelease frees them so the next call starts over.
 */
#include "engine/core/GEMatrixStack.h"

#include "engine/core/GENode.h"
#include "engine/platform/GELog.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// A level pushed by matrixPushNode whose matrix is not made yet.
struct PendingLevel {
    // Not owned; the node is dereferenced when its level is computed, so it must still exist then.
    GENode* node;
};

// One of the engine's stacks. Levels [0, computed) hold their matrices; the
// levels above are pending: each is the level below times its transform.
struct LazyStack {
    MatrixStack stack;
    std::vector<PendingLevel> pending;
    // Level 0 is computed during setup, which computeLevels relies on when it reads level i - 1.
    int computed = 0;
};

struct MatrixStacks {
    LazyStack modelview;
    LazyStack projection;
    LazyStack texture;
    // Null before the first ensure and after release.
    LazyStack* current = nullptr;
    bool initialised = false;
};

MatrixStacks& stacks() {
    static MatrixStacks s;
    return s;
}

LazyStack* stackForMode(unsigned int mode) {
    MatrixStacks& s = stacks();
    switch (mode) {
        case kMatrixModeModelView:
            return &s.modelview;
        case kMatrixModeProjection:
            return &s.projection;
        case kMatrixModeTexture:
            return &s.texture;
        default:
            return nullptr;
    }
}

void growStack(MatrixStack* stack, int newCapacity) {
    // Mat4 is copied bytewise, and top is re-pointed because the old storage is freed when storage
    // is replaced.
    std::unique_ptr<Mat4[]> storage(new Mat4[static_cast<size_t>(newCapacity)]);
    if (stack->itemCount > 0) {
        std::memcpy(storage.get(), stack->storage.get(), sizeof(Mat4) * static_cast<size_t>(stack->itemCount));
    }
    stack->storage = std::move(storage);
    stack->capacity = newCapacity;
    stack->top = stack->itemCount > 0 ? &stack->storage[stack->itemCount - 1] : nullptr;
}

// Makes the matrices of the pending levels, bottom up, exactly as a push and
// a multiply would have made them.
void computeLevels(LazyStack* lazy) {
    MatrixStack& stack = lazy->stack;
    for (int i = lazy->computed; i < stack.itemCount; ++i) {
        Mat4 matrix;
        // Example: with computed 1 and itemCount 3, level 1 becomes level 0 times node 1's
        // transform, then level 2 becomes level 1 times node 2's.
        lazy->pending[static_cast<size_t>(i)].node->transformMatrix(&matrix);
        mat4Multiply(&stack.storage[i], &stack.storage[i - 1], &matrix);
    }
    lazy->computed = stack.itemCount;
}

// The current stack with its top matrix made.
MatrixStack* computedCurrent() {
    LazyStack* lazy = stacks().current;
    // No matrixStacksEnsure here; every caller runs it first.
    if (lazy->computed < lazy->stack.itemCount) {
        computeLevels(lazy);
    }
    return &lazy->stack;
}

}  // namespace

void matStackInit(MatrixStack* stack) {
    stack->capacity = kMatrixStackInitialCapacity;
    stack->itemCount = 0;
    stack->top = nullptr;
    stack->storage.reset(new Mat4[kMatrixStackInitialCapacity]);
}

void matStackPush(MatrixStack* stack, const Mat4* matrix) {
    // The matrix may live inside this stack's storage, so copy it before any growth.
    const Mat4 copy = *matrix;
    if (stack->itemCount >= stack->capacity) {
        // A released stack has no storage yet.
        growStack(stack, stack->capacity + kMatrixStackGrowth);
    }
    stack->storage[stack->itemCount] = copy;
    stack->itemCount += 1;
    stack->top = &stack->storage[stack->itemCount - 1];
    // Growing as soon as the stack is full keeps one free slot above the top, so itemCount stays
    // below capacity after every push.
    if (stack->itemCount == stack->capacity) {
        growStack(stack, stack->capacity + kMatrixStackGrowth);
    }
}

void matStackPop(MatrixStack* stack) {
    // Popping an empty stack does nothing.
    if (stack->itemCount <= 0) {
        return;
    }
    stack->itemCount -= 1;
    stack->top = stack->itemCount > 0 ? &stack->storage[stack->itemCount - 1] : nullptr;
}

void matStackRelease(MatrixStack* stack) {
    stack->storage.reset();
    stack->capacity = 0;
    stack->itemCount = 0;
    stack->top = nullptr;
}

void matrixStacksEnsure() {
    MatrixStacks& s = stacks();
    if (s.initialised) {
        return;
    }
    s.initialised = true;
    s.current = &s.modelview;
    Mat4 identity;
    mat4Identity(&identity);
    for (LazyStack* lazy : {&s.modelview, &s.projection, &s.texture}) {
        matStackInit(&lazy->stack);
        matStackPush(&lazy->stack, &identity);
        lazy->computed = 1;
    }
}

void matrixMode(unsigned int mode) {
    matrixStacksEnsure();
    if (LazyStack* stack = stackForMode(mode)) {
        stacks().current = stack;
    }
}

void matrixPush() {
    matrixStacksEnsure();
    MatrixStack* current = computedCurrent();
    // top points into this stack's storage, which is why matStackPush copies the matrix before it
    // can grow.
    matStackPush(current, current->top);
    // The new level is a copy of a computed matrix, and every level below is computed, so computed
    // moves up with it.
    stacks().current->computed = current->itemCount;
}

void matrixPushNode(GENode* node) {
    MatrixStacks& s = stacks();
    if (!s.initialised) {
        matrixStacksEnsure();
    }
    LazyStack* lazy = s.current;
    MatrixStack& stack = lazy->stack;
    // Room for the level and one more, as matStackPush keeps it.
    if (stack.itemCount + 1 >= stack.capacity) {
        growStack(&stack, stack.capacity + kMatrixStackGrowth);
    }
    // pending grows along with capacity, so pending[itemCount] always exists.
    if (lazy->pending.size() < static_cast<size_t>(stack.capacity)) {
        lazy->pending.resize(static_cast<size_t>(stack.capacity));
    }
    lazy->pending[static_cast<size_t>(stack.itemCount)].node = node;
    stack.itemCount += 1;
    // top now points at a slot whose matrix is not made yet; it is read only after computedCurrent
    // or computeLevels has filled it.
    stack.top = &stack.storage[stack.itemCount - 1];
}

void matrixPop() {
    LazyStack* lazy = stacks().current;
    if (lazy == nullptr) {
        GELog("matrix pop with no matrix stack; ignored");
        return;
    }
    // The bottom matrix stays: every later draw reads the top.
    if (lazy->stack.itemCount <= 1) {
        GELog("matrix pop below the bottom of the stack; ignored");
        return;
    }
    matStackPop(&lazy->stack);
    // Example: with computed 3 and itemCount 3, a pop leaves both at 2, so a later matrixPushNode
    // at level 2 is computed afresh. A pending level popped before any read is never computed.
    if (lazy->computed > lazy->stack.itemCount) {
        lazy->computed = lazy->stack.itemCount;
    }
}

void matrixLoadIdentity() {
    matrixStacksEnsure();
    // Computing first matters even though the top is overwritten: otherwise the top would still
    // count as pending, and a later read would recompute it from its node and undo the identity.
    mat4Identity(computedCurrent()->top);
}

void matrixMultiply(const Mat4* matrix) {
    matrixStacksEnsure();
    Mat4* top = computedCurrent()->top;
    // out aliases a here, which mat4Multiply allows. The result is top times matrix, so the new
    // transform reaches vertices before the old one.
    mat4Multiply(top, top, matrix);
}

void matrixTranslate(float x, float y, float z) {
    matrixStacksEnsure();
    Mat4 translation;
    mat4Translation(&translation, x, y, z);
    Mat4* top = computedCurrent()->top;
    mat4Multiply(top, top, &translation);
}

void matrixGet(unsigned int mode, Mat4* out) {
    matrixStacksEnsure();
    if (LazyStack* lazy = stackForMode(mode)) {
        // An unknown mode leaves out unchanged.
        if (lazy->computed < lazy->stack.itemCount) {
            computeLevels(lazy);
        }
        mat4Assign(out, lazy->stack.top);
    }
}

void matrixGetModelViewProjection(Mat4* out) {
    Mat4 projection;
    Mat4 modelView;
    matrixGet(kMatrixModeProjection, &projection);
    matrixGet(kMatrixModeModelView, &modelView);
    // Projection times modelview, so vertices pass through modelview first.
    mat4Multiply(out, &projection, &modelView);
}

void matrixStacksRelease() {
    MatrixStacks& s = stacks();
    for (LazyStack* lazy : {&s.modelview, &s.projection, &s.texture}) {
        matStackRelease(&lazy->stack);
        lazy->pending.clear();
        lazy->computed = 0;
    }
    // With current null, matrixPop only logs until some other call runs matrixStacksEnsure again.
    s.initialised = false;
    s.current = nullptr;
}

Mat4* mat4Identity(Mat4* m) {
    std::memset(m->mat, 0, sizeof(m->mat));
    m->mat[0] = m->mat[5] = m->mat[10] = m->mat[15] = 1.0f;
    return m;
}

Mat4* mat4Assign(Mat4* out, const Mat4* in) {
    if (out != in) {
        std::memcpy(out->mat, in->mat, sizeof(out->mat));
    }
    return out;
}

Mat4* mat4Multiply(Mat4* out, const Mat4* a, const Mat4* b) {
    // Each result column is a's columns weighted by one column of b; written
    // as four multiply-adds so the compiler keeps it in vector registers.
    const float* A = a->mat;
    const float* B = b->mat;
    float r[16];
    for (int col = 0; col < 4; ++col) {
        const float b0 = B[col * 4 + 0];
        const float b1 = B[col * 4 + 1];
        const float b2 = B[col * 4 + 2];
        const float b3 = B[col * 4 + 3];
        for (int row = 0; row < 4; ++row) {
            // Entry (row, col) is row row of a times column col of b, giving out = a * b in
            // column-major order. Building it in r lets out be a or b.
            r[col * 4 + row] = A[row] * b0 + A[4 + row] * b1 + A[8 + row] * b2 + A[12 + row] * b3;
        }
    }
    std::memcpy(out->mat, r, sizeof(r));
    return out;
}

Mat4* mat4Translation(Mat4* m, float x, float y, float z) {
    mat4Identity(m);
    // Column-major, so the translation fills the last column, elements 12 to 14.
    m->mat[12] = x;
    m->mat[13] = y;
    m->mat[14] = z;
    return m;
}

Mat4* mat4Perspective(Mat4* m, float fovY, float aspect, float zNear, float zFar) {
    const float r = degreesToRadians(fovY * 0.5f);
    const float s = static_cast<float>(std::sin(static_cast<double>(r)));
    const float depth = zFar - zNear;
    // On a degenerate input the function returns null and leaves m untouched.
    if (depth == 0.0f || s == 0.0f || aspect == 0.0f) {
        return nullptr;
    }
    mat4Identity(m);
    // c is the cotangent of half the field of view. For fovY 90 it is about 1, and with aspect 2,
    // mat[0] becomes about 0.5.
    const float c = static_cast<float>(std::cos(static_cast<double>(r))) / s;
    m->mat[0] = c / aspect;
    m->mat[5] = c;
    m->mat[10] = -(zFar + zNear) / depth;
    m->mat[11] = -1.0f;
    m->mat[14] = -2.0f * zNear * zFar / depth;
    m->mat[15] = 0.0f;
    return m;
}

Mat4* mat4Orthographic(Mat4* m, float left, float right, float bottom, float top, float nearVal, float farVal) {
    mat4Identity(m);
    // Maps left..right to -1..1: with left 0 and right 480, mat[0] is 2/480 and mat[12] is -1, so
    // x = 480 lands on 1.
    m->mat[0] = 2.0f / (right - left);
    m->mat[5] = 2.0f / (top - bottom);
    m->mat[10] = -2.0f / (farVal - nearVal);
    m->mat[12] = -(right + left) / (right - left);
    m->mat[13] = -(top + bottom) / (top - bottom);
    m->mat[14] = -(farVal + nearVal) / (farVal - nearVal);
    return m;
}

Mat4* mat4LookAt(Mat4* m, const Vec3* eye, const Vec3* centre, const Vec3* up) {
    Vec3 f;
    vec3Subtract(&f, centre, eye);
    vec3Normalize(&f, &f);
    Vec3 upNormal;
    vec3Normalize(&upNormal, up);
    Vec3 s;
    vec3Cross(&s, &f, &upNormal);
    vec3Normalize(&s, &s);
    Vec3 u;
    // u is rebuilt from s and f, so the three axes are at right angles even when up is not
    // perpendicular to the view direction.
    vec3Cross(&u, &s, &f);

    mat4Identity(m);
    // The axes go in as rows (elements 0, 4 and 8 form row 0), so the rotation is the inverse of
    // the camera's orientation, with the view looking down -z.
    m->mat[0] = s.x;
    m->mat[4] = s.y;
    m->mat[8] = s.z;
    m->mat[1] = u.x;
    m->mat[5] = u.y;
    m->mat[9] = u.z;
    m->mat[2] = -f.x;
    m->mat[6] = -f.y;
    m->mat[10] = -f.z;

    Mat4 translation;
    mat4Translation(&translation, -eye->x, -eye->y, -eye->z);
    // The translation is applied first, moving the eye to the origin before the rotation.
    return mat4Multiply(m, m, &translation);
}

float degreesToRadians(float degrees) {
    // 0.017453 is pi/180 rounded, so 180 degrees gives about 3.14154.
    return degrees * 0.017453f;
}

float scalarSquare(float x) {
    return x * x;
}

Vec3* vec3Fill(Vec3* v, float x, float y, float z) {
    v->x = x;
    v->y = y;
    v->z = z;
    return v;
}

float vec3Length(const Vec3* v) {
    return std::sqrt(scalarSquare(v->x) + scalarSquare(v->y) + scalarSquare(v->z));
}

Vec3* vec3Normalize(Vec3* out, const Vec3* v) {
    const float inverse = 1.0f / vec3Length(v);
    // The input is copied first so out may be v itself.
    const Vec3 in = *v;
    out->x = in.x * inverse;
    out->y = in.y * inverse;
    out->z = in.z * inverse;
    return out;
}

Vec3* vec3Cross(Vec3* out, const Vec3* a, const Vec3* b) {
    // The result is built in r first so out may be a or b.
    const Vec3 r{a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x};
    *out = r;
    return out;
}

Vec3* vec3Subtract(Vec3* out, const Vec3* a, const Vec3* b) {
    const Vec3 r{a->x - b->x, a->y - b->y, a->z - b->z};
    *out = r;
    return out;
}

Vec3* vec3Assign(Vec3* out, const Vec3* in) {
    if (out != in) {
        *out = *in;
    }
    return out;
}

}  // namespace engine

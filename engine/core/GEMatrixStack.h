#pragma once

#include <memory>

namespace engine {

class GENode;

// A 4x4 matrix of floats in column-major order: elements 12, 13 and 14 hold
// the translation.
struct Mat4 {
    float mat[16];
};

struct Vec3 {
    float x;
    float y;
    float z;
};

// A growable stack of matrices; top points at the last pushed item.
struct MatrixStack {
    int capacity = 0;
    int itemCount = 0;
    Mat4* top = nullptr;
    std::unique_ptr<Mat4[]> storage;
};

// The matrix modes, with the values GL gives them.
constexpr unsigned int kMatrixModeModelView = 0x1700;
constexpr unsigned int kMatrixModeProjection = 0x1701;
constexpr unsigned int kMatrixModeTexture = 0x1702;

constexpr int kMatrixStackInitialCapacity = 30;
constexpr int kMatrixStackGrowth = 50;

// One stack.
void matStackInit(MatrixStack* stack);
void matStackPush(MatrixStack* stack, const Mat4* matrix);
void matStackPop(MatrixStack* stack);
void matStackRelease(MatrixStack* stack);

// The engine's modelview, projection and texture stacks, one of them current.
void matrixStacksEnsure();
void matrixMode(unsigned int mode);
void matrixPush();
// matrixPush followed by matrixMultiply with the node's transform matrix
// (GENode::transformMatrix), both made only when something reads or changes
// the matrix while the level is pushed: a walk through nodes that draw
// nothing computes and multiplies nothing. The node must outlive the level.
void matrixPushNode(GENode* node);
// Never pops the bottom matrix of a stack: an unbalanced pop is logged and ignored.
void matrixPop();
void matrixLoadIdentity();
void matrixMultiply(const Mat4* matrix);
void matrixTranslate(float x, float y, float z);
void matrixGet(unsigned int mode, Mat4* out);
// The projection times the model view: what the shaders place vertices with.
void matrixGetModelViewProjection(Mat4* out);
void matrixStacksRelease();

// Builders: each writes into the caller's object and returns it.
Mat4* mat4Identity(Mat4* m);
Mat4* mat4Assign(Mat4* out, const Mat4* in);
// out = a x b (b applied first); out may be a or b.
Mat4* mat4Multiply(Mat4* out, const Mat4* a, const Mat4* b);
Mat4* mat4Translation(Mat4* m, float x, float y, float z);
// Null, m untouched, for a zero depth range, half angle or aspect.
Mat4* mat4Perspective(Mat4* m, float fovY, float aspect, float zNear, float zFar);
Mat4* mat4Orthographic(Mat4* m, float left, float right, float bottom, float top, float nearVal, float farVal);
Mat4* mat4LookAt(Mat4* m, const Vec3* eye, const Vec3* centre, const Vec3* up);

// The float nearest pi.
constexpr float kGEPi = 3.14159265358979323846f;

float degreesToRadians(float degrees);
float scalarSquare(float x);

Vec3* vec3Fill(Vec3* v, float x, float y, float z);
float vec3Length(const Vec3* v);
Vec3* vec3Normalize(Vec3* out, const Vec3* v);
Vec3* vec3Cross(Vec3* out, const Vec3* a, const Vec3* b);
Vec3* vec3Subtract(Vec3* out, const Vec3* a, const Vec3* b);
Vec3* vec3Assign(Vec3* out, const Vec3* in);

}  // namespace engine

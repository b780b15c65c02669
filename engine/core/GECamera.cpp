/*
 * Keeps a look-at camera's eye, centre and up vectors and rebuilds a look-at matrix from them only
 * when they have changed. applyLookAt multiplies that matrix onto the current matrix.
 */
#include "engine/core/GECamera.h"

namespace engine {

GECamera::GECamera() {
    restore();
}

GECamera::~GECamera() = default;

void GECamera::restore() {
    m_eyeX = m_eyeY = 0.0f;
    // The eye sits FLT_EPSILON above the centre, so the two points differ.
    m_eyeZ = getDefaultEyeZ();
    m_centerX = m_centerY = m_centerZ = 0.0f;
    m_upX = 0.0f;
    m_upY = 1.0f;
    m_upZ = 0.0f;
    mat4Identity(&m_lookupMatrix);
    // The camera starts not dirty with an identity matrix, so until setEye is called, applyLookAt
    // multiplies by the identity.
    m_dirty = false;
}

void GECamera::setEye(float x, float y, float z) {
    m_eyeX = x;
    m_eyeY = y;
    m_eyeZ = z;
    // Only setEye marks the matrix for rebuilding.
    m_dirty = true;
}

void GECamera::getEye(float* x, float* y, float* z) const {
    *x = m_eyeX;
    *y = m_eyeY;
    *z = m_eyeZ;
}

void GECamera::getCenter(float* x, float* y, float* z) const {
    *x = m_centerX;
    *y = m_centerY;
    *z = m_centerZ;
}

void GECamera::applyLookAt() {
    if (m_dirty) {
        Vec3 eye;
        Vec3 center;
        Vec3 up;
        vec3Fill(&eye, m_eyeX, m_eyeY, m_eyeZ);
        vec3Fill(&center, m_centerX, m_centerY, m_centerZ);
        vec3Fill(&up, m_upX, m_upY, m_upZ);
        mat4LookAt(&m_lookupMatrix, &eye, &center, &up);
        m_dirty = false;
    }
    matrixMultiply(&m_lookupMatrix);
}

}  // namespace engine

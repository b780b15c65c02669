#include "engine/core/GECamera.h"

namespace engine {

GECamera::GECamera() {
    restore();
}

GECamera::~GECamera() = default;

void GECamera::restore() {
    m_fEyeX = m_fEyeY = 0.0f;
    m_fEyeZ = getDefaultEyeZ();
    m_fCenterX = m_fCenterY = m_fCenterZ = 0.0f;
    m_fUpX = 0.0f;
    m_fUpY = 1.0f;
    m_fUpZ = 0.0f;
    mat4Identity(&m_lookupMatrix);
    m_bDirty = false;
}

void GECamera::setEye(float x, float y, float z) {
    m_fEyeX = x;
    m_fEyeY = y;
    m_fEyeZ = z;
    m_bDirty = true;
}

void GECamera::getEye(float* x, float* y, float* z) const {
    *x = m_fEyeX;
    *y = m_fEyeY;
    *z = m_fEyeZ;
}

void GECamera::getCenter(float* x, float* y, float* z) const {
    *x = m_fCenterX;
    *y = m_fCenterY;
    *z = m_fCenterZ;
}

void GECamera::applyLookAt() {
    if (m_bDirty) {
        Vec3 eye;
        Vec3 center;
        Vec3 up;
        vec3Fill(&eye, m_fEyeX, m_fEyeY, m_fEyeZ);
        vec3Fill(&center, m_fCenterX, m_fCenterY, m_fCenterZ);
        vec3Fill(&up, m_fUpX, m_fUpY, m_fUpZ);
        mat4LookAt(&m_lookupMatrix, &eye, &center, &up);
        m_bDirty = false;
    }
    matrixMultiply(&m_lookupMatrix);
}

}  // namespace engine

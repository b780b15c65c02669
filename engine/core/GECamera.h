#pragma once

#include <cfloat>

#include "engine/core/GEMatrixStack.h"
#include "engine/core/GEObject.h"

namespace engine {

// A look-at camera a node may carry; applied after the node's own transform.
class GECamera : public GEObject {
public:
    GECamera();
    ~GECamera() override;

    static constexpr float getDefaultEyeZ() { return FLT_EPSILON; }

    void restore();
    void setEye(float x, float y, float z);
    void getEye(float* x, float* y, float* z) const;
    void getCenter(float* x, float* y, float* z) const;
    bool isDirty() const { return m_dirty; }
    // Rebuilds the matrix when the eye moved, then multiplies the current matrix by it.
    void applyLookAt();

private:
    float m_eyeX, m_eyeY, m_eyeZ;
    float m_centerX, m_centerY, m_centerZ;
    float m_upX, m_upY, m_upZ;
    bool m_dirty;
    Mat4 m_lookupMatrix;
};

}  // namespace engine

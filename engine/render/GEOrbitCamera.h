#pragma once

#include "engine/render/GEActionCamera.h"

namespace engine {

// Moves the eye of the target's camera along a sphere around the origin.
// A NaN radius or start angle is read from the camera when the action starts.
class GEOrbitCamera : public GEActionCamera {
public:
    GEOrbitCamera();
    ~GEOrbitCamera() override;

    static GEOrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX);
    bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                          float deltaAngleZ, float angleX, float deltaAngleX);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;

    // The camera's eye relative to its centre: the radius in default-eye-z
    // units, the zenith and the azimuth in radians.
    void sphericalFromCamera(float* radius, float* zenith, float* azimuth);

protected:
    float m_fRadius;
    float m_fDeltaRadius;
    float m_fAngleZ;
    float m_fDeltaAngleZ;
    float m_fAngleX;
    float m_fDeltaAngleX;
    float m_fRadZ;
    float m_fRadDeltaZ;
    float m_fRadX;
    float m_fRadDeltaX;
};

}  // namespace engine

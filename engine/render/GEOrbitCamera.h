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
    float m_radius;
    float m_deltaRadius;
    float m_angleZ;
    float m_deltaAngleZ;
    float m_angleX;
    float m_deltaAngleX;
    float m_radZ;
    float m_radDeltaZ;
    float m_radX;
    float m_radDeltaX;
};

}  // namespace engine

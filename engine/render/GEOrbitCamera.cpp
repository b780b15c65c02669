/*
 * Animates the eye of a node's camera over a sphere, moving radius, zenith and azimuth linearly
 * with progress. Initialisation stores the values in degrees and converts only the two angle
 * deltas to radians. startWithTarget fills any NaN start value from the camera's current eye and
 * then converts the start angles. Update turns the spherical values back into eye coordinates,
 * with the radius scaled by the camera's default eye z. Reversing plays the same action backwards
 * through a reverse-time wrapper.
 */
#include "engine/render/GEOrbitCamera.h"

#include <cfloat>
#include <cmath>

#include "engine/core/GECamera.h"
#include "engine/core/GECreate.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/core/GENode.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEReverseTime.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

}  // namespace

GEOrbitCamera::GEOrbitCamera()
    : m_radius(0.0f),
      m_deltaRadius(0.0f),
      m_angleZ(0.0f),
      m_deltaAngleZ(0.0f),
      m_angleX(0.0f),
      m_deltaAngleX(0.0f),
      m_radZ(0.0f),
      m_radDeltaZ(0.0f),
      m_radX(0.0f),
      m_radDeltaX(0.0f) {}

GEOrbitCamera::~GEOrbitCamera() = default;

GEOrbitCamera* GEOrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX) {
    return createInitialised<GEOrbitCamera>([&](GEOrbitCamera* orbit) {
        return orbit->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    });
}

bool GEOrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX) {
    GEActionInterval::initWithDuration(duration);
    m_radius = radius;
    m_deltaRadius = deltaRadius;
    m_angleZ = angleZ;
    m_deltaAngleZ = deltaAngleZ;
    m_angleX = angleX;
    m_deltaAngleX = deltaAngleX;
    // Only the deltas are converted here. The start angles wait for startWithTarget because they
    // may still be NaN placeholders.
    m_radDeltaZ = deltaAngleZ * kDegreesToRadians;
    m_radDeltaX = deltaAngleX * kDegreesToRadians;
    return true;
}

GEObject* GEOrbitCamera::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEOrbitCamera>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    copy->initWithDuration(m_duration, m_radius, m_deltaRadius, m_angleZ, m_deltaAngleZ,
                           m_angleX, m_deltaAngleX);
    return copy;
}

void GEOrbitCamera::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    float radius = 0.0f;
    float zenith = 0.0f;
    float azimuth = 0.0f;
    sphericalFromCamera(&radius, &zenith, &azimuth);
    // NaN means "take this from the camera". For example, a NaN radius with the eye two
    // default-eye-z lengths from the centre starts the orbit at radius 2.
    if (std::isnan(m_radius)) {
        m_radius = radius;
    }
    if (std::isnan(m_angleZ)) {
        m_angleZ = zenith * kRadiansToDegrees;
    }
    if (std::isnan(m_angleX)) {
        m_angleX = azimuth * kRadiansToDegrees;
    }
    m_radZ = m_angleZ * kDegreesToRadians;
    m_radX = m_angleX * kDegreesToRadians;
}

void GEOrbitCamera::update(float time) {
    // With radius 1 and delta radius 1, progress 0.5 gives an eye distance of 1.5 default eye z
    // lengths.
    float distance = (m_radius + m_deltaRadius * time) * GECamera::getDefaultEyeZ();
    float za = m_radZ + m_radDeltaZ * time;
    float xa = m_radX + m_radDeltaX * time;
    // The zenith is measured from the z axis and the azimuth in the x-y plane from the x axis, the
    // same convention sphericalFromCamera reads back.
    m_target->getCamera()->setEye(distance * std::sin(za) * std::cos(xa),
                                   distance * std::sin(za) * std::sin(xa), distance * std::cos(za));
}

GEFiniteTimeAction* GEOrbitCamera::reverse() {
    return GEReverseTime::create(this);
}

void GEOrbitCamera::sphericalFromCamera(float* radius, float* zenith, float* azimuth) {
    float eyeX = 0.0f;
    float eyeY = 0.0f;
    float eyeZ = 0.0f;
    float centerX = 0.0f;
    float centerY = 0.0f;
    float centerZ = 0.0f;
    GECamera* camera = m_target->getCamera();
    camera->getEye(&eyeX, &eyeY, &eyeZ);
    camera->getCenter(&centerX, &centerY, &centerZ);
    float x = eyeX - centerX;
    float y = eyeY - centerY;
    float z = eyeZ - centerZ;
    // s is the eye's distance within the x-y plane. Both lengths are raised to FLT_EPSILON when
    // zero so that the divisions below stay finite.
    float r = std::sqrt(x * x + y * y + z * z);
    float s = std::sqrt(x * x + y * y);
    if (s == 0.0f) {
        s = FLT_EPSILON;
    }
    if (r == 0.0f) {
        r = FLT_EPSILON;
    }
    *zenith = std::acos(z / r);
    *azimuth = x < 0.0f ? kGEPi - std::asin(y / s) : std::asin(y / s);
    *radius = r / GECamera::getDefaultEyeZ();
}

}  // namespace engine

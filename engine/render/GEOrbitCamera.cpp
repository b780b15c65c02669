#include "engine/render/GEOrbitCamera.h"

#include <cfloat>
#include <cmath>

#include "engine/render/ActionCopyTarget.h"
#include "engine/core/GECamera.h"
#include "engine/core/GENode.h"
#include "engine/render/GEReverseTime.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kPi = 3.1415927f;

}  // namespace

GEOrbitCamera::GEOrbitCamera()
    : m_fRadius(0.0f),
      m_fDeltaRadius(0.0f),
      m_fAngleZ(0.0f),
      m_fDeltaAngleZ(0.0f),
      m_fAngleX(0.0f),
      m_fDeltaAngleX(0.0f),
      m_fRadZ(0.0f),
      m_fRadDeltaZ(0.0f),
      m_fRadX(0.0f),
      m_fRadDeltaX(0.0f) {}

GEOrbitCamera::~GEOrbitCamera() = default;

GEOrbitCamera* GEOrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX) {
    auto* orbit = new GEOrbitCamera();
    orbit->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    orbit->autorelease();
    return orbit;
}

bool GEOrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX) {
    GEActionInterval::initWithDuration(duration);
    m_fRadius = radius;
    m_fDeltaRadius = deltaRadius;
    m_fAngleZ = angleZ;
    m_fDeltaAngleZ = deltaAngleZ;
    m_fAngleX = angleX;
    m_fDeltaAngleX = deltaAngleX;
    m_fRadDeltaZ = deltaAngleZ * kDegreesToRadians;
    m_fRadDeltaX = deltaAngleX * kDegreesToRadians;
    return true;
}

GEObject* GEOrbitCamera::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEOrbitCamera>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    copy->initWithDuration(m_fDuration, m_fRadius, m_fDeltaRadius, m_fAngleZ, m_fDeltaAngleZ,
                           m_fAngleX, m_fDeltaAngleX);
    return copy;
}

void GEOrbitCamera::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    float radius = 0.0f;
    float zenith = 0.0f;
    float azimuth = 0.0f;
    sphericalFromCamera(&radius, &zenith, &azimuth);
    if (std::isnan(m_fRadius)) {
        m_fRadius = radius;
    }
    if (std::isnan(m_fAngleZ)) {
        m_fAngleZ = zenith * kRadiansToDegrees;
    }
    if (std::isnan(m_fAngleX)) {
        m_fAngleX = azimuth * kRadiansToDegrees;
    }
    m_fRadZ = m_fAngleZ * kDegreesToRadians;
    m_fRadX = m_fAngleX * kDegreesToRadians;
}

void GEOrbitCamera::update(float time) {
    float distance = (m_fRadius + m_fDeltaRadius * time) * GECamera::getDefaultEyeZ();
    float za = m_fRadZ + m_fRadDeltaZ * time;
    float xa = m_fRadX + m_fRadDeltaX * time;
    m_pTarget->getCamera()->setEye(distance * std::sin(za) * std::cos(xa),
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
    GECamera* camera = m_pTarget->getCamera();
    camera->getEye(&eyeX, &eyeY, &eyeZ);
    camera->getCenter(&centerX, &centerY, &centerZ);
    float x = eyeX - centerX;
    float y = eyeY - centerY;
    float z = eyeZ - centerZ;
    float r = std::sqrt(x * x + y * y + z * z);
    float s = std::sqrt(x * x + y * y);
    if (s == 0.0f) {
        s = FLT_EPSILON;
    }
    if (r == 0.0f) {
        r = FLT_EPSILON;
    }
    *zenith = std::acos(z / r);
    *azimuth = x < 0.0f ? kPi - std::asin(y / s) : std::asin(y / s);
    *radius = r / GECamera::getDefaultEyeZ();
}

}  // namespace engine

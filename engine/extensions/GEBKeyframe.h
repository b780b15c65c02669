#pragma once

#include "engine/core/GEObject.h"

namespace engine::extension {

// One keyframe of an animated property; the value's kind follows the property type.
class GEBKeyframe : public GEObject {
public:
    GEBKeyframe();
    ~GEBKeyframe() override;

    GEObject* getValue() { return m_pValue; }
    void setValue(GEObject* value);
    float getTime() const { return m_fTime; }
    void setTime(float time) { m_fTime = time; }
    int getEasingType() const { return m_nEasingType; }
    void setEasingType(int easingType) { m_nEasingType = easingType; }
    float getEasingParameter() const { return m_fEasingParameter; }
    void setEasingParameter(float parameter) { m_fEasingParameter = parameter; }

    GEBKeyframe(const GEBKeyframe&) = delete;
    GEBKeyframe& operator=(const GEBKeyframe&) = delete;

private:
    GEObject* m_pValue;
    float m_fTime;
    int m_nEasingType;
    float m_fEasingParameter;
};

}  // namespace engine::extension

/*
 * Declares the keyframe record the reader fills: a retained value plus time, easing type and
 * easing parameter, with copying disabled so two keyframes never release the same retained value.
 */
#pragma once

#include "engine/core/GEObject.h"

namespace engine::extension {

// One keyframe of an animated property; the value's kind follows the property type.
class GEBKeyframe : public GEObject {
public:
    GEBKeyframe();
    ~GEBKeyframe() override;

    GEObject* getValue() { return m_value; }
    void setValue(GEObject* value);
    float getTime() const { return m_time; }
    void setTime(float time) { m_time = time; }
    int getEasingType() const { return m_easingType; }
    void setEasingType(int easingType) { m_easingType = easingType; }
    float getEasingParameter() const { return m_easingParameter; }
    void setEasingParameter(float parameter) { m_easingParameter = parameter; }

    GEBKeyframe(const GEBKeyframe&) = delete;
    GEBKeyframe& operator=(const GEBKeyframe&) = delete;

private:
    GEObject* m_value;
    // Time and easing come from the file; the parameter is read only for easing types 2 to 7 and
    // stays 0 otherwise.
    float m_time;
    int m_easingType;
    float m_easingParameter;
};

}  // namespace engine::extension

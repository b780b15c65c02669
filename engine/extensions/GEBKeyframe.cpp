/*
 * The keyframe holds its value with one retain; setValue retains before releasing, so setting the
 * same object again is harmless, and the destructor releases it.
 */
#include "engine/extensions/GEBKeyframe.h"

namespace engine::extension {

GEBKeyframe::GEBKeyframe() : m_value(nullptr), m_time(0.0f), m_easingType(0), m_easingParameter(0.0f) {}

GEBKeyframe::~GEBKeyframe() {
    if (m_value != nullptr) {
        m_value->release();
    }
}

void GEBKeyframe::setValue(GEObject* value) {
    if (value != nullptr) {
        value->retain();
    }
    if (m_value != nullptr) {
        m_value->release();
    }
    m_value = value;
}

}  // namespace engine::extension

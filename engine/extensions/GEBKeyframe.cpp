#include "engine/extensions/GEBKeyframe.h"

namespace engine::extension {

GEBKeyframe::GEBKeyframe() : m_pValue(nullptr), m_fTime(0.0f), m_nEasingType(0), m_fEasingParameter(0.0f) {}

GEBKeyframe::~GEBKeyframe() {
    if (m_pValue != nullptr) {
        m_pValue->release();
    }
}

void GEBKeyframe::setValue(GEObject* value) {
    if (value != nullptr) {
        value->retain();
    }
    if (m_pValue != nullptr) {
        m_pValue->release();
    }
    m_pValue = value;
}

}  // namespace engine::extension

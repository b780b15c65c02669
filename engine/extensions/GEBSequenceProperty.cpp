#include "engine/extensions/GEBSequenceProperty.h"

#include "engine/core/GEArray.h"

namespace engine::extension {

GEBSequenceProperty::GEBSequenceProperty() : m_nType(0), m_pKeyframes(nullptr) {
    init();
}

GEBSequenceProperty::~GEBSequenceProperty() {
    if (m_pKeyframes != nullptr) {
        m_pKeyframes->release();
    }
}

bool GEBSequenceProperty::init() {
    if (m_pKeyframes == nullptr) {
        m_pKeyframes = new GEArray();
        m_pKeyframes->init();
    }
    return true;
}

}  // namespace engine::extension

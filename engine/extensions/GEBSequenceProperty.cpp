/*
 * Gives each property an empty keyframe array from construction, and the destructor releases it.
 */
#include "engine/extensions/GEBSequenceProperty.h"

#include "engine/core/GEArray.h"

namespace engine::extension {

GEBSequenceProperty::GEBSequenceProperty() : m_type(0), m_keyframes(nullptr) {
    init();
}

GEBSequenceProperty::~GEBSequenceProperty() {
    if (m_keyframes != nullptr) {
        m_keyframes->release();
    }
}

// Makes the array only once, so a second init keeps the keyframes already added.
bool GEBSequenceProperty::init() {
    if (m_keyframes == nullptr) {
        m_keyframes = new GEArray();
        m_keyframes->init();
    }
    return true;
}

}  // namespace engine::extension

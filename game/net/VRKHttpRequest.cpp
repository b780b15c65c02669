#include "game/net/VRKHttpRequest.h"

#include "engine/core/GEObject.h"

namespace VRKLibrary {

VRKHttpRequest::~VRKHttpRequest() {
    setAttachedObject(nullptr);
}

void VRKHttpRequest::setAttachedObject(engine::GEObject* object) {
    if (object == m_pAttachedObject) {
        return;
    }
    if (object != nullptr) {
        object->retain();
    }
    if (m_pAttachedObject != nullptr) {
        m_pAttachedObject->release();
    }
    m_pAttachedObject = object;
}

}  // namespace VRKLibrary

/*
 * Releases the attached object on destruction, and retains each new one through the engine's
 * assignRetained helper.
 */
#include "game/net/VRKHttpRequest.h"

#include "engine/core/GEObject.h"
#include "engine/core/GERetained.h"

namespace VRKLibrary {

VRKHttpRequest::~VRKHttpRequest() {
    setAttachedObject(nullptr);
}

void VRKHttpRequest::setAttachedObject(engine::GEObject* object) {
    engine::assignRetained(m_pAttachedObject, object);
}

}  // namespace VRKLibrary

/*
 * Default construction and teardown for objects that carry a position record.
 */
#include "game/foundation/VRKBaseObject.h"

namespace VRKLibrary {

VRKBaseObject::VRKBaseObject(int objectId) : VRKObject(objectId) {}

VRKBaseObject::~VRKBaseObject() {
    position.reset();
}

void VRKBaseObject::onObjectRemoved(VRKBaseObject*) {}

}  // namespace VRKLibrary

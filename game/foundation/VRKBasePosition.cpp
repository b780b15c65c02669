/*
 * A new position sits at the origin, with empty bounds and collision box and a scale of 1.
 */
#include "game/foundation/VRKBasePosition.h"

namespace VRKLibrary {

VRKBasePosition::VRKBasePosition() : bounds(0.0f, 0.0f, 0.0f, 0.0f), point(0.0f, 0.0f), collisionBox(0.0f, 0.0f, 0.0f, 0.0f) {}

VRKBasePosition::~VRKBasePosition() = default;

}  // namespace VRKLibrary

/*
 * A single chase state for transforming jellies, made on first use, with state id 4 and animation
 * code 1.
 */
#include "game/runner/TWPetStateTransformJelly.h"

namespace VRKLibrary {

TWPetStateTransformJelly* TWPetStateTransformJelly::sharedInstance() {
    static TWPetStateTransformJelly instance;
    return &instance;
}

TWPetStateTransformJelly::TWPetStateTransformJelly() : TWPetStateChaseJelly(kStateId, kAnimationCode) {}

}  // namespace VRKLibrary

/*
 * A single chase state for missed jellies, made on first use, with state id 3 and animation code
 * 2.
 */
#include "game/runner/TWPetStateGetMissingJelly.h"

namespace VRKLibrary {

TWPetStateGetMissingJelly* TWPetStateGetMissingJelly::sharedInstance() {
    static TWPetStateGetMissingJelly instance;
    return &instance;
}

TWPetStateGetMissingJelly::TWPetStateGetMissingJelly() : TWPetStateChaseJelly(kStateId, kAnimationCode) {}

}  // namespace VRKLibrary

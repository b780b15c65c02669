/*
 * Holds the installed platform in a function-local static that starts as null, so it can be used
 * even during static initialization. install overwrites the pointer and current reads it.
 */
#include "game/foundation/VRKDevicePlatform.h"

namespace VRKLibrary {

namespace {
VRKDevicePlatform*& installed() {
    static VRKDevicePlatform* platform = nullptr;
    return platform;
}
}  // namespace

VRKDevicePlatform* VRKDevicePlatform::current() {
    return installed();
}

void VRKDevicePlatform::install(VRKDevicePlatform* platform) {
    installed() = platform;
}

}  // namespace VRKLibrary

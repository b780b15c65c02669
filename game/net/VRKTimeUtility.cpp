/*
 * Forwards each of the game's calendar calls to VRKTimeUtilityIOS with the same arguments and
 * returns its result unchanged. Nothing is converted or cached on the way.
 */
#include "game/net/VRKTimeUtility.h"

#include "game/net/VRKTimeUtilityIOS.h"

namespace VRKLibrary {

void VRKTimeUtility::dateComponentsFromGMT(double seconds, int* week, int* day, int* hour, int* minute, int* sec) {
    VRKTimeUtilityIOS::dateComponentsFromGMT(seconds, week, day, hour, minute, sec);
}

int VRKTimeUtility::getDeviceTimeZoneDistanceFromGMT() {
    return VRKTimeUtilityIOS::getDeviceTimeZoneDistanceFromGMT();
}

}  // namespace VRKLibrary

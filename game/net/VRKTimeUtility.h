#pragma once

namespace VRKLibrary {

// What the game calls for calendar values; passes on to the platform's
// calendar services unchanged, the time in full double precision.
class VRKTimeUtility {
public:
    static void dateComponentsFromGMT(double seconds, int* week, int* day, int* hour, int* minute, int* sec);
    static int getDeviceTimeZoneDistanceFromGMT();

    VRKTimeUtility() = delete;
};

}  // namespace VRKLibrary

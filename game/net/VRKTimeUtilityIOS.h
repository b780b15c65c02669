#pragma once

// The platform's calendar services: calendar components of a time in GMT and
// the device's offset from GMT (from the TZ variable and the system zone).
class VRKTimeUtilityIOS {
public:
    // The weekday (1 Sunday to 7 Saturday), day of the month, hour, minute
    // and second of the time (seconds since 1970) in GMT, through each
    // pointer that is not null.
    static void dateComponentsFromGMT(double seconds, int* week, int* day, int* hour, int* minute, int* sec);
    // Seconds east of GMT, e.g. 32400 for GMT+9.
    static int getDeviceTimeZoneDistanceFromGMT();

    VRKTimeUtilityIOS() = delete;
};

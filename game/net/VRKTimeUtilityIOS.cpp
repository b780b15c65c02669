/*
 * Computes calendar fields of a GMT time with gmtime_r and the device's offset from GMT with
 * localtime_r. These reentrant POSIX calls fill a caller-owned tm instead of a shared static
 * buffer.
 */
#include "game/net/VRKTimeUtilityIOS.h"

#include <cmath>
#include <ctime>

void VRKTimeUtilityIOS::dateComponentsFromGMT(double seconds, int* week, int* day, int* hour, int* minute,
                                              int* sec) {
    // Out of time_t's reach (or not a number): the start of 1970.
    const double whole = std::floor(seconds);
    // floor rounds negatives down, so -0.5 becomes -1, one second before the epoch, rather than 0.
    // NaN and infinities fail isfinite and fall to 0.
    const std::time_t time = std::isfinite(whole) && std::fabs(whole) < 1e15 ? static_cast<std::time_t>(whole) : 0;
    std::tm parts{};
    // gmtime_r can still fail for a year tm cannot hold; the epoch's fields are used then.
    if (gmtime_r(&time, &parts) == nullptr) {
        const std::time_t epoch = 0;
        gmtime_r(&epoch, &parts);
    }
    if (week != nullptr) {
        *week = parts.tm_wday + 1;
    }
    if (day != nullptr) {
        *day = parts.tm_mday;
    }
    if (hour != nullptr) {
        *hour = parts.tm_hour;
    }
    if (minute != nullptr) {
        *minute = parts.tm_min;
    }
    if (sec != nullptr) {
        *sec = parts.tm_sec;
    }
}

int VRKTimeUtilityIOS::getDeviceTimeZoneDistanceFromGMT() {
    // tzset rereads TZ, so a zone changed since the last call is seen by localtime_r.
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return 0;
    }
    return static_cast<int>(local.tm_gmtoff);
}

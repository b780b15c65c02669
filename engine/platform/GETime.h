#pragma once

namespace engine {

// Seconds and microseconds of the wall clock.
struct GETimeValue {
    long tv_sec;
    long tv_usec;
};

class GETime {
public:
    // Fills the value from the system's time of day; the zone is ignored.
    // Always returns 0.
    static int gettimeofday(GETimeValue* value, void* zone);
};

}  // namespace engine

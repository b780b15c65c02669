/*
 * Fills a seconds and microseconds pair from the system clock.
 */
#include "engine/platform/GETime.h"

#include <chrono>

namespace engine {

int GETime::gettimeofday(GETimeValue* value, void*) {
    if (value != nullptr) {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
        // One microsecond count is split in two: 1500000 gives 1 second and 500000 microseconds.
        value->tv_sec = static_cast<long>(micros / 1000000);
        value->tv_usec = static_cast<long>(micros % 1000000);
    }
    return 0;
}

}  // namespace engine

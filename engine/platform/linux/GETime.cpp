/*
 * Fills a GETimeValue from the system gettimeofday; a null value is skipped and the result is
 * always 0.
 */
#include "engine/platform/GETime.h"

#include <sys/time.h>

namespace engine {

int GETime::gettimeofday(GETimeValue* value, void*) {
    if (value != nullptr) {
        timeval now{};
        ::gettimeofday(&now, nullptr);
        value->tv_sec = static_cast<long>(now.tv_sec);
        value->tv_usec = static_cast<long>(now.tv_usec);
    }
    return 0;
}

}  // namespace engine

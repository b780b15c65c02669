/*
 * Counts whole microseconds, rounding each advance: 1/60 second adds 16667; read splits the count
 * into seconds and microseconds.
 */
#include "app/linux/SteppedClock.h"

void SteppedClock::advance(double seconds) {
    m_microseconds += static_cast<long long>(seconds * 1000000.0 + 0.5);
}

void SteppedClock::read(engine::GETimeValue* value) const {
    value->tv_sec = static_cast<long>(m_microseconds / 1000000);
    value->tv_usec = static_cast<long>(m_microseconds % 1000000);
}

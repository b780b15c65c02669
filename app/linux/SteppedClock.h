#pragma once

#include "engine/core/GEDirector.h"

// The director's clock for headless runs: frames take no real time, and each
// refresh advances the clock by exactly one refresh, so a run and its
// screenshot come out the same every time.
class SteppedClock {
public:
    void advance(double seconds);
    void read(engine::GETimeValue* value) const;

private:
    long long m_microseconds = 0;
};

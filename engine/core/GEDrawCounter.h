#pragma once

namespace engine {

// The number of draw calls issued since the statistics display last read and
// cleared it. Every renderer adds its draws; the director reads and resets.
unsigned long getNumberOfDraws();
void incrementNumberOfDraws(unsigned long draws = 1);
void resetNumberOfDraws();

}  // namespace engine

#pragma once

namespace engine {

// The number of draw calls issued since the statistics display last read and
// cleared it. Every renderer adds its draws; the director reads and resets.
// Inline: every node's visit reads it around its draw.
namespace drawcounter {
inline unsigned long s_numberOfDraws = 0;
}  // namespace drawcounter

inline unsigned long getNumberOfDraws() { return drawcounter::s_numberOfDraws; }
inline void incrementNumberOfDraws(unsigned long draws = 1) { drawcounter::s_numberOfDraws += draws; }
inline void resetNumberOfDraws() { drawcounter::s_numberOfDraws = 0; }

}  // namespace engine

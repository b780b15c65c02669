/*
 * Keeps a running count of draw calls in a counter private to this file, which callers add to,
 * read and reset.
 */
#include "engine/core/GEDrawCounter.h"

namespace engine {

namespace {
unsigned long s_numberOfDraws = 0;
}  // namespace

unsigned long getNumberOfDraws() {
    return s_numberOfDraws;
}

void incrementNumberOfDraws(unsigned long draws) {
    s_numberOfDraws += draws;
}

void resetNumberOfDraws() {
    s_numberOfDraws = 0;
}

}  // namespace engine

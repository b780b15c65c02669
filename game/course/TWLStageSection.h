#pragma once

#include <string>

namespace VRKLibrary {

// One stretch of a run: where its patterns and jellies come from, and when
// it ends (after a time, after a number of patterns, or never).
struct TWLStageSection {
    std::string platformGroupSetId;
    std::string jellyTypeSetId;
    // Seconds; 0 means no time limit.
    float sectionTime = 0.0f;
    // Counted only from the frame in which the first pattern was taken.
    float elapsedTime = 0.0f;
    // Patterns; 0 means no count limit.
    int groupLimit = 0;
    int takenCount = 0;
};

}  // namespace VRKLibrary

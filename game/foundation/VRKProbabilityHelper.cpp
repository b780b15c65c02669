/*
 * Draws from rand() for a plain chance or for a weighted index found by walking the weights.
 */
#include "game/foundation/VRKProbabilityHelper.h"

#include <cstdint>
#include <cstdlib>

namespace VRKLibrary {

bool VRKProbabilityHelper::chance(int range, int hits) {
    if (range < 1) {
        return false;
    }
    return std::rand() % range < hits;
}

int VRKProbabilityHelper::pickWeighted(const std::list<int>& weights, int sum) {
    // 64 bits: many large weights must not overflow the total.
    std::int64_t total = sum;
    if (sum < 1) {
        total = 0;
        for (const int weight : weights) {
            total += weight;
        }
    }
    std::int64_t r = std::rand();
    if (weights.empty() || total < 1) {
        return -1;
    }
    // Example: weights 3, 5 and 2 total 10. A draw of 7 minus 3 leaves 4, and minus 5 leaves -1,
    // giving index 1.
    r %= total;
    int index = 0;
    for (const int weight : weights) {
        r -= weight;
        if (r < 0) {
            return index;
        }
        ++index;
    }
    return -1;
}

}  // namespace VRKLibrary

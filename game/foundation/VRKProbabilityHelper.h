#pragma once

#include <list>

#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// Chances and weighted picks drawn from the C library's rand(), which the
// launch seeds once.
class VRKProbabilityHelper : public VRKSingleton<VRKProbabilityHelper> {
public:
    // True when range >= 1 and rand() % range < hits; a range below 1 is
    // false without drawing a number.
    bool chance(int range, int hits);

    // The index of one weight, drawn with probability weight / sum. A sum
    // below 1 is replaced by the total of the weights. -1 for an empty list,
    // a total below 1, or when a sum larger than the total draws past the
    // last weight.
    int pickWeighted(const std::list<int>& weights, int sum);

private:
    friend class VRKSingleton<VRKProbabilityHelper>;
    VRKProbabilityHelper() = default;
};

}  // namespace VRKLibrary

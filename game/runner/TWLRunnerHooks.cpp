#include "game/runner/TWLRunnerHooks.h"

namespace VRKLibrary {

TWLRunnerEffect* TWLRunnerHooks::addBatchEffect(int, const engine::GEPoint&, float) {
    return nullptr;
}

}  // namespace VRKLibrary

#pragma once

#include "engine/render/GEFiniteTimeAction.h"

namespace engine {

// Folds the actions from the left into pairs made by makePair(folded, next),
// stopping at the first null: a single action comes back as it is, and an
// empty list or a null first action gives null. Sequences and spawns of more
// than two actions are built this way.
template <typename Actions, typename MakePair>
GEFiniteTimeAction* foldIntoPairs(const Actions& actions, MakePair makePair) {
    GEFiniteTimeAction* folded = nullptr;
    for (auto* element : actions) {
        auto* action = static_cast<GEFiniteTimeAction*>(element);
        if (action == nullptr) {
            break;
        }
        folded = folded == nullptr ? action : makePair(folded, action);
    }
    return folded;
}

}  // namespace engine

#pragma once

#include "engine/core/GENode.h"
#include "engine/platform/GELog.h"

namespace engine {

// What a batch node checks first of a child it is given: there is one, it is
// of the one kind the batch draws, and no other node holds it yet. The child
// as that kind, or null with the refusal logged.
template <typename Kind>
Kind* batchableChild(GENode* child, const char* refusalOfOtherKinds) {
    if (child == nullptr) {
        return nullptr;
    }
    auto* typed = dynamic_cast<Kind*>(child);
    if (typed == nullptr) {
        GELog("%s", refusalOfOtherKinds);
        return nullptr;
    }
    if (child->getParent() != nullptr) {
        GELog("addChild refused: the child already has a parent");
        return nullptr;
    }
    return typed;
}

}  // namespace engine

#pragma once

#include "engine/core/GEObject.h"

namespace engine {
class GENode;
class GEString;
}  // namespace engine

namespace engine::extension {

// Implemented by the owners of scene files that keep named nodes in members.
class GEBMemberVariableAssigner {
public:
    virtual ~GEBMemberVariableAssigner() = default;

    // True when the target took the node.
    virtual bool assignMemberVariable(GEObject* target, GEString* memberName, GENode* node) = 0;
};

}  // namespace engine::extension

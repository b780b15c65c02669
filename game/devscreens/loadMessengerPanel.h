#pragma once

#include "engine/core/GESize.h"

namespace engine {
class GENode;
class GEObject;
}  // namespace engine

namespace VRKLibrary {

// Reads a scene file of the messenger developer screens' panels with the
// node as owner (its own member and selector bindings apply), laid out in
// the node's size, and adds the root to the node. Null, logged, when the
// file cannot be read.
engine::GENode* loadMessengerPanel(const char* fileName, engine::GENode* owner, const engine::GESize& size);

}  // namespace VRKLibrary

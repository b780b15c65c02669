#pragma once

#include "engine/render/GEActionInterval.h"

namespace engine {

// Base of the actions that move a node's camera.
class GEActionCamera : public GEActionInterval {};

}  // namespace engine

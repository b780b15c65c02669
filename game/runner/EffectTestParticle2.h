#pragma once

#include "game/runner/EffectTestParticle.h"

namespace VRKLibrary {

// A second type of the same particle trail.
class EffectTestParticle2 : public EffectTestParticle {};

}  // namespace VRKLibrary

#pragma once

#include <GLES2/gl2.h>

#include "engine/core/GETypes.h"

namespace engine {

// The blend functions the drawing nodes start from or switch to.
// Colours whose texels carry their alpha already (the textures the engine loads).
constexpr BlendFunc kBlendPremultiplied = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
// Colours with a straight alpha (colour layers, textures not premultiplied).
constexpr BlendFunc kBlendNonPremultiplied = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
// Light that adds up (particles marked additive).
constexpr BlendFunc kBlendAdditive = {GL_SRC_ALPHA, GL_ONE};

}  // namespace engine

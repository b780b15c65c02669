#pragma once

#include "engine/core/GEPoint.h"

namespace engine {

// One-colour debug lines drawn with the "ShaderPosition_uColor" program in the
// current modelview space. Each line is one draw call.
void ensureDrawingShader();
// Components 0..255; used by every later line.
void setDrawColor(int r, int g, int b, int a);
void drawLine(const GEPoint& origin, const GEPoint& destination);
// The outline of the axis-aligned rectangle spanned by the two corners.
void drawRect(const GEPoint& origin, const GEPoint& destination);

}  // namespace engine

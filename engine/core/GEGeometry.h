#pragma once

#include <string>
#include <vector>

#include "engine/core/GEPoint.h"
#include "engine/core/GERect.h"
#include "engine/core/GESize.h"

namespace engine {

// Text forms as property lists write them: "{x,y}", "{w,h}", "{{x,y},{w,h}}".
// Anything malformed reads as zero.
bool splitBracedPair(const char* text, std::vector<std::string>& parts);
GEPoint GEPointFromString(const char* text);
GESize GESizeFromString(const char* text);
GERect GERectFromString(const char* text);

float pointLength(const GEPoint& point);
float pointDistance(const GEPoint& p1, const GEPoint& p2);
// Never pass the zero point.
GEPoint pointNormalize(const GEPoint& point);
// The bounds may come in either order.
float clampFloat(float value, float a, float b);

}  // namespace engine

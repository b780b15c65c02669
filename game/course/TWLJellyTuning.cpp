/*
 * Reads the jelly collision box and the jelly line layout from the inner system config into the
 * shared tuning, once or again on reload 1.
 */
#include "game/course/TWLJellyTuning.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/GELog.h"
#include "game/course/TWLInnerSystemConfig.h"

namespace VRKLibrary {

namespace {

// Truncated towards zero; a text past any sensible count saturates instead
// of overflowing the conversion.
int truncatedCount(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Example: 4.9 gives 4, -2.7 gives -2, and 3e9 gives 1000000 instead of an out-of-range
    // conversion.
    return static_cast<int>(std::clamp(value, -1.0e6f, 1.0e6f));
}

}  // namespace

TWLJellyTuning::~TWLJellyTuning() = default;

void TWLJellyTuning::loadJellyTuning(int reload) {
    if (m_loaded && reload != 1) {
        return;
    }
    TWLInnerSystemConfig* config = TWLInnerSystemConfig::getInstance();
    jellyCollisionBox = engine::GERect(
        config->getTaggedValue("jelly_ColBoxOffset", "OffsetX"), config->getTaggedValue("jelly_ColBoxOffset", "OffsetY"),
        config->getTaggedValue("Jelly_ColBoxSize", "Width"), config->getTaggedValue("Jelly_ColBoxSize", "Height"));
    jellyLineLowestY = config->getValue("Jelly_LineLowest_PosY", 1);
    jellyLineGapY = config->getValue("Jelly_LineGapY", 1);
    jellyLineCount = truncatedCount(config->getValue("Jelly_LineCount", 1));
    // Too few lines are only logged; the count is kept as read.
    if (jellyLineCount < kMinFireBallLineCount) {
        engine::GELog("%s: Jelly_LineCount %d is below %d; fire balls fly as if there were %d lines",
                      TWLInnerSystemConfig::kFileName, jellyLineCount, kMinFireBallLineCount, kMinFireBallLineCount);
    }
    m_loaded = true;
}

void loadJellyTuning(int reload) {
    TWLJellyTuning::getInstance()->loadJellyTuning(reload);
}

}  // namespace VRKLibrary

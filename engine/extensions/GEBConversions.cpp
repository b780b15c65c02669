/*
 * Turns positions, sizes and scales stored in a scene file into values for a given container. A
 * type code picks the rule: corner-relative positions are mirrored from the container's edges,
 * percent values are truncated toward zero, and layout-scaled values are multiplied by
 * GEBReader::layoutScale (2 on the iPad target, else 1).
 */
#include "engine/extensions/GEBConversions.h"

#include <cmath>

#include "engine/core/GENode.h"
#include "engine/extensions/GEBReader.h"

namespace engine::extension {

namespace {

// The product first, then the division, then toward zero, as the editor does.
float percentOf(float value, float whole) { return std::trunc(value * whole / 100.0f); }

}  // namespace

GEPoint gebResolvePosition(const GEPoint& point, int type, const GESize& containerSize) {
    const float w = containerSize.width;
    const float h = containerSize.height;
    switch (type) {
        case kGEBPositionTypeBottomLeft:
            return GEPoint(point.x, point.y);
        case kGEBPositionTypeTopLeft:
            // Measured from the top: in a 480x320 container, (10, 20) becomes (10, 300).
            return GEPoint(point.x, h - point.y);
        case kGEBPositionTypeTopRight:
            return GEPoint(w - point.x, h - point.y);
        case kGEBPositionTypeBottomRight:
            return GEPoint(w - point.x, point.y);
        // E.g. 33% of a width of 250: 33 * 250 / 100 = 82.5, truncated to 82; a negative -82.5
        // would become -82.
        case kGEBPositionTypePercent:
            return GEPoint(percentOf(point.x, w), percentOf(point.y, h));
        case kGEBPositionTypeLayoutScaled: {
            const float scale = GEBReader::layoutScale();
            return GEPoint(point.x * scale, point.y * scale);
        }
        default:
            return GEPoint(0, 0);
    }
}

GESize gebResolveSize(const GESize& size, int type, const GESize& containerSize) {
    const float w = size.width;
    const float h = size.height;
    switch (type) {
        case kGEBSizeTypeAbsolute:
            return GESize(w, h);
        case kGEBSizeTypePercent:
            return GESize(percentOf(w, containerSize.width), percentOf(h, containerSize.height));
        case kGEBSizeTypeContainerMinus:
            // Stored values are insets from the container: width 20 in a 480-wide container gives
            // 460.
            return GESize(containerSize.width - w, containerSize.height - h);
        case kGEBSizeTypePercentWidth:
            return GESize(percentOf(w, containerSize.width), h);
        case kGEBSizeTypePercentHeight:
            return GESize(w, percentOf(h, containerSize.height));
        case kGEBSizeTypeLayoutScaled: {
            const float scale = GEBReader::layoutScale();
            return GESize(w * scale, h * scale);
        }
        default:
            return GESize(w, h);
    }
}

void gebApplyScale(GENode* node, float scaleX, float scaleY, int type) {
    // Only type 1 scales; any other type, known or not, sets the stored values as given.
    if (type == kGEBScaleTypeLayoutScaled) {
        const float scale = GEBReader::layoutScale();
        scaleX *= scale;
        scaleY *= scale;
    }
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
}

}  // namespace engine::extension

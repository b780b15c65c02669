#pragma once

#include "GEPoint.h"
#include "GESize.h"

namespace engine {
class GENode;
}

namespace engine::extension {

// How a scene file stores a position: relative to a corner, in percent of the
// container or multiplied by the layout scale.
enum GEBPositionType {
    kGEBPositionTypeRelativeBottomLeft = 0,
    kGEBPositionTypeRelativeTopLeft = 1,
    kGEBPositionTypeRelativeTopRight = 2,
    kGEBPositionTypeRelativeBottomRight = 3,
    kGEBPositionTypePercent = 4,
    kGEBPositionTypeMultiplyResolution = 5,
};

enum GEBSizeType {
    kGEBSizeTypeAbsolute = 0,
    kGEBSizeTypePercent = 1,
    kGEBSizeTypeRelativeContainer = 2,
    kGEBSizeTypeHorizontalPercent = 3,
    kGEBSizeTypeVerticalPercent = 4,
    kGEBSizeTypeMultiplyResolution = 5,
};

enum GEBScaleType {
    kGEBScaleTypeAbsolute = 0,
    kGEBScaleTypeMultiplyResolution = 1,
};

// The stored point converted against the container; (0, 0) for an unknown type.
GEPoint gebResolvePosition(const GEPoint& point, int type, const GESize& containerSize);
// The stored size converted against the container; unchanged for an unknown type.
GESize gebResolveSize(const GESize& size, int type, const GESize& containerSize);
// Sets the node's x then y scale, both times the layout scale for type 1.
void gebApplyScale(GENode* node, float scaleX, float scaleY, int type);

}  // namespace engine::extension

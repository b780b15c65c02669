#pragma once

#include "engine/core/GEPoint.h"
#include "engine/core/GESize.h"

namespace engine {
class GENode;
}

namespace engine::extension {

// How a scene file stores a position: relative to a corner, in percent of the
// container or multiplied by the layout scale.
enum GEBPositionType {
    kGEBPositionTypeBottomLeft = 0,
    kGEBPositionTypeTopLeft = 1,
    kGEBPositionTypeTopRight = 2,
    kGEBPositionTypeBottomRight = 3,
    kGEBPositionTypePercent = 4,
    kGEBPositionTypeLayoutScaled = 5,
};

enum GEBSizeType {
    kGEBSizeTypeAbsolute = 0,
    kGEBSizeTypePercent = 1,
    kGEBSizeTypeContainerMinus = 2,
    kGEBSizeTypePercentWidth = 3,
    kGEBSizeTypePercentHeight = 4,
    kGEBSizeTypeLayoutScaled = 5,
};

enum GEBScaleType {
    kGEBScaleTypeAsStored = 0,
    kGEBScaleTypeLayoutScaled = 1,
};

// The stored point converted against the container; (0, 0) for an unknown type.
GEPoint gebResolvePosition(const GEPoint& point, int type, const GESize& containerSize);
// The stored size converted against the container; unchanged for an unknown type.
GESize gebResolveSize(const GESize& size, int type, const GESize& containerSize);
// Sets the node's x then y scale, both times the layout scale for type 1.
void gebApplyScale(GENode* node, float scaleX, float scaleY, int type);

}  // namespace engine::extension

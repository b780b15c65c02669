#pragma once

#include "engine/core/GEPoint.h"
#include "engine/core/GERect.h"

namespace VRKLibrary {

// Where an object is and where its collision box lies relative to it.
class VRKBasePosition {
public:
    VRKBasePosition();
    virtual ~VRKBasePosition();

    // Kept for the owner's use.
    engine::GERect bounds;
    // The position in world points.
    engine::GEPoint point;
    // Origin: the offset of the box's lower-left corner from point; size: the box's size.
    engine::GERect collisionBox;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

}  // namespace VRKLibrary

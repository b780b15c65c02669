/*
 * Builds and frees the frame list of one animation record: the constructor copies the given array,
 * or makes an empty one for null, and retains it; the destructor releases it.
 */
#include "game/foundation/VRKAnimationData.h"

#include "engine/core/GEArray.h"

namespace VRKLibrary {

VRKAnimationData::VRKAnimationData(engine::GEArray* sourceFrames, float delay) : frameDelay(delay) {
    frames = sourceFrames != nullptr ? engine::GEArray::createWithArray(sourceFrames) : engine::GEArray::create();
    frames->retain();
}

VRKAnimationData::~VRKAnimationData() {
    if (frames != nullptr) {
        frames->release();
    }
}

}  // namespace VRKLibrary

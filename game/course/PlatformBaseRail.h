#pragma once

#include "game/course/TWLPlatform.h"

namespace VRKLibrary {

// A piece of the rail high above the course, hanging from its top edge;
// rails have no floor under them.
class PlatformBaseRail : public TWLPlatform {
public:
    PlatformBaseRail(int kind, engine::GESpriteFrame* frame, float x);
    ~PlatformBaseRail() override;
};

}  // namespace VRKLibrary

#pragma once

#include "game/course/JellyItemObject.h"

namespace VRKLibrary {

// The giant item: the runner grows.
class JellyGiganticGingerObject : public JellyItemObject {
public:
    JellyGiganticGingerObject() : JellyItemObject(kRow) {}

private:
    static constexpr Row kRow = {"item04_biggest0", 3, 12, true, &TWLGetJellyProtocol::onGiganticJelly, false};
};

}  // namespace VRKLibrary

#pragma once

#include "game/course/JellyItemObject.h"

namespace VRKLibrary {

// The coin maker item: obstacles turn into coins.
class JellyTransformSilverObject : public JellyItemObject {
public:
    JellyTransformSilverObject() : JellyItemObject(kRow) {}

private:
    static constexpr Row kRow = {"item06_coin0", 7, 14, true, &TWLGetJellyProtocol::onCoinJelly, false};
};

}  // namespace VRKLibrary

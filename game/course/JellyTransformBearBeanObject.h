#pragma once

#include "game/course/JellyItemObject.h"

namespace VRKLibrary {

// The bear-bean maker item: beans ahead turn into bear beans.
class JellyTransformBearBeanObject : public JellyItemObject {
public:
    JellyTransformBearBeanObject() : JellyItemObject(kRow) {}

private:
    static constexpr Row kRow = {"item07_sjelly0", 8, 15, true, &TWLGetJellyProtocol::onBearBeanJelly, false};
};

}  // namespace VRKLibrary

#pragma once

#include "game/course/JellyItemObject.h"

namespace VRKLibrary {

// The fever item: fills the fever gauge.
class JellyFeverComboObject : public JellyItemObject {
public:
    JellyFeverComboObject() : JellyItemObject(kRow) {}

private:
    static constexpr Row kRow = {"item02_fever0", 2, 10, true, &TWLGetJellyProtocol::onFeverJelly, false};
};

}  // namespace VRKLibrary

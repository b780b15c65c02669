#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// ScreenId::kBoostShopTest: the other edition's boost shop panels on an empty
// screen, the slot panel in the corner and the info panel beside it.
class T_BoostShopEventTarget : public BlankET {
public:
    static constexpr float kInfoPanelX = 240.0f;
    static constexpr float kInfoPanelY = 20.0f;

    void buildUI() override;
    void releaseUI() override;
};

}  // namespace VRKLibrary

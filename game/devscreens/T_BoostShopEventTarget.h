#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// ScreenId::kBoostShopTest: the other edition's boost shop panels on an empty
// screen, the info panel beside the slot panel, the pair whole and in the
// middle of any view (scaled down where the view is narrower than both).
class T_BoostShopEventTarget : public BlankET {
public:
    // The info panel's height over the slot panel's bottom.
    static constexpr float kInfoPanelY = 20.0f;
    // The least room left between the panels and the view's edges.
    static constexpr float kViewMargin = 6.0f;

    void buildUI() override;
    void releaseUI() override;
};

}  // namespace VRKLibrary

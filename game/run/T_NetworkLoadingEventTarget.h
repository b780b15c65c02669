#pragma once

#include "game/foundation/BlankET.h"

namespace engine {
class GELayerColor;
}

namespace VRKLibrary {

// The overlay that waits for a server answer (ScreenId::kNetworkWait): a dark
// veil and a turning timer; the screens below get no input while it is up.
// Whoever pushed it pops it when the answer has come.
class T_NetworkLoadingEventTarget : public BlankET {
public:
    static constexpr const char* kTimerSheet = "timer.plist";
    static constexpr int kTimerFrameCount = 12;
    static constexpr float kTimerFrameDelay = 0.07f;

    bool blocksInputBelow() override { return true; }
    void buildUI() override;
    void releaseUI() override;

private:
    engine::GELayerColor* m_veil = nullptr;
};

}  // namespace VRKLibrary

#pragma once

namespace VRKLibrary {

// What the lobby's panels ask of the lobby (ScreenId::kLobby): to switch its
// content. The lobby implements it; a panel that finds no lobby in the
// registry, or a kLobby screen without it, does nothing.
class TWLLobbyContentSwitch {
public:
    static constexpr int kRankingMode = 1;
    static constexpr int kBoostMode = 4;

    virtual ~TWLLobbyContentSwitch() = default;
    virtual void setContentMode(int mode) = 0;

    // The registered lobby switches to the mode, when there is one.
    static void switchLobbyTo(int mode);
};

}  // namespace VRKLibrary

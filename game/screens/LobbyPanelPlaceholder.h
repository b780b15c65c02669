#pragma once

#include "engine/core/GENode.h"

namespace VRKLibrary {

// Stands in for a content panel of the lobby until the real panel is built:
// a dark card of the panels' size with the panel's name on it, so the lobby's
// modes and their card flips can be seen and driven.
class LobbyPanelPlaceholder : public engine::GENode {
public:
    static constexpr float kWidth = 292.0f;
    static constexpr float kHeight = 291.0f;

    explicit LobbyPanelPlaceholder(const char* title);
};

}  // namespace VRKLibrary

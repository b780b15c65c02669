#pragma once

#include "engine/render/GEMenuItemImage.h"

namespace engine {

// The game's image button: a GEMenuItemImage of its own type, so that screens
// can tell the buttons of their scene files apart. Its two loaders darken the
// pressed and disabled images or make every image transparent.
class VRKMenuitemImage : public GEMenuItemImage {
public:
    static VRKMenuitemImage* create();

    // Colour (100, 100, 100) on the selected, then the disabled image.
    void darkenSelectedAndDisabledImages();
    // Opacity 0 on the normal, selected and disabled images.
    void makeTransparent();

    static constexpr Color3B kDarkenColor = {100, 100, 100};
};

}  // namespace engine

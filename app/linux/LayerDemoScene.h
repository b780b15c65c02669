#pragma once

#include "engine/core/GEScene.h"

// A scene of colour and gradient layers with known colours, for looking at
// the layers and for checking their pixels: a blue background, a red colour
// layer over the lower left quarter and a yellow-to-cyan gradient from left
// to right over the upper half.
class LayerDemoScene : public engine::GEScene {
public:
    static LayerDemoScene* create();
    bool init();
};

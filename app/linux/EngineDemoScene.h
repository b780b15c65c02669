#pragma once

#include "engine/core/GEScene.h"

// What the app shows until the game exists: a few coloured shapes, one of
// them turning, laid out on the window.
class EngineDemoScene : public engine::GEScene {
public:
    static EngineDemoScene* create();

    bool init();
};

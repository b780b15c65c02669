#pragma once

#include "engine/core/GENode.h"

namespace engine {

// The root node the director runs. Placed by its origin and as large as the window.
class GEScene : public GENode {
public:
    GEScene();
    ~GEScene() override;

    static GEScene* create();
    bool init();
};

}  // namespace engine

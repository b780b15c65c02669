#pragma once

#include "engine/render/GEMenuItem.h"

namespace engine::extension {

// A menu callback resolved from a scene file; the target is not retained.
struct GEBMenuBinding {
    SEL_MenuHandler handler = nullptr;
    GEObject* target = nullptr;
};

}  // namespace engine::extension

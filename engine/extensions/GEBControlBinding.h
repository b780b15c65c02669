#pragma once

#include "engine/extensions/GEBSelectorResolver.h"

namespace engine::extension {

// A control callback resolved from a scene file; the target is not retained.
struct GEBControlBinding {
    SEL_ControlHandler handler = nullptr;
    GEObject* target = nullptr;
    GEControlEvent controlEvents = 0;
};

}  // namespace engine::extension

#pragma once

#include "engine/core/GEObject.h"
#include "engine/render/GEMenuItem.h"

namespace engine {
class GEString;
}

namespace engine::extension {

// One control event bit, or a mask of several.
using GEControlEvent = unsigned int;
// A member function of a target called with the sending control and the event.
using SEL_ControlHandler = void (GEObject::*)(GEObject* sender, GEControlEvent event);

// Implemented by the owners of scene files that bind button callbacks by name.
class GEBSelectorResolver {
public:
    virtual ~GEBSelectorResolver() = default;

    // Null for a name the target does not handle.
    virtual SEL_MenuHandler resolveMenuItemSelector(GEObject* target, GEString* selectorName) = 0;
    virtual SEL_ControlHandler resolveControlSelector(GEObject* target, GEString* selectorName) = 0;
};

}  // namespace engine::extension

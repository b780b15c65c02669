/*
 * Makes the layer a touch target that runs ahead of the game's controls and claims every touch it
 * is offered.
 */
#include "game/foundation/VRKModalLayer.h"

#include "engine/core/GEDirector.h"
#include "engine/core/GETouchDispatcher.h"

namespace VRKLibrary {

void VRKModalLayer::registerWithTouchDispatcher() {
    // Without a dispatcher the layer is never registered and gets no touches at all.
    if (engine::GETouchDispatcher* dispatcher = engine::GEDirector::sharedDirector()->getTouchDispatcher()) {
        dispatcher->addTargetedDelegate(this, kTouchPriority, true);
    }
}

bool VRKModalLayer::touchBegan(engine::GETouch*, void*) {
    // Claiming each touch as it begins is what keeps it from anything below the layer.
    return true;
}

}  // namespace VRKLibrary

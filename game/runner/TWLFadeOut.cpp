/*
 * Lowers an effect's opacity in a straight line over the given seconds, through the node's colour
 * protocol.
 */
#include "game/runner/TWLFadeOut.h"

#include "engine/core/GENode.h"
#include "engine/render/GEProtocols.h"
#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

TWLFadeOut::TWLFadeOut(TWLEffect* fadingEffect, float seconds) : owner(fadingEffect), duration(seconds) {}

void TWLFadeOut::update(float dt) {
    elapsed += dt;
    // After the time is up, the last opacity set stays. A zero or negative duration, or a null
    // owner, changes nothing.
    if (elapsed > duration || duration <= 0.0f || owner == nullptr) {
        return;
    }
    if (auto* picture = dynamic_cast<engine::GERGBAProtocol*>(owner->getNode())) {
        // With a duration of 2 and an elapsed time of 0.5: (1 - 0.25) * 255 = 191.25, which
        // truncates to 191.
        picture->setOpacity(static_cast<unsigned char>(static_cast<int>((1.0f - elapsed / duration) * 255.0f)));
    }
}

}  // namespace VRKLibrary

/*
 * Fade-out action: each update sets the opacity to 255 times the remaining fraction on targets
 * that take colour. Reversing it gives a fade-in of the same duration.
 */
#include "engine/render/GEFadeOut.h"

#include "engine/core/GECreate.h"
#include "engine/core/GENode.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEFadeIn.h"
#include "engine/render/GEProtocols.h"

namespace engine {

GEFadeOut* GEFadeOut::create(float duration) {
    return createInitialised<GEFadeOut>([&](GEFadeOut* action) { return action->initWithDuration(duration); });
}

GEObject* GEFadeOut::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEFadeOut>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    return copy;
}

void GEFadeOut::update(float time) {
    auto* rgba = dynamic_cast<GERGBAProtocol*>(m_target);
    if (rgba != nullptr) {
        // t = 0 gives 255 and t = 1 gives 0, so the fade ends fully transparent.
        rgba->setOpacity(byteFromFloat(255.0f * (1.0f - time)));
    }
}

GEFiniteTimeAction* GEFadeOut::reverse() {
    return GEFadeIn::create(m_duration);
}

}  // namespace engine

/*
 * Fade-in action: each update sets the target's opacity to 255 times the elapsed fraction, but
 * only when the target takes colour. Its reverse is a fade-out of equal duration.
 */
#include "engine/render/GEFadeIn.h"

#include "engine/core/GECreate.h"
#include "engine/core/GENode.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEFadeOut.h"
#include "engine/render/GEProtocols.h"

namespace engine {

GEFadeIn* GEFadeIn::create(float duration) {
    return createInitialised<GEFadeIn>([&](GEFadeIn* action) { return action->initWithDuration(duration); });
}

GEObject* GEFadeIn::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEFadeIn>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    return copy;
}

void GEFadeIn::update(float time) {
    auto* rgba = dynamic_cast<GERGBAProtocol*>(m_target);
    if (rgba != nullptr) {
        // At t = 0.5 this sends byteFromFloat(127.5), and t = 1 gives 255.
        rgba->setOpacity(byteFromFloat(255.0f * time));
    }
}

GEFiniteTimeAction* GEFadeIn::reverse() {
    return GEFadeOut::create(m_duration);
}

}  // namespace engine

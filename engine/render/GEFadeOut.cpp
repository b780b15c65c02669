#include "GEFadeOut.h"

#include "ActionCopyTarget.h"
#include "GEFadeIn.h"
#include "GENode.h"
#include "GEProtocols.h"

namespace engine {

GEFadeOut* GEFadeOut::create(float duration) {
    auto* action = new GEFadeOut();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

GEObject* GEFadeOut::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEFadeOut>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    return copy;
}

void GEFadeOut::update(float time) {
    auto* rgba = dynamic_cast<GERGBAProtocol*>(m_pTarget);
    if (rgba != nullptr) {
        rgba->setOpacity(byteFromFloat(255.0f * (1.0f - time)));
    }
}

GEFiniteTimeAction* GEFadeOut::reverse() {
    return GEFadeIn::create(m_fDuration);
}

}  // namespace engine

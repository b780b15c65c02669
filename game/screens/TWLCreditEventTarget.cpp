/*
 * Rolls the credits once the popup has opened: the scroll view's offset is animated to (0, 0) over
 * kRollDuration, 15 seconds, and nothing happens without a scroll view.
 */
#include "game/screens/TWLCreditEventTarget.h"

#include "engine/extensions/GEScrollView.h"

namespace VRKLibrary {

TWLCreditEventTarget::TWLCreditEventTarget() : TWLTextPageEventTarget(kTitle, kPageFile, false) {}

void TWLCreditEventTarget::onOpened() {
    if (getScrollView() != nullptr) {
        getScrollView()->setContentOffsetAnimated(engine::GEPoint(0.0f, 0.0f), kRollDuration);
    }
}

}  // namespace VRKLibrary

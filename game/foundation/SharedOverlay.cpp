/*
 * Keeps a list of holders for one overlay screen in the manager's stack, pushing the overlay on a
 * hold and popping it when the last holder releases. Each call first drops holds left over from an
 * overlay that is no longer shown.
 */
#include "game/foundation/SharedOverlay.h"

#include <algorithm>

#include "game/foundation/VRKEventTargetManager.h"

namespace VRKLibrary {

SharedOverlay::SharedOverlay(VRKEventTargetManager& screens, int overlayId)
    : m_screens(screens), m_overlayId(overlayId) {}

VRKEventTarget* SharedOverlay::overlay() const { return m_screens.findTarget(m_overlayId); }

bool SharedOverlay::isShown() const {
    VRKEventTarget* target = overlay();
    return target != nullptr && m_screens.isShown(target);
}

bool SharedOverlay::isHeldBy(const void* holder) const {
    return isShown() && std::find(m_holders.begin(), m_holders.end(), holder) != m_holders.end();
}

void SharedOverlay::forgetHoldsUnlessShown() {
    if (!isShown()) {
        m_holders.clear();
    }
}

void SharedOverlay::hold(const void* holder) {
    forgetHoldsUnlessShown();
    VRKEventTarget* target = overlay();
    if (target == nullptr) {
        return;
    }
    // While the screens are locked the stack stays as it is, and the hold counts only if the
    // overlay is already shown.
    if (!m_screens.isLocked()) {
        const bool onTop = !m_screens.getShownTargets().empty() && m_screens.getShownTargets().back() == target;
        if (!onTop) {
            // Under a popup that came later the overlay would let that popup's
            // buttons be pressed while this wait goes on.
            if (m_screens.isShown(target)) {
                m_screens.popTarget(target);
            }
            m_screens.pushTarget(m_overlayId);
        }
    }
    m_screens.runTargets(false);
    // The hold is recorded only once the overlay is actually on the stack.
    if (isShown() && std::find(m_holders.begin(), m_holders.end(), holder) == m_holders.end()) {
        m_holders.push_back(holder);
    }
}

void SharedOverlay::release(const void* holder) {
    forgetHoldsUnlessShown();
    m_holders.erase(std::remove(m_holders.begin(), m_holders.end(), holder), m_holders.end());
    // With A and B holding, A's release leaves the overlay up and B's then pops it; while the
    // screens are locked it stays up, unheld.
    if (m_holders.empty() && isShown() && !m_screens.isLocked()) {
        m_screens.popTarget(overlay());
    }
}

}  // namespace VRKLibrary

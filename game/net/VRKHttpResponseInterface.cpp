/*
 * Keeps a listener's registrations in step with the manager's lists. Leaving nulls the listener's
 * entries instead of erasing them, and destruction leaves every list that still names it, so
 * pending requests complete without it.
 */
#include "game/net/VRKHttpResponseInterface.h"

#include <algorithm>

namespace VRKLibrary {

VRKHttpResponseInterface::~VRKHttpResponseInterface() {
    while (!m_registrations.empty()) {
        // Each leave drops all registrations of that list, so the loop shrinks and ends.
        leave(m_registrations.back());
    }
}

void VRKHttpResponseInterface::leave(VRKHttpListenerList* list) {
    // Marked, not erased: the manager may be walking the list.
    std::replace(list->begin(), list->end(), static_cast<VRKHttpResponseInterface*>(this),
                 static_cast<VRKHttpResponseInterface*>(nullptr));
    m_registrations.erase(std::remove(m_registrations.begin(), m_registrations.end(), list), m_registrations.end());
}

void VRKHttpResponseInterface::removeRegistration(const VRKHttpListenerList* list) {
    const auto found = std::find(m_registrations.begin(), m_registrations.end(), list);
    if (found != m_registrations.end()) {
        m_registrations.erase(found);
    }
}

}  // namespace VRKLibrary

#include "game/net/VRKHttpResponseInterface.h"

#include <algorithm>

namespace VRKLibrary {

VRKHttpResponseInterface::~VRKHttpResponseInterface() {
    // Marked, not erased: the manager may be walking one of these lists.
    for (VRKHttpListenerList* list : m_registrations) {
        std::replace(list->begin(), list->end(), static_cast<VRKHttpResponseInterface*>(this),
                     static_cast<VRKHttpResponseInterface*>(nullptr));
    }
}

void VRKHttpResponseInterface::removeRegistration(const VRKHttpListenerList* list) {
    const auto found = std::find(m_registrations.begin(), m_registrations.end(), list);
    if (found != m_registrations.end()) {
        m_registrations.erase(found);
    }
}

}  // namespace VRKLibrary

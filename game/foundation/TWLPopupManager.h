#pragma once

#include <list>

#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

class VRKEventTarget;

// Remembers the shop screen that sent the player on to the coin or gem shop,
// so that the next move to another shop closes it too. It shows nothing; it
// only pops screens through the game's screen manager.
class TWLPopupManager : public VRKSingleton<TWLPopupManager> {
public:
    ~TWLPopupManager() override = default;

    // Pops every remembered screen, in the order remembered, then forgets them.
    void closeAllPopups();
    // Pops every remembered screen but keep, then remembers keep alone
    // (whether or not it was remembered before). A null keep leaves the list empty.
    void closeAllPopupsExcept(VRKEventTarget* keep);

    // The remembered screens, oldest first; not retained. At most one after
    // either operation.
    const std::list<VRKEventTarget*>& getPopups() const { return m_popups; }

private:
    friend class VRKSingleton<TWLPopupManager>;
    TWLPopupManager() = default;

    std::list<VRKEventTarget*> m_popups;
};

}  // namespace VRKLibrary

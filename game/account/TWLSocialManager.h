#pragma once

#include <memory>

#include "game/account/VRKSocialUser.h"

// Stand-in for the game's social manager until the game's own class takes
// its place: it holds the player's own user, which nobody has logged in yet
// unless a test or tool put one there.
class TWLSocialManager {
public:
    // Created on first use; lives until the process ends.
    static TWLSocialManager* getInstance();

    // The player's own user, or null.
    VRKSocialUser* getMe() const { return m_me.get(); }
    void setMe(std::unique_ptr<VRKSocialUser> me) { m_me = std::move(me); }

private:
    TWLSocialManager() = default;

    std::unique_ptr<VRKSocialUser> m_me;
};

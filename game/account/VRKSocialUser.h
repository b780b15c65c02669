#pragma once

#include <memory>

#include "game/account/VRKLoginData.h"

// Stand-in for the game's user record until the game's own class takes its
// place: a user that may carry login data.
class VRKSocialUser {
public:
    explicit VRKSocialUser(std::unique_ptr<VRKLoginData> loginData) : m_loginData(std::move(loginData)) {}

    // Null when the user has no login data.
    VRKLoginData* getLoginData() const { return m_loginData.get(); }

private:
    std::unique_ptr<VRKLoginData> m_loginData;
};

#pragma once

#include <string>

#include "game/account/VRKSocialLoginData.h"

namespace VRKLibrary {

// The kinds whose social id is a plain text of the game's own (types 1 to 5):
// logging in only takes the user name as the social id, at once and without
// telling the listener; the caller goes on right after.
class VRKPlainLoginData : public VRKSocialLoginData {
public:
    void login() override { m_socialId = getUserName(); }
    void applyMemberInfo(engine::GEDictionary*) override {}
    void logout() override {}
    std::string& getSocialId() override { return m_socialId; }
    void setSocialId(const std::string& socialId) { m_socialId = socialId; }

protected:
    explicit VRKPlainLoginData(int loginType) : VRKSocialLoginData(loginType) {}

private:
    std::string m_socialId;
};

}  // namespace VRKLibrary

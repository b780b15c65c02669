#pragma once

#include <string>

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

class VRKSocialLoginDelegate;

// Through which kind of account a user (the player or a friend) is known:
// the login type, the user name and the social id of that account. The
// player's own login data also logs in and out and tells its listener.
class VRKSocialLoginData {
public:
    static constexpr int kLoginTypeOfflineTest = 1;
    static constexpr int kLoginTypeOffline = 2;
    static constexpr int kLoginTypeDummy = 3;
    static constexpr int kLoginTypeCoveredDummy = 4;
    static constexpr int kLoginTypeGuest = 5;
    static constexpr int kLoginTypeFacebook = 6;
    static constexpr int kLoginTypeMessenger = 7;

    virtual ~VRKSocialLoginData() = default;

    virtual void login() = 0;
    // Takes what the server says of the member.
    virtual void applyMemberInfo(engine::GEDictionary* memberInfo) = 0;
    virtual void logout() = 0;
    virtual void requestUserInfo() {}
    // A null text empties the name.
    virtual void setUserName(const char* userName);
    virtual const std::string& getUserName() const { return m_userName; }
    virtual std::string& getSocialId() = 0;

    int getLoginType() const { return m_loginType; }
    // True for the player's own account; a friend's is false.
    bool isOwnAccount() const { return m_ownAccount; }
    void setOwnAccount(bool own) { m_ownAccount = own; }
    // Not owned; friends have none.
    VRKSocialLoginDelegate* getListener() const { return m_pListener; }
    void setListener(VRKSocialLoginDelegate* listener) { m_pListener = listener; }

    VRKSocialLoginData(const VRKSocialLoginData&) = delete;
    VRKSocialLoginData& operator=(const VRKSocialLoginData&) = delete;

protected:
    explicit VRKSocialLoginData(int loginType) : m_loginType(loginType) {}

private:
    bool m_ownAccount = false;
    int m_loginType;
    std::string m_userName;
    VRKSocialLoginDelegate* m_pListener = nullptr;
};

}  // namespace VRKLibrary

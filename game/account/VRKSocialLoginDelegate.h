#pragma once

namespace VRKLibrary {

// Told the outcome of a login data's login, logout and user-info requests.
class VRKSocialLoginDelegate {
public:
    static constexpr int kLoginDone = 0;
    static constexpr int kLoginFailed = 1;
    static constexpr int kLoginRefused = 2;

    virtual ~VRKSocialLoginDelegate() = default;

    // 0 logged in with the user's data known; 1 the login failed or the
    // session is not open; 2 the login was refused.
    virtual void onSocialLogin(int result) = 0;
    // 0 logged out; 1 failed.
    virtual void onSocialLogout(int result);
    // 0 the user info and friend lists arrived; 1 failed.
    virtual void onSocialUserInfo(int result);
};

inline void VRKSocialLoginDelegate::onSocialLogout(int) {}

inline void VRKSocialLoginDelegate::onSocialUserInfo(int) {}

}  // namespace VRKLibrary

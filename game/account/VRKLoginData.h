#pragma once

// Stand-in for the game's login data until the game's own class takes its
// place: only the login type that the platform delegate reads.
class VRKLoginData {
public:
    // The social network's login type.
    static constexpr int kLoginTypeSocialNetwork = 6;

    explicit VRKLoginData(int loginType) : m_loginType(loginType) {}

    int getLoginType() const { return m_loginType; }

private:
    int m_loginType;
};

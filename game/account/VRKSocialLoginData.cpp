/*
 * Stores a copy of the user name; null stores empty text.
 */
#include "game/account/VRKSocialLoginData.h"

namespace VRKLibrary {

void VRKSocialLoginData::setUserName(const char* userName) {
    m_userName = userName != nullptr ? userName : "";
}

}  // namespace VRKLibrary

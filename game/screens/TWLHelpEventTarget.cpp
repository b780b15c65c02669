/*
 * Shows the help page, which scrolls by touch. The offline page is chosen only when a current
 * player exists and is an offline user.
 */
#include "game/screens/TWLHelpEventTarget.h"

#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"

namespace VRKLibrary {

TWLHelpEventTarget::TWLHelpEventTarget() : TWLTextPageEventTarget(kTitle, kPageFile, true) {}

const char* TWLHelpEventTarget::pageFile() const {
    const TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    return me != nullptr && me->isOfflineUser() ? kOfflinePageFile : kPageFile;
}

}  // namespace VRKLibrary

#pragma once

#include <memory>
#include <string>

#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

class TWLFileDownloadManagerDelegate;
class TWLNoticeServerManagerDelegate;
class TWLSocialManager;
class VRKSocialLoginData;

// What the two editions' data connects ask of the account while they load.
namespace dataconnect {

// The real-money item list's path, as the stuff catalogue knows it (its
// usual path before there is a catalogue).
bool isCashItemListPath(const std::string& path);

// Whether a user of the social manager still holds the login data: the
// manager owns a login data it was given, and may have let it go since.
bool isHeldBySocialManager(const VRKSocialLoginData* loginData);

// Whether the connect's login data still exists: its own until the social
// manager is given it, then only while the manager holds it.
bool isLoginDataAlive(const VRKSocialLoginData* loginData, bool unclaimed);

// A check or pass still running must not tell a connect that is gone: the
// notice and download managers forget it (when they exist at all).
void forgetConnect(const TWLNoticeServerManagerDelegate* notices, const TWLFileDownloadManagerDelegate* downloads);

TWLSocialManager* social();

// A step or a result to the connect's delegate, when it has one; a result
// also marks the social manager ready. The delegate may end the connect: the
// caller touches nothing of it afterwards. For the delegates of both
// editions' connects.
template <class Delegate>
void report(Delegate* delegate, int number, bool isResult);
// A listener list of the connect alone.
std::unique_ptr<VRKHttpListenerList> only(VRKHttpResponseInterface* listener);

}  // namespace dataconnect

}  // namespace VRKLibrary

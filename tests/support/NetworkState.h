#pragma once

#include "game/foundation/VRKNotificationIOS.h"
#include "game/net/DownloadModule.h"
#include "game/net/DownloadModuleWrapper.h"
#include "game/net/FakeServer.h"
#include "game/net/TWLFileDownloadManager.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/net/TWLNotificationManager.h"
#include "game/net/TWLTimeManager.h"
#include "tests/support/GameState.h"

namespace testsupport {

// The network's services put back as a new process finds them: the module
// downloads, the notice check, the file downloads, the notifications (the
// platform's too), the clock and, last, the request manager, which stops the
// fake server; the fake server's tick is its own again.
inline void forgetNetworkServices() {
    forgetSingletons<DownloadModuleWrapper>();
    DownloadModule::purgeSharedManager();
    forgetSingletons<VRKLibrary::TWLNoticeServerManager, VRKLibrary::TWLFileDownloadManager,
                     VRKLibrary::TWLNotificationManager>();
    VRKNotificationIOS::purgeSharedNotification();
    forgetSingletons<TWLTimeManager, VRKLibrary::TWLHttpRequestManager>();
    VRKLibrary::FakeServer::setTickInterval(VRKLibrary::FakeServer::kTickInterval);
}

}  // namespace testsupport

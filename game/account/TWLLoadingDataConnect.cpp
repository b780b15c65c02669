/*
 * After a log line, reports the failure step (6) to a non-null delegate at once, without logging
 * anyone in; the fromTitle flag is not read.
 */
#include "game/account/TWLLoadingDataConnect.h"

#include "engine/platform/GELog.h"
#include "game/account/TWLLoadingDataConnectDelegate.h"

namespace VRKLibrary {

void TWLLoadingDataConnect::start(TWLLoadingDataConnectDelegate* delegate, bool) {
    engine::GELog("TWLLoadingDataConnect: the login and loading flow is not built yet; the login fails");
    if (delegate != nullptr) {
        delegate->onLoadingStep(TWLLoadingDataConnectDelegate::kStepFailed);
    }
}

}  // namespace VRKLibrary

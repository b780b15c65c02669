#pragma once

#include "engine/core/GEObject.h"
#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// ScreenId::kNotificationTest: schedules and cancels local notifications by
// hand, each ten seconds after the press on the device's clock.
class T_LocalNotificationTestEventTarget : public BlankET {
public:
    static constexpr double kFireDelaySeconds = 10;

    void buildUI() override;
    void releaseUI() override;

    void actionTitleScene(engine::GEObject* sender);
    void actionAddNoti1(engine::GEObject* sender);
    void actionAddNoti2(engine::GEObject* sender);
    void actionCancelNoti1(engine::GEObject* sender);
    void actionCancelAll(engine::GEObject* sender);
};

}  // namespace VRKLibrary

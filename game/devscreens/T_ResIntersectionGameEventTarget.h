#pragma once

#include "engine/core/GEObject.h"
#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// ScreenId::kResourceFork: the fork between the real start-up and the test
// screens. Each choice sets the debug switch that makes a run's results end on
// the developer screens, then opens its screen as a new scene.
class T_ResIntersectionGameEventTarget : public BlankET {
public:

    void buildUI() override;
    void releaseUI() override;

    void actionRealResource(engine::GEObject* sender);
    void actionFakeResource(engine::GEObject* sender);
    void actionDownloadModule(engine::GEObject* sender);
};

}  // namespace VRKLibrary

#pragma once

#include "engine/core/GEObject.h"
#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// ScreenId::kInHouseMenu: the in-house test menu. Back goes to the resource
// fork, Noti Test to the notification test and, in the other edition only,
// Messenger Test to the messenger-platform test screens.
class T_MaltovinTestEventTarget : public BlankET {
public:

    void buildUI() override;
    void releaseUI() override;

    void actionBack(engine::GEObject* sender);
    void actionMessengerTest(engine::GEObject* sender);
    void actionNotiTest(engine::GEObject* sender);
};

}  // namespace VRKLibrary

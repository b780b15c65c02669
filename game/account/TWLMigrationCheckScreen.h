#pragma once

#include "game/account/TWLGuestMigrationDataConnectDelegate.h"

namespace VRKLibrary {

// The migration screen as the application-state handling sees it: while it
// says so, the game's return to the foreground stops the migration (state 6).
class TWLMigrationCheckScreen : public TWLGuestMigrationDataConnectDelegate {
public:

    virtual bool isCancelOnForeground() const = 0;
};

}  // namespace VRKLibrary

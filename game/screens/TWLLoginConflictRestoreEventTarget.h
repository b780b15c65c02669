#pragma once

#include "game/screens/TWLLoginConflictLoadEventTarget.h"

namespace VRKLibrary {

// ScreenId::kLoginConflictRestore: confirms keeping the device's data: the
// guest's account remains and the social network's game account is retired.
// The confirm of kLoginConflictLoad with its own layout.
class TWLLoginConflictRestoreEventTarget : public TWLLoginConflictLoadEventTarget {
public:
    static constexpr char kRestoreLayoutFile[] = "c_popup_login_conflict_confirm.gebi";

    void loadLayout() override;
};

}  // namespace VRKLibrary

#pragma once

namespace VRKLibrary {

// Told each step of a guest's move to the social network.
class TWLGuestMigrationDataConnectDelegate {
public:
    virtual ~TWLGuestMigrationDataConnectDelegate() = default;
    // 1 login started, 2 check sent, 3 the player must choose an account,
    // 4 move sent, 5 done, 6 stopped (error or cancel).
    virtual void onMigrationState(int state) = 0;
};

}  // namespace VRKLibrary

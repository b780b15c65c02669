#pragma once

#include <string>

#include "game/account/VRKFacebookDelegate.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// Sends a run's score to the player's score entry on the social network: a
// graph request the player never sees, made only with the publishing
// permission. The answer is not looked at. Main thread only.
class TWLFacebookOpenGraphManager : public VRKSingleton<TWLFacebookOpenGraphManager>, public VRKFacebookDelegate {
public:
    void postScore(int score);
    void onGraphRequestLoaded(bool ok, const std::string& response, const std::string& graphPath,
                              const std::string& fields) override;

    // Ends the instance; tests start each case afresh.
    static void purgeInstance() { delete existingInstance(); }

private:
    friend class VRKSingleton<TWLFacebookOpenGraphManager>;
    TWLFacebookOpenGraphManager() = default;
};

}  // namespace VRKLibrary

#pragma once

#include <memory>

#include "game/account/TWLPlayResultSender.h"

namespace VRKLibrary {

// The end of a run's report through the run's play data: the social manager
// asks it for the after-play call and the score post. Registered with
// TWLSocialManager::setPlayResultSender at launch.
class TWLPlayDataResultSender : public TWLPlayResultSender {
public:
    void requestAfterPlay(std::unique_ptr<VRKHttpListenerList> listeners, bool manualFailureHandling) override;
    void postScoreToSocialNetwork() override;
};

}  // namespace VRKLibrary

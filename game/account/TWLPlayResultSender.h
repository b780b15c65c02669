#pragma once

#include <memory>

#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

// What the social manager's end of a run asks of the run's play data: the
// after-play report to the game server and the score post to the social
// network. The play data registers itself with the social manager.
class TWLPlayResultSender {
public:
    virtual ~TWLPlayResultSender() = default;

    // "game/afterPlay.vq" with the run's result; manual failure handling
    // tells the listeners of a failure instead of the connection-fail popup.
    virtual void requestAfterPlay(std::unique_ptr<VRKHttpListenerList> listeners, bool manualFailureHandling) = 0;
    // The run's final score to the social network.
    virtual void postScoreToSocialNetwork() = 0;
};

}  // namespace VRKLibrary

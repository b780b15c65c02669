/*
 * Forwards the social manager's end-of-run requests to the play-data singleton, which sends the
 * after-play call and posts the score.
 */
#include "game/run/TWLPlayDataResultSender.h"

#include <utility>

#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

void TWLPlayDataResultSender::requestAfterPlay(std::unique_ptr<VRKHttpListenerList> listeners,
                                               bool manualFailureHandling) {
    // The listener list is moved on, so this sender keeps nothing after the call.
    TWLMainGamePlayDataManager::getInstance()->requestAfterPlay(std::move(listeners), manualFailureHandling);
}

void TWLPlayDataResultSender::postScoreToSocialNetwork() {
    TWLMainGamePlayDataManager::getInstance()->postScoreToSocialNetwork();
}

}  // namespace VRKLibrary

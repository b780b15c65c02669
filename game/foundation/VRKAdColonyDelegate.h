#pragma once

#include <string>

namespace engine {

// What the game hears of a rewarded video.
class VRKAdColonyDelegate {
public:
    virtual ~VRKAdColonyDelegate() = default;
    // A video was watched to its reward.
    virtual void onVideoAdReward(int amount, const std::string& currencyName) = 0;
    // A video started (the shops pause the background music).
    virtual void onVideoAdStarted() = 0;
    // The attempt to show a video ended, watched or not (the music resumes).
    virtual void onVideoAdFinished() = 0;
};

}  // namespace engine

#pragma once

#include <string>

namespace engine {

// What the shop screens hear of a rewarded video.
class VRKAdColonyDelegate {
public:
    virtual ~VRKAdColonyDelegate() = default;
    // A video was watched to its reward.
    virtual void onVideoReward(int amount, const std::string& currencyName) = 0;
    // A video started (the shops pause the background music).
    virtual void onVideoStarted() = 0;
    // The attempt to show a video ended, watched or not (the music resumes).
    virtual void onVideoFinished() = 0;
};

}  // namespace engine

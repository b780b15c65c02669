/*
 * A sound back end that answers every call with nothing done; useBuiltResources installs one
 * static instance of it as the game's sound back end.
 */
#pragma once

#include <string>

#include "game/foundation/VRKSoundBackEnd.h"

namespace bench {

// Plays nothing: the frame is timed, not the sound system.
class SilentSound : public VRKLibrary::VRKSoundBackEnd {
public:
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    // Music is never reported playing and its volume is always 0, since the setter below keeps
    // nothing.
    bool isBackgroundMusicPlaying() override { return false; }
    float getBackgroundMusicVolume() override { return 0.0f; }
    void setBackgroundMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    // Every effect gets the same id, 1, and the effect calls below ignore any id.
    unsigned int playEffect(const std::string&, bool) override { return 1; }
    void stopEffect(unsigned int) override {}
    void pauseEffect(unsigned int) override {}
    void resumeEffect(unsigned int) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
};

}  // namespace bench

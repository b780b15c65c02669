#pragma once

#include <string>

namespace VRKLibrary {

// What the sound manager asks of the sound system. In the game every call
// goes to the engine's audio facade; tests put a recording one in its place.
class VRKSoundBackEnd {
public:
    virtual ~VRKSoundBackEnd() = default;

    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() = 0;
    virtual float getBackgroundMusicVolume() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;

    virtual unsigned int playEffect(const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned int soundId) = 0;
    virtual void pauseEffect(unsigned int soundId) = 0;
    virtual void resumeEffect(unsigned int soundId) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
};

}  // namespace VRKLibrary

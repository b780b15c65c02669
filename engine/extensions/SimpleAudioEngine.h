#pragma once

#include "engine/core/TypeInfo.h"

namespace audio {

using TypeInfo = engine::TypeInfo;

// The engine's audio interface: one background-music track and any number of
// effects. It keeps no state: every call goes to the shared sound engine of
// the platform layer at the moment it is made. Main thread only.
class SimpleAudioEngine : public TypeInfo {
public:
    static SimpleAudioEngine* sharedEngine();

    long getClassTypeInfo() override;

    void preloadBackgroundMusic(const char* pszFilePath);
    void playBackgroundMusic(const char* pszFilePath, bool bLoop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume();
    // Clamped to 0..1; a value that is not a number counts as 1.
    void setBackgroundMusicVolume(float volume);
    // Clamped as the music volume.
    void setEffectsVolume(float volume);

    // The id names this one play of the effect.
    unsigned int playEffect(const char* pszFilePath, bool bLoop = false);
    void stopEffect(unsigned int nSoundId);
    void preloadEffect(const char* pszFilePath);
    void unloadEffect(const char* pszFilePath);
    void pauseEffect(unsigned int nSoundId);
    void resumeEffect(unsigned int nSoundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    SimpleAudioEngine(const SimpleAudioEngine&) = delete;
    SimpleAudioEngine& operator=(const SimpleAudioEngine&) = delete;

private:
    SimpleAudioEngine() = default;
    ~SimpleAudioEngine() override = default;
};

}  // namespace audio

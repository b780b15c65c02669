/*
 * Forwards each audio call to the platform sound engine, fetched anew for every call, after
 * turning null paths into empty text and clamping volumes into 0..1. The type code it reports is
 * recomputed from a fixed text on each request.
 */
#include "engine/extensions/SimpleAudioEngine.h"

#include <cctype>
#include <string>

#include "engine/platform/SoundEngine.h"

namespace audio {

namespace {

engine::SoundEngine* soundEngine() { return engine::SoundEngine::sharedEngine(); }

// A std::string may not be built from a null pointer, so null becomes empty text before it reaches
// the sound engine.
std::string pathText(const char* path) { return path != nullptr ? path : ""; }

// Written so that a value that is not a number ends at 1.
float clampVolume(float volume) {
    // Examples: 1.5 gives 1, -0.2 passes this step and becomes 0 in the next, and 0.4 is kept.
    float clamped = volume < 1.0f ? volume : 1.0f;
    return clamped < 0.0f ? 0.0f : clamped;
}

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    // Created on first use and never destroyed; the private destructor keeps callers from deleting
    // it.
    static SimpleAudioEngine* instance = new SimpleAudioEngine();
    return instance;
}

long SimpleAudioEngine::getClassTypeInfo() {
    // Starting at 0 means the first step leaves just the upper-cased first character, since 0
    // times the multiplier is 0.
    unsigned int hash = 0;
    for (const char* c = "N5audio17SimpleAudioEngineE"; *c != '\0'; ++c) {
        // Unsigned arithmetic wraps instead of overflowing, and upper-casing makes the result
        // ignore letter case.
        hash = (hash * 16777619u) ^ static_cast<unsigned int>(std::toupper(static_cast<unsigned char>(*c)));
    }
    return static_cast<long>(hash);
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* pszFilePath) {
    soundEngine()->preloadBackgroundMusic(pathText(pszFilePath));
}

void SimpleAudioEngine::playBackgroundMusic(const char* pszFilePath, bool bLoop) {
    soundEngine()->playBackgroundMusic(pathText(pszFilePath), bLoop);
}

void SimpleAudioEngine::stopBackgroundMusic() { soundEngine()->stopBackgroundMusic(); }

void SimpleAudioEngine::pauseBackgroundMusic() { soundEngine()->pauseBackgroundMusic(); }

void SimpleAudioEngine::resumeBackgroundMusic() { soundEngine()->resumeBackgroundMusic(); }

bool SimpleAudioEngine::isBackgroundMusicPlaying() { return soundEngine()->isBackgroundMusicPlaying(); }

float SimpleAudioEngine::getBackgroundMusicVolume() { return soundEngine()->getBackgroundMusicVolume(); }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    soundEngine()->setBackgroundMusicVolume(clampVolume(volume));
}

void SimpleAudioEngine::setEffectsVolume(float volume) { soundEngine()->setEffectsVolume(clampVolume(volume)); }

unsigned int SimpleAudioEngine::playEffect(const char* pszFilePath, bool bLoop) {
    return soundEngine()->playEffect(pathText(pszFilePath), bLoop);
}

void SimpleAudioEngine::stopEffect(unsigned int nSoundId) { soundEngine()->stopEffect(nSoundId); }

void SimpleAudioEngine::preloadEffect(const char* pszFilePath) {
    soundEngine()->preloadEffect(pathText(pszFilePath));
}

void SimpleAudioEngine::unloadEffect(const char* pszFilePath) { soundEngine()->unloadEffect(pathText(pszFilePath)); }

void SimpleAudioEngine::pauseEffect(unsigned int nSoundId) { soundEngine()->pauseEffect(nSoundId); }

void SimpleAudioEngine::resumeEffect(unsigned int nSoundId) { soundEngine()->resumeEffect(nSoundId); }

void SimpleAudioEngine::pauseAllEffects() { soundEngine()->pauseAllEffects(); }

void SimpleAudioEngine::resumeAllEffects() { soundEngine()->resumeAllEffects(); }

void SimpleAudioEngine::stopAllEffects() { soundEngine()->stopAllEffects(); }

}  // namespace audio

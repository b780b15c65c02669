/*
 * Stands in for the game's sound system in tests and plays nothing. Music and effect commands
 * become text lines in `calls`. The volume setters write no line and only store their value. The
 * music flag follows play and stop alone. A test runs the code under test, then reads
 * `takeCalls()` and the public fields to see what was asked for and in what order.
 */
#pragma once

#include <string>
#include <vector>

#include "game/foundation/VRKSoundBackEnd.h"

namespace foundationtest {

// A sound system that plays nothing: it keeps every call as a line of text
// ("playEffect SoundData/g_jelly.ogg") and the two volumes, and hands out
// sound ids from 1 up.
class RecordingSoundBackEnd : public VRKLibrary::VRKSoundBackEnd {
public:
    void preloadBackgroundMusic(const std::string& path) override { record("preloadBackgroundMusic " + path); }
    void playBackgroundMusic(const std::string& path, bool loop) override {
        record("playBackgroundMusic " + path + (loop ? " loop" : ""));
        // Only play and stop change this flag: pause and resume leave it true, so a paused track
        // still reports as playing.
        musicPlaying = true;
    }
    void stopBackgroundMusic() override {
        record("stopBackgroundMusic");
        musicPlaying = false;
    }
    void pauseBackgroundMusic() override { record("pauseBackgroundMusic"); }
    void resumeBackgroundMusic() override { record("resumeBackgroundMusic"); }
    bool isBackgroundMusicPlaying() override { return musicPlaying; }
    float getBackgroundMusicVolume() override { return musicVolume; }
    // Volume changes leave `calls` untouched, so a test checks them through `musicVolume` and
    // `effectsVolume` instead.
    void setBackgroundMusicVolume(float volume) override { musicVolume = volume; }
    void setEffectsVolume(float volume) override { effectsVolume = volume; }

    unsigned int playEffect(const std::string& path, bool loop) override {
        record("playEffect " + path + (loop ? " loop" : ""));
        // Pre-increment: the first effect gets 1 and the second gets 2, so an id of 0 means no
        // effect has been played.
        return ++lastSoundId;
    }
    // Any id is recorded as given, even one `playEffect` never returned.
    void stopEffect(unsigned int soundId) override { record("stopEffect " + std::to_string(soundId)); }
    void pauseEffect(unsigned int soundId) override { record("pauseEffect " + std::to_string(soundId)); }
    void resumeEffect(unsigned int soundId) override { record("resumeEffect " + std::to_string(soundId)); }
    void pauseAllEffects() override { record("pauseAllEffects"); }
    void resumeAllEffects() override { record("resumeAllEffects"); }
    void stopAllEffects() override { record("stopAllEffects"); }
    void preloadEffect(const std::string& path) override { record("preloadEffect " + path); }
    void unloadEffect(const std::string& path) override { record("unloadEffect " + path); }

    // The calls recorded so far, then forgotten.
    std::vector<std::string> takeCalls() {
        std::vector<std::string> taken;
        // Swapping with an empty vector hands back every line in call order and leaves `calls`
        // empty for the next batch.
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
    // -1 until someone sets a volume.
    float musicVolume = -1.0f;
    float effectsVolume = -1.0f;
    bool musicPlaying = false;
    // The last id handed out by `playEffect`.
    unsigned int lastSoundId = 0;

private:
    void record(const std::string& call) { calls.push_back(call); }
};

}  // namespace foundationtest

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The sound-engine component behind the audio facade: one background-music
// track and any number of effects, mixed by SDL2_mixer. Effects are known by
// ids handed out here; an id names one play of one effect and is never reused,
// so an old id cannot reach a later effect on the same mixer channel. On SDL's
// dummy driver nobody hears the mixer: music is loaded (a bad file fails as
// anywhere) but never decoded, and plays, pauses and ends by the clock; an
// effect is decoded when it first plays, never ahead for a preload.
// Main thread only.
class SoundEngine {
public:
    // Larger files are refused with a logged line: an effect is decoded whole
    // when loaded, on the main thread, and no sound of a phone game comes near.
    static constexpr long long kMaxEffectFileBytes = 4LL * 1024 * 1024;
    static constexpr long long kMaxMusicFileBytes = 16LL * 1024 * 1024;

    // Made on first use (opening the audio device) and kept for the process.
    static SoundEngine* sharedEngine();

    // False when no audio device could be opened; every call is then quiet.
    bool isReady() const { return m_ready; }

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Playing and not paused.
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);

    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);
    // 0 when the effect could not be played. With every channel busy the
    // effect is dropped, which the log tells once a process.
    unsigned int playEffect(const std::string& path, bool loop);
    void stopEffect(unsigned int soundId);
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

    // What a listener would hear of one play: sounding, or held.
    bool isEffectPlaying(unsigned int soundId) const;
    bool isEffectPaused(unsigned int soundId) const;

    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

private:
    struct Chunk;
    struct Music;
    struct SilentMusic;

    SoundEngine();
    ~SoundEngine();

    // The mixer channel now playing this id; -1 when it finished or was replaced.
    int channelOf(unsigned int soundId) const;
    Chunk* loadEffect(const std::string& path);
    Music* loadMusic(const std::string& path);
    static std::string resolve(const std::string& path);

    bool m_ready;
    float m_musicVolume;
    float m_effectsVolume;
    std::string m_musicPath;
    std::unique_ptr<Music> m_music;
    // Only on the dummy driver: the music's state in place of the mixer's.
    std::unique_ptr<SilentMusic> m_silentMusic;
    std::map<std::string, std::unique_ptr<Chunk>> m_effects;
    // For every mixer channel, the id of the effect last started on it.
    std::vector<unsigned int> m_channelSounds;
    unsigned int m_lastSoundId;
    bool m_toldChannelsBusy = false;
};

}  // namespace engine

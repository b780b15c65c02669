/*
 * Plays music and effects through SDL_mixer from one engine that is never destroyed. Music is one
 * loaded track at a time, reused while the same path is asked for; effects are loaded once per
 * path and kept in a map until unloaded. Each started effect gets a nonzero id recorded against
 * its mixer channel, and later calls find the channel by that id. When audio fails to start every
 * call does nothing, and under SDL's dummy driver music is tracked by SilentMusic's clock so
 * callers still see it play and stop.
 */
#include "engine/platform/SoundEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;
// Enough voices for a busy run; a play beyond them is refused, not stolen.
constexpr int kMixerChannels = 32;

// Maps 0..1 onto the mixer's 0..MIX_MAX_VOLUME with rounding: 0.5 gives 64.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// Whether the file may be handed to the mixer: a file past the limit is
// refused before a byte of it is decoded.
bool isWithinLimit(const std::string& path, const std::string& fullPath, long long limit, const char* kind) {
    struct stat status {};
    // A file that cannot be stat'ed passes, so the loader reports the missing file in its own
    // words.
    if (::stat(fullPath.c_str(), &status) != 0 || static_cast<long long>(status.st_size) <= limit) {
        return true;
    }
    GELog("cannot load %s \"%s\": %s holds %lld bytes, more than the %lld a sound may have", kind, path.c_str(),
          fullPath.c_str(), static_cast<long long>(status.st_size), limit);
    return false;
}

}  // namespace

struct SoundEngine::Chunk {
    Mix_Chunk* chunk;
    explicit Chunk(Mix_Chunk* loaded) : chunk(loaded) {}
    // Freeing a chunk halts every channel that plays it.
    ~Chunk() { Mix_FreeChunk(chunk); }
    // Copying is removed so each mixer chunk is freed by exactly one owner.
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
};

struct SoundEngine::Music {
    Mix_Music* music;
    explicit Music(Mix_Music* loaded) : music(loaded) {}
    ~Music() { Mix_FreeMusic(music); }
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;
};

// Music as the mixer would play it, by the clock: playing from its start until
// its length has passed (unless looped), standing still while paused.
struct SoundEngine::SilentMusic {
    using Clock = std::chrono::steady_clock;

    bool playing = false;
    bool loop = false;
    bool paused = false;
    // The track's length in seconds; below zero when the file does not say.
    double length = -1;
    Clock::time_point resumed;
    Clock::duration playedBeforePause{};

    // Starts from a fresh state, so an earlier pause or played time is dropped.
    void play(double trackLength, bool looped) {
        *this = SilentMusic();
        playing = true;
        loop = looped;
        length = trackLength;
        resumed = Clock::now();
    }
    // Time played so far is banked at pausing; resume restarts the running span from now.
    void pause() {
        if (playing && !paused) {
            playedBeforePause += Clock::now() - resumed;
            paused = true;
        }
    }
    void resume() {
        if (paused) {
            paused = false;
            resumed = Clock::now();
        }
    }
    bool isSounding() const {
        if (!playing || paused) {
            return false;
        }
        const std::chrono::duration<double> played = playedBeforePause + (Clock::now() - resumed);
        // Example: a 3-second track that ran 2 s, was paused and resumed, then ran 1.5 s more has
        // played 3.5 s and no longer sounds unless looped; with an unknown length it sounds until
        // stopped.
        return loop || length < 0 || played.count() < length;
    }
};

SoundEngine* SoundEngine::sharedEngine() {
    static SoundEngine* engine = new SoundEngine();
    return engine;
}

SoundEngine::SoundEngine()
    : m_ready(false), m_musicVolume(1.0f), m_effectsVolume(1.0f), m_lastSoundId(0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        GELog("no audio, SDL audio failed to start: %s", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
        GELog("no audio, the mixer failed to open: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    const int channels = Mix_AllocateChannels(kMixerChannels);
    // One slot per channel the mixer actually gave, which may be fewer than asked; a slot holds
    // the id of the last effect started there.
    m_channelSounds.assign(static_cast<size_t>(channels), 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    // The dummy driver makes no sound, so music is modelled by the clock instead.
    if (driver != nullptr && std::strcmp(driver, "dummy") == 0) {
        m_silentMusic = std::make_unique<SilentMusic>();
    }
    m_ready = true;
}

SoundEngine::~SoundEngine() {
    // Loaded sounds are freed while the mixer is still open, before it is closed.
    m_effects.clear();
    m_music.reset();
    if (m_ready) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::string SoundEngine::resolve(const std::string& path) {
    return GEFileUtils::sharedFileUtils()->fullPathFromRelativePath(path.c_str());
}

SoundEngine::Music* SoundEngine::loadMusic(const std::string& path) {
    if (!m_ready) {
        return nullptr;
    }
    // The same path reuses the loaded track; any other path frees the old track first, and a
    // failed load leaves no track and no path.
    if (m_music && m_musicPath == path) {
        return m_music.get();
    }
    m_music.reset();
    m_musicPath.clear();
    const std::string fullPath = resolve(path);
    if (!isWithinLimit(path, fullPath, kMaxMusicFileBytes, "music")) {
        return nullptr;
    }
    Mix_Music* loaded = Mix_LoadMUS(fullPath.c_str());
    if (loaded == nullptr) {
        GELog("cannot load music \"%s\": %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    m_music = std::make_unique<Music>(loaded);
    m_musicPath = path;
    return m_music.get();
}

void SoundEngine::preloadBackgroundMusic(const std::string& path) { loadMusic(path); }

void SoundEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (!m_ready) {
        return;
    }
    // The model is reset first, so a failed load leaves the silent music stopped; a track of
    // unknown length then sounds until stopped.
    if (m_silentMusic) {
        *m_silentMusic = SilentMusic();
        if (Music* music = loadMusic(path)) {
            m_silentMusic->play(Mix_MusicDuration(music->music), loop);
        }
        return;
    }
    // Halted before loadMusic, which may free the track that is playing.
    Mix_HaltMusic();
    Music* music = loadMusic(path);
    if (music == nullptr) {
        return;
    }
    // The stored volume is applied at each play, which carries over a volume set while nothing
    // played.
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    // -1 loops forever; 1 plays once.
    if (Mix_PlayMusic(music->music, loop ? -1 : 1) != 0) {
        GELog("cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
    }
}

void SoundEngine::stopBackgroundMusic() {
    if (m_silentMusic) {
        *m_silentMusic = SilentMusic();
    } else if (m_ready) {
        Mix_HaltMusic();
    }
}

void SoundEngine::pauseBackgroundMusic() {
    if (m_silentMusic) {
        m_silentMusic->pause();
    } else if (m_ready) {
        Mix_PauseMusic();
    }
}

void SoundEngine::resumeBackgroundMusic() {
    if (m_silentMusic) {
        m_silentMusic->resume();
    } else if (m_ready) {
        Mix_ResumeMusic();
    }
}

bool SoundEngine::isBackgroundMusicPlaying() const {
    if (m_silentMusic) {
        return m_silentMusic->isSounding();
    }
    return m_ready && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SoundEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = volume;
    if (m_ready && !m_silentMusic) {
        Mix_VolumeMusic(mixerVolume(volume));
    }
}

void SoundEngine::setEffectsVolume(float volume) {
    m_effectsVolume = volume;
    if (m_ready) {
        Mix_Volume(-1, mixerVolume(volume));
    }
}

SoundEngine::Chunk* SoundEngine::loadEffect(const std::string& path) {
    if (!m_ready) {
        return nullptr;
    }
    auto found = m_effects.find(path);
    if (found != m_effects.end()) {
        return found->second.get();
    }
    const std::string fullPath = resolve(path);
    if (!isWithinLimit(path, fullPath, kMaxEffectFileBytes, "effect")) {
        return nullptr;
    }
    Mix_Chunk* loaded = Mix_LoadWAV(fullPath.c_str());
    if (loaded == nullptr) {
        GELog("cannot load effect \"%s\": %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    // Effects are cached under the path as given, not the resolved full path.
    return m_effects.emplace(path, std::make_unique<Chunk>(loaded)).first->second.get();
}

void SoundEngine::preloadEffect(const std::string& path) {
    // A preload saves a hitch that no one would hear.
    if (!m_silentMusic) {
        loadEffect(path);
    }
}

// The id slot of a halted channel stays, but channelOf also asks whether the channel still plays.
void SoundEngine::unloadEffect(const std::string& path) { m_effects.erase(path); }

unsigned int SoundEngine::playEffect(const std::string& path, bool loop) {
    Chunk* effect = loadEffect(path);
    if (effect == nullptr) {
        return 0;
    }
    // Channel -1 takes the first free channel; loops -1 repeats forever and 0 plays once.
    const int channel = Mix_PlayChannel(-1, effect->chunk, loop ? -1 : 0);
    // A refusal with every channel playing is the busy case, logged only the first time; any other
    // failure is logged each time.
    if (channel < 0 && Mix_Playing(-1) >= static_cast<int>(m_channelSounds.size())) {
        // A burst of effects (frames faster than sound, headless) outruns
        // the voices: the newest is dropped, as a phone drops it.
        if (!m_toldChannelsBusy) {
            GELog("every sound channel is busy: effects are dropped until one is free");
            m_toldChannelsBusy = true;
        }
        return 0;
    }
    if (channel < 0 || static_cast<size_t>(channel) >= m_channelSounds.size()) {
        GELog("cannot play effect \"%s\": %s", path.c_str(), Mix_GetError());
        return 0;
    }
    Mix_Volume(channel, mixerVolume(m_effectsVolume));
    // Zero stays free to mean "no effect".
    if (++m_lastSoundId == 0) {
        ++m_lastSoundId;
    }
    // A newer effect on the same channel overwrites the slot, so an older id no longer finds it.
    m_channelSounds[static_cast<size_t>(channel)] = m_lastSoundId;
    return m_lastSoundId;
}

int SoundEngine::channelOf(unsigned int soundId) const {
    if (!m_ready || soundId == 0) {
        return -1;
    }
    for (size_t channel = 0; channel < m_channelSounds.size(); ++channel) {
        if (m_channelSounds[channel] == soundId) {
            const int index = static_cast<int>(channel);
            // A matching slot counts only while its channel still plays, so a finished effect's id
            // yields -1.
            return Mix_Playing(index) != 0 ? index : -1;
        }
    }
    return -1;
}

void SoundEngine::stopEffect(unsigned int soundId) {
    const int channel = channelOf(soundId);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

void SoundEngine::pauseEffect(unsigned int soundId) {
    const int channel = channelOf(soundId);
    if (channel >= 0) {
        Mix_Pause(channel);
    }
}

void SoundEngine::resumeEffect(unsigned int soundId) {
    const int channel = channelOf(soundId);
    if (channel >= 0) {
        Mix_Resume(channel);
    }
}

void SoundEngine::pauseAllEffects() {
    if (m_ready) {
        Mix_Pause(-1);
    }
}

void SoundEngine::resumeAllEffects() {
    if (m_ready) {
        Mix_Resume(-1);
    }
}

void SoundEngine::stopAllEffects() {
    if (m_ready) {
        Mix_HaltChannel(-1);
    }
}

bool SoundEngine::isEffectPlaying(unsigned int soundId) const {
    const int channel = channelOf(soundId);
    // Playing here means found by channelOf and not paused; isEffectPaused below is the paused
    // half.
    return channel >= 0 && Mix_Paused(channel) == 0;
}

bool SoundEngine::isEffectPaused(unsigned int soundId) const {
    const int channel = channelOf(soundId);
    return channel >= 0 && Mix_Paused(channel) != 0;
}

}  // namespace engine

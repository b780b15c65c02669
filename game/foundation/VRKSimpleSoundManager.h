#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/GEObject.h"
#include "game/foundation/VRKSoundEntry.h"

namespace VRKLibrary {

class VRKSoundBackEnd;

// Plays sounds and music by key: the table maps each key to a file, effects
// that may fire many times a frame are throttled on the manager's own clock,
// and music and effects are switched on and off by volume. The game's
// subclass fills the table and decides the file paths. Main thread only.
class VRKSimpleSoundManager : public engine::GEObject {
public:
    // Refusal of a throttled effect.
    static constexpr unsigned int kRefusedSoundId = 0xFFFFFFFFu;

    // Where the calls go; null (the default) is the engine's audio facade.
    // Set before the manager is made; not owned.
    static void setSoundBackEnd(VRKSoundBackEnd* backEnd);

    // Schedules the per-frame clock at the lowest priority number.
    VRKSimpleSoundManager();
    ~VRKSimpleSoundManager() override;

    // Advances the clock by the frame time.
    void update(float dt) override;

    // The key's resolved path, cached in its entry. A key without an entry
    // gets one that takes the key as its file name.
    virtual std::string& getFullPath(const std::string& key);

    // With the music switch on the volume goes back to 1 first; loops.
    virtual void playBackgroundMusic(const std::string& key);
    virtual void stopBackgroundMusic();
    virtual bool isBackgroundMusicPlaying();
    virtual void pauseBackgroundMusic();
    virtual void resumeBackgroundMusic();
    virtual float getBackgroundMusicVolume();
    // Ignored while the music switch is off.
    virtual void setBackgroundMusicVolume(float volume);
    virtual void preloadBackgroundMusic(const std::string& key);

    // The back end's sound id, or kRefusedSoundId when the key played less
    // than its interval ago.
    virtual unsigned int playEffect(const std::string& key, bool loop = false);
    virtual void pauseEffect(unsigned int soundId);
    virtual void pauseAllEffects();
    virtual void resumeEffect(unsigned int soundId);
    virtual void resumeAllEffects();
    virtual void stopEffect(unsigned int soundId);
    virtual void stopAllEffects();
    virtual void preloadEffect(const std::string& key);
    virtual void unloadEffect(const std::string& key);

    // Stores the switch and sets the music volume to 1 or 0.
    virtual void setBackgroundMusicEnabled(bool on);
    // Sets the effects volume to 1 or 0; effects keep playing, silently.
    virtual void setEffectsEnabled(bool on);

    // Fills the table through registerSounds when it is not built yet, or always with force.
    void ensureSoundTable(bool force);
    bool isSoundTableBuilt() const { return m_tableBuilt; }

    // Adds an entry, replacing any entry of that key.
    VRKSoundEntry* addSound(const std::string& key, const std::string& fileName, float interval);
    // The key's file name; the empty text for a key without an entry.
    const std::string& getFileName(const std::string& key) const;
    // The number of entries.
    std::size_t getSoundCount() const { return m_sounds.size(); }
    float getClock() const { return m_clock; }
    bool isBackgroundMusicEnabled() const { return m_musicEnabled; }

    // Fills the table (which starts empty).
    virtual void registerSounds() = 0;
    // The path the back end plays for a key.
    virtual std::string getSoundPath(const std::string& key) = 0;

protected:
    // Frees every entry; the table counts as not built.
    void clearSoundTable();
    VRKSoundBackEnd* backEnd() const;

private:
    VRKSoundEntry* findEntry(const std::string& key) const;

    bool m_tableBuilt;
    std::map<std::string, std::unique_ptr<VRKSoundEntry>> m_sounds;
    std::string m_emptyText;
    float m_clock;
    bool m_musicEnabled;
};

}  // namespace VRKLibrary

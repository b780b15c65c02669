/*
 * Plays music and effects by key through a back end, which forwards to the engine's audio facade
 * unless another one has been set. Keys map to entries that ensureSoundTable builds through
 * registerSounds and addSound; getFullPath turns a key into a cached path and adds an entry for
 * any key not yet known. A clock that the scheduler's update advances each frame lets playEffect
 * refuse an effect replayed within its entry's interval. The music switch is kept as a flag that
 * blocks volume changes, while the effects switch only sets the back end's effect volume.
 */
#include "game/foundation/VRKSimpleSoundManager.h"

#include "engine/core/GEDirector.h"
#include "engine/core/GEScheduler.h"
#include "engine/extensions/SimpleAudioEngine.h"
#include "game/foundation/VRKSoundBackEnd.h"

namespace VRKLibrary {

namespace {

// Every call straight to the engine's audio facade.
class AudioFacadeBackEnd : public VRKSoundBackEnd {
public:
    void preloadBackgroundMusic(const std::string& path) override { facade()->preloadBackgroundMusic(path.c_str()); }
    void playBackgroundMusic(const std::string& path, bool loop) override {
        facade()->playBackgroundMusic(path.c_str(), loop);
    }
    void stopBackgroundMusic() override { facade()->stopBackgroundMusic(); }
    void pauseBackgroundMusic() override { facade()->pauseBackgroundMusic(); }
    void resumeBackgroundMusic() override { facade()->resumeBackgroundMusic(); }
    bool isBackgroundMusicPlaying() override { return facade()->isBackgroundMusicPlaying(); }
    float getBackgroundMusicVolume() override { return facade()->getBackgroundMusicVolume(); }
    void setBackgroundMusicVolume(float volume) override { facade()->setBackgroundMusicVolume(volume); }
    void setEffectsVolume(float volume) override { facade()->setEffectsVolume(volume); }
    unsigned int playEffect(const std::string& path, bool loop) override {
        return facade()->playEffect(path.c_str(), loop);
    }
    void stopEffect(unsigned int soundId) override { facade()->stopEffect(soundId); }
    void pauseEffect(unsigned int soundId) override { facade()->pauseEffect(soundId); }
    void resumeEffect(unsigned int soundId) override { facade()->resumeEffect(soundId); }
    void pauseAllEffects() override { facade()->pauseAllEffects(); }
    void resumeAllEffects() override { facade()->resumeAllEffects(); }
    void stopAllEffects() override { facade()->stopAllEffects(); }
    void preloadEffect(const std::string& path) override { facade()->preloadEffect(path.c_str()); }
    void unloadEffect(const std::string& path) override { facade()->unloadEffect(path.c_str()); }

private:
    static audio::SimpleAudioEngine* facade() { return audio::SimpleAudioEngine::sharedEngine(); }
};

// Set by setSoundBackEnd and never deleted here; null selects the facade back end.
VRKSoundBackEnd* s_pBackEnd = nullptr;

}  // namespace

void VRKSimpleSoundManager::setSoundBackEnd(VRKSoundBackEnd* backEnd) {
    s_pBackEnd = backEnd;
}

// Registering with the scheduler is what advances m_clock. Without it the clock would stay at 0,
// and an effect with an interval would be refused after its first play.
VRKSimpleSoundManager::VRKSimpleSoundManager() : m_tableBuilt(false), m_clock(0.0f), m_musicEnabled(true) {
    engine::GEDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(
        this, engine::GEScheduler::kPrioritySystem, false);
}

VRKSimpleSoundManager::~VRKSimpleSoundManager() = default;

// The facade back end is a function-local static, built on first use.
VRKSoundBackEnd* VRKSimpleSoundManager::backEnd() const {
    static AudioFacadeBackEnd facadeBackEnd;
    return s_pBackEnd != nullptr ? s_pBackEnd : &facadeBackEnd;
}

void VRKSimpleSoundManager::update(float dt) {
    m_clock += dt;
}

// An unknown key becomes an entry with interval 0 and the key as its file name, and the full path
// is resolved once and cached. The returned reference lives in the entry, so it stays valid only
// until that key is added again or the table is cleared.
std::string& VRKSimpleSoundManager::getFullPath(const std::string& key) {
    VRKSoundEntry* entry = findEntry(key);
    if (entry == nullptr) {
        entry = addSound(key, key, 0.0f);
    }
    if (entry->m_fullPath.empty()) {
        entry->m_fullPath = getSoundPath(key);
    }
    return entry->m_fullPath;
}

// With music disabled the volume is left as it is (0 after setBackgroundMusicEnabled(false)), so
// the track starts muted.
void VRKSimpleSoundManager::playBackgroundMusic(const std::string& key) {
    if (m_musicEnabled) {
        backEnd()->setBackgroundMusicVolume(1.0f);
    }
    backEnd()->playBackgroundMusic(getFullPath(key), true);
}

void VRKSimpleSoundManager::stopBackgroundMusic() {
    backEnd()->stopBackgroundMusic();
}

bool VRKSimpleSoundManager::isBackgroundMusicPlaying() {
    return backEnd()->isBackgroundMusicPlaying();
}

void VRKSimpleSoundManager::pauseBackgroundMusic() {
    backEnd()->pauseBackgroundMusic();
}

void VRKSimpleSoundManager::resumeBackgroundMusic() {
    backEnd()->resumeBackgroundMusic();
}

float VRKSimpleSoundManager::getBackgroundMusicVolume() {
    return backEnd()->getBackgroundMusicVolume();
}

void VRKSimpleSoundManager::setBackgroundMusicVolume(float volume) {
    if (m_musicEnabled) {
        backEnd()->setBackgroundMusicVolume(volume);
    }
}

void VRKSimpleSoundManager::preloadBackgroundMusic(const std::string& key) {
    backEnd()->preloadBackgroundMusic(getFullPath(key));
}

// Example: an interval of 0.1 with the last play at 2.0 refuses the effect while the clock is
// below 2.1 and plays it at 2.1. The play time is recorded before the back end is called. A key
// with no entry is not throttled on this call, and getFullPath then adds it with interval 0.
unsigned int VRKSimpleSoundManager::playEffect(const std::string& key, bool loop) {
    if (VRKSoundEntry* entry = findEntry(key)) {
        if (entry->m_interval + entry->m_lastPlayTime > m_clock) {
            return kRefusedSoundId;
        }
        entry->m_lastPlayTime = m_clock;
    }
    return backEnd()->playEffect(getFullPath(key), loop);
}

void VRKSimpleSoundManager::pauseEffect(unsigned int soundId) {
    backEnd()->pauseEffect(soundId);
}

void VRKSimpleSoundManager::pauseAllEffects() {
    backEnd()->pauseAllEffects();
}

void VRKSimpleSoundManager::resumeEffect(unsigned int soundId) {
    backEnd()->resumeEffect(soundId);
}

void VRKSimpleSoundManager::resumeAllEffects() {
    backEnd()->resumeAllEffects();
}

void VRKSimpleSoundManager::stopEffect(unsigned int soundId) {
    backEnd()->stopEffect(soundId);
}

void VRKSimpleSoundManager::stopAllEffects() {
    backEnd()->stopAllEffects();
}

void VRKSimpleSoundManager::preloadEffect(const std::string& key) {
    backEnd()->preloadEffect(getFullPath(key));
}

void VRKSimpleSoundManager::unloadEffect(const std::string& key) {
    backEnd()->unloadEffect(getFullPath(key));
}

// Stores the switch that playBackgroundMusic and setBackgroundMusicVolume check, and applies full
// or zero volume at once.
void VRKSimpleSoundManager::setBackgroundMusicEnabled(bool on) {
    m_musicEnabled = on;
    backEnd()->setBackgroundMusicVolume(on ? 1.0f : 0.0f);
}

// Nothing is stored here: only the back end's effect volume holds this switch.
void VRKSimpleSoundManager::setEffectsEnabled(bool on) {
    backEnd()->setEffectsVolume(on ? 1.0f : 0.0f);
}

// force registers again over the existing table, and addSound replaces entries of the same key,
// dropping their cached paths and play times.
void VRKSimpleSoundManager::ensureSoundTable(bool force) {
    if (m_tableBuilt && !force) {
        return;
    }
    registerSounds();
    m_tableBuilt = true;
}

VRKSoundEntry* VRKSimpleSoundManager::addSound(const std::string& key, const std::string& fileName, float interval) {
    // operator[] reuses or creates the slot. Assigning a new entry destroys any old one, so
    // references taken from the old entry no longer hold.
    std::unique_ptr<VRKSoundEntry>& slot = m_sounds[key];
    slot = std::make_unique<VRKSoundEntry>(key, fileName, interval);
    return slot.get();
}

const std::string& VRKSimpleSoundManager::getFileName(const std::string& key) const {
    const VRKSoundEntry* entry = findEntry(key);
    // A missing key gives a reference to the manager's own empty string, so the caller never holds
    // a reference to a temporary.
    return entry != nullptr ? entry->m_fileName : m_emptyText;
}

void VRKSimpleSoundManager::clearSoundTable() {
    // Clearing the flag lets the next ensureSoundTable register the sounds again.
    m_sounds.clear();
    m_tableBuilt = false;
}

// A const lookup that returns a mutable entry, which getFullPath and playEffect then update.
VRKSoundEntry* VRKSimpleSoundManager::findEntry(const std::string& key) const {
    auto found = m_sounds.find(key);
    return found != m_sounds.end() ? found->second.get() : nullptr;
}

}  // namespace VRKLibrary

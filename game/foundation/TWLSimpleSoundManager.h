#pragma once

#include <string>

#include "game/foundation/VRKSimpleSoundManager.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// The game's sound manager: every sound of the game by key, from files under
// "SoundData/" (a copy in the download folder wins). Made by its first
// caller, it takes the music and effects switches from the settings.
class TWLSimpleSoundManager : public VRKSimpleSoundManager, public VRKSingleton<TWLSimpleSoundManager> {
public:
    static constexpr const char* kSoundFolder = "SoundData/";

    // Preloads the effects the game plays during runs and results.
    virtual void preloadEffects();

    // The game's table; with device-platform mode 2 the ".ogg" files, then preloading.
    void registerSounds() override;
    // The download folder's copy of the key's file, else "SoundData/" and the
    // file name; the empty text for the empty key.
    std::string getSoundPath(const std::string& key) override;

private:
    friend class VRKSingleton<TWLSimpleSoundManager>;
    TWLSimpleSoundManager();
};

}  // namespace VRKLibrary

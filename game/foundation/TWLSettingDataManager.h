#pragma once

#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// The player's device settings (music, effects, tutorial), kept in the
// engine's user-defaults store and flushed at every change. The sound
// switches go to the sound manager as they change.
class TWLSettingDataManager : public VRKSingleton<TWLSettingDataManager> {
public:
    static constexpr const char* kExistKey = "ExistSettingData";
    static constexpr const char* kMusicKey = "BGMSetting";
    static constexpr const char* kEffectsKey = "EffectSetting";
    static constexpr const char* kTutorialKey = "TutorialSetting";

    // Reads the stored switches; on the first start stores all three as on.
    void loadSettings();

    void setBackgroundMusicEnabled(bool on);
    void setEffectsEnabled(bool on);
    // Only a change does anything: it stores the switch and resets the
    // tutorial progress (saveEnabled: the player's own switch is stored too).
    void setTutorialEnabled(bool on, bool saveEnabled);

    bool isBackgroundMusicEnabled() const { return m_musicEnabled; }
    bool isEffectsEnabled() const { return m_effectsEnabled; }
    bool isTutorialEnabled() const { return m_tutorialEnabled; }

private:
    friend class VRKSingleton<TWLSettingDataManager>;
    TWLSettingDataManager();

    bool m_musicEnabled = false;
    bool m_effectsEnabled = false;
    bool m_tutorialEnabled = false;
};

}  // namespace VRKLibrary

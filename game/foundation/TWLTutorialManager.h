#pragma once

#include <set>
#include <string>

#include "game/foundation/TWLTutorialHooks.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

class VRKBaseObject;

// Decides whether a tutorial tip may be shown during a run: the tutorial
// setting must be on, each of the ten tips (three basic, seven item jellies)
// is shown once per player, and the tenth learned tip switches the tutorial
// off. Per player it keeps the learned tips and an on/off flag in the
// engine's user defaults.
class TWLTutorialManager : public VRKSingleton<TWLTutorialManager> {
public:
    static constexpr char kLearnedKeyFormat[] = "T_TTRLARDLRN_%d";
    static constexpr char kEnabledKeyFormat[] = "T_TTRLOOFST_%d";
    static constexpr int kTipTypeBasic = 1;
    static constexpr int kTipTypeCrash = 2;
    static constexpr int kTipTypeItem = 3;
    static constexpr int kFirstBasicTip = 1;
    static constexpr int kLastBasicTip = 3;
    static constexpr int kFirstItemTip = 401;
    static constexpr int kLastItemTip = 407;
    static constexpr std::size_t kTipsUntilOff = 10;
    // New players up to this level get the tutorial.
    static constexpr int kMaxTutorialLevel = 2;

    // True when the tip was accepted and handed to the overlay.
    bool showTip(int type, int id, int pushTouchScreen, VRKBaseObject* object);
    // The global tutorial setting.
    bool isSettingOn();
    // The run takes its copy of the setting when it builds itself.
    void beginRun();
    // The lobby brings the global setting in line with the player's flag.
    void syncWithUser();
    // Forgets the learned tips (stored empty); with saveFlag the player's
    // flag follows the global setting.
    void reset(bool saveFlag);

    void loadLearnedTips();
    void saveLearnedTips();
    // The player's flag; a player without one gets it by the level rule.
    bool loadEnabled();
    void saveEnabled(bool on);

    const std::set<int>& getLearnedTips();
    bool isEnabledForRun() const { return m_enabledForRun; }

    // Not owned; null goes back to the defaults.
    void setHooks(TWLTutorialHooks* hooks);
    TWLTutorialHooks* getHooks() { return m_hooks != nullptr ? m_hooks : &m_defaultHooks; }

    // The stored text of the learned tips: decimal ids, each followed by a
    // space. Reading stops at the first thing that is no number.
    static std::set<int> parseLearnedTips(const std::string& text);
    static std::string formatLearnedTips(const std::set<int>& tips);

    static std::string learnedKey(int memberSeq);
    static std::string enabledKey(int memberSeq);

private:
    friend class VRKSingleton<TWLTutorialManager>;
    TWLTutorialManager();

    int currentMemberSeq();
    // The learned set belongs to the player it was read for: another
    // player's set is read before it is used or written.
    void followCurrentPlayer();

    std::set<int> m_learned;
    int m_learnedMemberSeq = 0;
    bool m_enabledForRun = false;
    TWLTutorialHooks* m_hooks = nullptr;
    TWLTutorialHooks m_defaultHooks;
};

}  // namespace VRKLibrary

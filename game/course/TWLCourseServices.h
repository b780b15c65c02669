#pragma once

#include <string>

#include "game/course/TWLCourseHooks.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

class RunPlayDataSource;

// Where the platforms, jellies and tables of a run reach the run's play data,
// which the run screen hands over while it builds a run, and the hooks of the
// subsystems above the course. Without them: level 0, no fever, no
// abilities, no pet skill, the bonus word "bonus", and the default hooks.
class TWLCourseServices : public VRKSingleton<TWLCourseServices> {
public:
    ~TWLCourseServices() override;

    // Not owned; null for none (between runs).
    void setPlayDataSource(RunPlayDataSource* source) { m_playData = source; }
    RunPlayDataSource* getPlayDataSource() const { return m_playData; }
    // Not owned; null goes back to the defaults.
    void setHooks(TWLCourseHooks* hooks) { m_hooks = hooks; }
    TWLCourseHooks* getHooks() { return m_hooks != nullptr ? m_hooks : &m_defaultHooks; }

    // The player's level as the run started with it.
    int getRunPlayerLevel();
    bool isFeverMode();
    int getAbilityValue(int abilityId, int subKey);
    int getPetSkillAbilityId();
    int getPetSkillChance();
    int getPetSkillItemJellyId();
    int getBonusLetterCount();
    std::string getBonusLetter(int index);
    // The player's level as the jelly stats know it (0 without a player).
    int getPlayerLevel();

private:
    friend class VRKSingleton<TWLCourseServices>;
    TWLCourseServices() = default;

    RunPlayDataSource* m_playData = nullptr;
    TWLCourseHooks* m_hooks = nullptr;
    TWLCourseHooks m_defaultHooks;
};

}  // namespace VRKLibrary

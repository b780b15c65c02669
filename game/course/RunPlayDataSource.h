#pragma once

namespace VRKLibrary {

// What the course tables read of the current run's play data: the player's
// level as the run started with it, whether a fever is on and the run's
// merged abilities. The run's play data implements it and registers itself
// with the tables that ask; until one is registered the tables see level 0,
// no fever and no abilities.
class RunPlayDataSource {
public:
    virtual ~RunPlayDataSource() = default;

    virtual int getPlayerLevel() = 0;
    virtual bool isFeverMode() = 0;
    // 0 when the run lacks the ability.
    virtual int getAbilityValue(int abilityId, int subKey) = 0;
};

}  // namespace VRKLibrary

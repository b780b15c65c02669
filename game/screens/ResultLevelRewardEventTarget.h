#pragma once

#include "game/screens/TWLResultScreen.h"

namespace engine {
class GELabelTTF;
}

namespace VRKLibrary {

// ScreenId::kResultLevelReward: the gems and coins the run's level-ups paid. On
// levels 5, 8, 11, ... the first OK of the process tells the rating prompt
// instead of leaving; every other OK leaves.
class ResultLevelRewardEventTarget : public TWLResultScreen {
public:
    static constexpr const char* kMainFile = "c_result_levelup_reward.gebi";
    static constexpr const char* kEntrySound = "Result_LevelReward";

    ResultLevelRewardEventTarget();
    ~ResultLevelRewardEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void initMembers() override;

    void onOk(engine::GEObject* sender);

    engine::GELabelTTF* m_pGELabelRewardGem = nullptr;
    engine::GELabelTTF* m_pGELabelRewardCoin = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    void fillContents();

    // Once per process.
    bool m_ratingAsked = false;
};

}  // namespace VRKLibrary

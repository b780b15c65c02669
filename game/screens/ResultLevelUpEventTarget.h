#pragma once

#include "game/screens/TWLResultScreen.h"

namespace engine {
class GELabelBMFont;
}

namespace VRKLibrary {

// ScreenId::kResultLevelUp: the run raised the player's level. Shows the new
// level and the score bonus it gives; the player may post it to the feed or
// leave with No Thanks.
class ResultLevelUpEventTarget : public TWLResultScreen {
public:
    static constexpr const char* kMainFile = "c_result_levelup.gebi";
    static constexpr const char* kEntrySound = "Result_LevelUp";

    ResultLevelUpEventTarget();
    ~ResultLevelUpEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void initMembers() override;

    void onNoThanks(engine::GEObject* sender);
    void onShare(engine::GEObject* sender);

    engine::GELabelBMFont* m_GELabelLevel = nullptr;
    engine::GELabelBMFont* m_GELabelScoreBonus = nullptr;
    engine::GENode* m_pMenuItemShare = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    void fillContents();
};

}  // namespace VRKLibrary

#pragma once

#include "game/screens/TWLResultScreen.h"

namespace engine {
class GESprite;
}

namespace VRKLibrary {

// ScreenId::kResultMedal: the run moved the player up into one of the first
// three places among friends; the gold, silver or bronze medal of that place
// shows, and the player may post it to the feed or leave with No Thanks.
class ResultMedalEventTarget : public TWLResultScreen {
public:
    static constexpr const char* kMainFile = "c_result_medal.gebi";
    static constexpr const char* kEntrySound = "Result_Medal";
    static constexpr int kMedalCount = 3;

    ResultMedalEventTarget();
    ~ResultMedalEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void initMembers() override;

    void onNoThanks(engine::GEObject* sender);
    void onShare(engine::GEObject* sender);

    // Places 1 to 3.
    engine::GESprite* m_pGESpriteMedal[kMedalCount] = {};
    engine::GENode* m_pMenuItemShare = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;
};

}  // namespace VRKLibrary

#pragma once

#include "engine/core/GENode.h"
#include "game/foundation/SceneBoundNode.h"

namespace engine {
class GELabelBMFont;
class GELabelTTF;
}  // namespace engine

namespace VRKLibrary {

class TWLSocialUser;

// The lobby's panel of one ranked user ("c_main_rank_detail.gebi"): picture,
// name, level, all-time high score and the character and pet played last.
// The lobby fills it at every switch to the friend detail mode.
class TWLMainRankDetailNode : public VRKLibrary::SceneBoundNode<engine::GENode> {
public:
    static constexpr char kLayoutFile[] = "c_main_rank_detail.gebi";
    static constexpr char kCoveredDummyName[] = "Next Goal";
    // Points the name may take across the top of the panel: centred, it
    // keeps clear of the close button in the corner.
    static constexpr float kNameWidth = 196.0f;
    static constexpr int kRankingMode = 1;

    static TWLMainRankDetailNode* create();
    ~TWLMainRankDetailNode() override;

    // False (nothing shown) without a user; the lobby then drops the panel.
    bool setUser(TWLSocialUser* user);
    void actionExit(engine::GEObject* sender);

    engine::GELabelBMFont* m_pLabelLevel = nullptr;
    engine::GELabelBMFont* m_pLabelHighScore = nullptr;
    engine::GELabelTTF* m_pLabelName = nullptr;
    engine::GENode* m_pGuideProfile = nullptr;
    engine::GENode* m_pGuidePet = nullptr;
    engine::GENode* m_pGuideCharacter = nullptr;

private:
    SceneBindingTable bindings() override;

    TWLMainRankDetailNode();
};

}  // namespace VRKLibrary

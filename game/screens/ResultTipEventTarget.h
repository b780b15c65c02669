#pragma once

#include <vector>

#include "game/screens/TWLResultScreen.h"

namespace engine {
class GELayerColor;
}

namespace VRKLibrary {

// ScreenId::kResultTip: after every third run whose sequence showed nothing
// else, one game tip picked at random from the tip panels of the scene file; OK
// leaves to the end of the sequence. A player offline has a file of its own,
// whose tips speak of no shops, boosts or friends.
class ResultTipEventTarget : public TWLResultScreen {
public:
    static constexpr const char* kMainFile = "c_result_tip.gebi";
    static constexpr const char* kOfflineMainFile = "c_result_tip_offline.gebi";
    static constexpr const char* kEntrySound = "Result_Tip";
    static constexpr const char* kTipMemberPrefix = "m_pGENodeTipContents_";
    static constexpr int kTipSlotCount = 40;

    ResultTipEventTarget();
    ~ResultTipEventTarget() override;

    void buildUI() override;
    void initMembers() override;

    void onOk(engine::GEObject* sender);
    // Shows one bound panel, hides the others; without panels leaves at once.
    virtual void chooseTip();

    // The panels bound by slot (null where the file has none).
    engine::GENode* m_tipContents[kTipSlotCount] = {};
    engine::GELayerColor* m_pGELayerSizeGuide = nullptr;
    const std::vector<engine::GENode*>& getCandidates() const { return m_candidates; }

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    std::vector<engine::GENode*> m_candidates;
};

}  // namespace VRKLibrary

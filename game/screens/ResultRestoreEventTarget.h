#pragma once

#include "game/screens/TWLResultScreen.h"

namespace engine {
class GELabelBMFont;
class VRKNumberAnimatedBMFontLabel;
}  // namespace engine

namespace VRKLibrary {

// ScreenId::kResultRestore: the result of a run restored from its checkpoint
// once the game server took it. Counts the final score, coins and experience up
// from the scene file's placeholders, shows the new-record badge once when the
// score passes the weekly best the run started with, and leaves into the rest
// of the result sequence (never a tip).
class ResultRestoreEventTarget : public TWLResultScreen {
public:
    static constexpr const char* kMainFile = "c_result_restore.gebi";
    static constexpr const char* kNewRecordFile = "s_result_newrecord.gebi";
    static constexpr const char* kNewRecordTimeline = "result_newrecord";
    static constexpr const char* kEntrySound = "Result_MyScore";
    static constexpr const char* kNewRecordSound = "Result_NewRecord";
    // Counting takes 0.1 s per unit, half a second at most.
    static constexpr float kSecondsPerUnit = 0.1f;
    static constexpr float kLongestCount = 0.5f;

    ResultRestoreEventTarget();
    ~ResultRestoreEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void initMembers() override;
    // Watches the counting score for the new record.
    void onFixedUpdate(float dt) override;
    // The wipe shown tells whether the change has begun.
    bool startScreenChange() override;

    void onOk(engine::GEObject* sender);
    void showNewRecord();

    engine::GENode* m_pGebNewRecordAniGuide = nullptr;
    engine::GELabelBMFont* m_pGELabelScore = nullptr;
    engine::GELabelBMFont* m_pGELabelCoin = nullptr;
    engine::GELabelBMFont* m_pGELabelExp = nullptr;

    engine::VRKNumberAnimatedBMFontLabel* getScoreCounter() const { return m_scoreCounter; }
    engine::VRKNumberAnimatedBMFontLabel* getCoinCounter() const { return m_coinCounter; }
    engine::VRKNumberAnimatedBMFontLabel* getExpCounter() const { return m_expCounter; }
    engine::GENode* getNewRecordRoot() const { return m_newRecordRoot; }

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    void loadNewRecordEffect();
    void startCounting();
    void releaseAnimationManagers();

    engine::GENode* m_newRecordRoot = nullptr;
    engine::extension::GEBAnimationManager* m_newRecordTimelines = nullptr;
    engine::VRKNumberAnimatedBMFontLabel* m_scoreCounter = nullptr;
    engine::VRKNumberAnimatedBMFontLabel* m_coinCounter = nullptr;
    engine::VRKNumberAnimatedBMFontLabel* m_expCounter = nullptr;
};

}  // namespace VRKLibrary

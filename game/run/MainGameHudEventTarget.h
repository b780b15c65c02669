#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GEPoint.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/foundation/VRKEventTarget.h"

namespace engine {
class GELabelBMFont;
class GELayerColor;
class GENode;
class GESprite;
class GESpriteFrame;
namespace extension {
class VRKProgressBar;
}
}  // namespace engine

namespace VRKLibrary {

class TWLEffect;
class TWLMainGamePlayDataManager;


// The heads-up display of a run (ScreenId::kRunHud): every fixed step it shows
// the run's play data (score, coins, combo, shields, the bonus word, boosts,
// the fever gauge and timer, the energy bar of energy-drain runs) and mirrors
// the run screen's jump and slide buttons. Its pause button and the back key
// ask the run screen to pause. Labels are written only on a change.
class MainGameHudEventTarget : public SceneBoundNode<VRKEventTarget> {
public:
    static constexpr const char* kLayoutFile = "playing.gebi";
    static constexpr const char* kSheet = "playing";
    static constexpr float kUpdateInterval = 1.0f / 60.0f;
    static constexpr int kLetterCount = 5;
    static constexpr int kBoostCount = 3;
    static constexpr int kGaugeFrameCount = 4;
    static constexpr float kBlinkPeriod = 0.1f;
    static constexpr int kEffectLetterGet = 22;
    static constexpr int kEffectLetterComplete = 23;
    static constexpr int kEffectResumeCount = 25;
    static constexpr int kEffectResumeCount2 = 26;
    static constexpr float kLetterGetTime = 0.3f;
    static constexpr float kLetterCompleteTime = 1.08f;
    static constexpr float kResumeCountTime = 1.5f;

    MainGameHudEventTarget();
    ~MainGameHudEventTarget() override;

    virtual void onPauseButton(engine::GEObject* sender = nullptr);
    virtual void initMembers();
    virtual void resetDisplayCaches();
    virtual void loadLayout();
    virtual void updateScore();
    virtual void updateCoins();
    virtual void updateShields();
    virtual void updateComboAndLetters();
    virtual void buildBoostMarks();
    virtual void buildPressedButtons();
    virtual void updateButtons();
    virtual void buildFeverGauge();
    virtual void updateFeverGauge(float dt);
    virtual void playLetterGetEffect(int letterIndex);
    virtual void playLetterCompleteEffect();
    virtual void buildEnergyBar();
    virtual void updateEnergyBar(float dt);
    // The resume countdown mark at a point of the HUD; moved to the top edge
    // (shifted right by xShift) when it would leave the screen there.
    virtual void showResumeCount(const engine::GEPoint& point, float xShift);
    virtual void removeResumeCount();
    virtual void createTutorialDimLayer(int layerIndex, int z);
    virtual void removeTutorialDimLayer();
    virtual void setTutorialDimLayerVisible(bool visible);
    // False without a dim layer (the tutorial is off).
    bool isTutorialDimLayerVisible() const;
    virtual void syncEnergyDisplay();

    void onFixedUpdate(float dt) override;
    void onFrameUpdate(float dt) override;
    void buildUI() override;
    void releaseUI() override;
    void backKeyPressed() override;

    // What the display shows, for the run's tests and tools.
    engine::GELabelBMFont* getScoreLabel() { return m_pGELabelScore; }
    engine::GELabelBMFont* getCoinLabel() { return m_pGELabelCoin; }
    engine::GELabelBMFont* getComboLabel() { return m_pGELabelComboBonus; }
    engine::GESprite* getLetter(int index);
    engine::GESprite* getJumpPressedImage() { return m_pressedJump; }
    engine::GESprite* getSlidePressedImage() { return m_pressedSlide; }
    engine::GESprite* getFeverGauge() { return m_feverGauge; }
    int getFeverGaugeFrame() const { return m_gaugeFrameIndex; }
    TWLEffect* getResumeCountEffect() { return m_resumeCountEffect; }

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    static TWLMainGamePlayDataManager* play();
    void placeLike(engine::GENode* node, engine::GENode* placeholder);

    // Bound from the layout; not owned.
    engine::GESprite* m_pGESpriteJumpButtonNormal = nullptr;
    engine::GESprite* m_pGESpriteSlideButtonNormal = nullptr;
    engine::GESprite* m_pGESpriteGuideFeverSmallGauge = nullptr;
    engine::GESprite* m_pGESpriteGuideFeverLargeGauge = nullptr;
    engine::GESprite* m_pGESpriteGuideMagicBoost[kBoostCount] = {nullptr, nullptr, nullptr};
    engine::GESprite* m_pGESpriteScoreIcon = nullptr;
    engine::GELabelBMFont* m_pGELabelScore = nullptr;
    engine::GESprite* m_pGESpriteShieldIcon = nullptr;
    engine::GELabelBMFont* m_pGELabelShieldCount = nullptr;
    engine::GELabelBMFont* m_pGELabelShieldMax = nullptr;
    engine::GELabelBMFont* m_pGELabelCoin = nullptr;
    engine::GELabelBMFont* m_pGELabelComboBonus = nullptr;

    engine::GESprite* m_pressedJump = nullptr;
    engine::GESprite* m_pressedSlide = nullptr;
    bool m_boostMarksBuilt = false;
    engine::GESprite* m_boostImages[kBoostCount] = {nullptr, nullptr, nullptr};
    std::vector<engine::GESprite*> m_letters;
    std::int64_t m_cachedScore = -1;
    int m_cachedShieldCount = -1;
    int m_cachedShieldMax = -1;
    int m_cachedCoins = -1;
    int m_cachedCombo = -1;
    // Retained.
    engine::GESprite* m_feverGauge = nullptr;
    engine::GESpriteFrame* m_gaugeFrames[kGaugeFrameCount] = {nullptr, nullptr, nullptr, nullptr};
    int m_gaugeFrameIndex = 0;
    engine::extension::VRKProgressBar* m_timerBar1 = nullptr;
    engine::extension::VRKProgressBar* m_timerBar2 = nullptr;
    int m_visibleTimerBar = 0;
    float m_blinkCountdown = kBlinkPeriod;
    float m_blinkPeriod = kBlinkPeriod;
    TWLEffect* m_resumeCountEffect = nullptr;
    engine::GELayerColor* m_tutorialDimLayer = nullptr;
    engine::GELayerColor* m_energyBackground = nullptr;
    engine::GELayerColor* m_energyBar = nullptr;
    engine::GELayerColor* m_energyOverflow = nullptr;
    float m_shownEnergy = 0.0f;
};

}  // namespace VRKLibrary

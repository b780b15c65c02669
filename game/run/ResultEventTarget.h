#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/extensions/GEBAnimationManagerDelegate.h"
#include "game/foundation/BlankET.h"

namespace engine {
class GELabelBMFont;
class GELabelTTF;
class GELayerColor;
class GENode;
class GESprite;
class VRKNumberAnimatedBMFontLabel;
namespace extension {
class GEBAnimationManager;
}
}  // namespace engine

namespace VRKLibrary {

struct TWLEquipmentData;

// The first page after a run (ScreenId::kResult): it counts the run's score,
// coins and experience up, applying the level bonus, the character's bonuses
// and the boosts' bonuses one after the other, never past the final values;
// marks a new record; OK hands over to the result sequence.
class ResultEventTarget : public BlankET, public engine::extension::GEBAnimationManagerDelegate {
public:
    static constexpr int kBoostCount = 3;
    static constexpr int kMaxIcons = 25;
    static constexpr float kIconTime = 0.2f;
    static constexpr float kCounterDelay = 0.2f;
    static constexpr const char* kScoreLayout = "c_result_myscore.gebi";
    static constexpr const char* kNewRecordLayout = "s_result_newrecord.gebi";
    static constexpr const char* kScreenChangeLayout = "c_result_screen_change.gebi";
    static constexpr const char* kScreenChangeTimeline = "result_screen_change2";
    static constexpr const char* kBoostSheet = "shop_item_boost";

    ResultEventTarget();
    ~ResultEventTarget() override;

    void initMembers() override;
    void releaseMembers() override;
    virtual void loadScoreLayout();
    virtual void loadNewRecordLayout();
    virtual void loadScreenChangeLayout();
    virtual void setupEffects();
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    void onSequenceFinished(const char* name) override;

    void onFixedUpdate(float dt) override;
    void buildUI() override;
    void releaseUI() override;
    bool blocksInputBelow() override { return false; }

    // Used by the page's states.
    // Each takes the wide value a bonus may give and keeps the counter within the run's final value.
    int setScoreTarget(std::int64_t value, bool animate);
    int setCoinTarget(std::int64_t value, bool animate);
    int setExpTarget(std::int64_t value, bool animate);
    void finishCounting();
    bool applyCharacterBonus(int equipmentSeq);
    bool showBoostEffect(int slot);
    void startIconStream(int slot, int effectType, int amount);
    void setLevelBonusText(const std::string& text);
    void setComboCountText(const std::string& text);

    void onOkButton(engine::GEObject* sender = nullptr);
    void goToNextResultScreen();

    engine::VRKNumberAnimatedBMFontLabel* getScoreCounter() { return m_scoreCounter; }
    engine::VRKNumberAnimatedBMFontLabel* getCoinCounter() { return m_coinCounter; }
    engine::VRKNumberAnimatedBMFontLabel* getExpCounter() { return m_expCounter; }
    engine::GELabelTTF* getComboCountLabel() { return m_pGELabelComboCount; }
    engine::GELayerColor* getOfflineNotice() { return m_pGELayerOfflineMsg; }

    // The maximum wins when the two cross; a counter's 64-bit total is clamped before it could wrap.
    static int clampInt(std::int64_t value, int minimum, int maximum);
    static float clampFloat(float value, float minimum, float maximum);

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    // What a record's tally abilities added to each counter; empty where it has none.
    struct TallyIncrease {
        std::optional<int> score;
        std::optional<int> coins;
        std::optional<int> exp;
        bool any() const { return score.has_value() || coins.has_value() || exp.has_value(); }
    };

    TallyIncrease applyTallyAbilities(const TWLEquipmentData& record);
    int setCounterTarget(engine::VRKNumberAnimatedBMFontLabel* counter, std::int64_t value, int finalValue,
                         bool animate);
    bool playScreenChange();
    engine::GENode* readLayout(const char* file, engine::extension::GEBAnimationManager** timelines);

    engine::GENode* m_pGebNewRecordAniGuide = nullptr;
    engine::GELabelBMFont* m_pGELabelScore = nullptr;
    engine::GELabelTTF* m_pGELabelLevelBonus = nullptr;
    engine::GELabelTTF* m_pGELabelComboCount = nullptr;
    engine::GELabelBMFont* m_pGELabelCoin = nullptr;
    engine::GELabelBMFont* m_pGELabelExp = nullptr;
    engine::GESprite* m_pGESpriteBoostSlot[kBoostCount] = {nullptr, nullptr, nullptr};
    engine::GELayerColor* m_pGELayerOfflineMsg = nullptr;

    engine::GENode* m_layoutRoot = nullptr;
    engine::GENode* m_newRecordNode = nullptr;
    engine::extension::GEBAnimationManager* m_newRecordTimelines = nullptr;
    engine::GENode* m_screenChangeNode = nullptr;
    engine::extension::GEBAnimationManager* m_screenChangeTimelines = nullptr;
    engine::VRKNumberAnimatedBMFontLabel* m_scoreCounter = nullptr;
    engine::VRKNumberAnimatedBMFontLabel* m_coinCounter = nullptr;
    engine::VRKNumberAnimatedBMFontLabel* m_expCounter = nullptr;
    engine::GESprite* m_boostImages[kBoostCount] = {nullptr, nullptr, nullptr};
    std::map<std::string, engine::GESprite*> m_charBonusSprites;
    int m_iconType[kBoostCount] = {-1, -1, -1};
    float m_iconInterval[kBoostCount] = {0.0f, 0.0f, 0.0f};
    float m_iconTime[kBoostCount] = {0.0f, 0.0f, 0.0f};
    int m_iconsLeft[kBoostCount] = {0, 0, 0};
    bool m_ratingAsked = false;
};

}  // namespace VRKLibrary

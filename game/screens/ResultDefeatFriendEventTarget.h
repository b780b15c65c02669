#pragma once

#include "game/screens/TWLResultScreen.h"

namespace engine {
class GELabelBMFont;
class GELabelTTF;
class GELayerColor;
class GESprite;
}  // namespace engine

namespace VRKLibrary {

class TWLSocialUser;

// ScreenId::kResultDefeatFriend: the run moved the player past a friend in the
// weekly ranking. The player and the friend just below stand side by side
// (names, weekly scores, pictures), with an effect behind the player; the
// player may post it to the social network's feed or leave with No Thanks.
class ResultDefeatFriendEventTarget : public TWLResultScreen {
public:
    static constexpr const char* kMainFile = "c_result_friendpassed.gebi";
    static constexpr const char* kBackEffectFile = "s_friendpassed_up_back.gebi";
    static constexpr const char* kBackEffectTimeline = "friendpassed_up_back";
    static constexpr const char* kMainTimeline = "result_friendpassed";
    static constexpr const char* kEntrySound = "Result_DefeatFriend";

    ResultDefeatFriendEventTarget();
    ~ResultDefeatFriendEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void initMembers() override;
    void onSequenceFinished(const char* name) override;

    void onNoThanks(engine::GEObject* sender);
    // Posts to the feed and stays.
    void onShare(engine::GEObject* sender);

    // Bound from the scene file while shown.
    engine::GELabelTTF* m_pGELabelWinnerName = nullptr;
    engine::GELabelBMFont* m_pGELabelWinnerScore = nullptr;
    engine::GELayerColor* m_pGELayerWinnerImageGuide = nullptr;
    engine::GESprite* m_pGESpriteWinnerBackEffectGuide = nullptr;
    engine::GELabelTTF* m_pGELabelLoserName = nullptr;
    engine::GELabelBMFont* m_pGELabelLoserScore = nullptr;
    engine::GELayerColor* m_pGELayerLoserImageGuide = nullptr;
    engine::GENode* m_pMenuItemShare = nullptr;
    engine::GENode* getBackEffectRoot() const { return m_backEffectRoot; }

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    void loadBackEffect();
    void fillContents();
    // The user just below the player in the ranking: the one passed.
    static TWLSocialUser* passedFriend();

    engine::extension::GEBAnimationManager* m_mainTimelines = nullptr;
    engine::GENode* m_backEffectRoot = nullptr;
    engine::extension::GEBAnimationManager* m_backEffectTimelines = nullptr;
};

}  // namespace VRKLibrary

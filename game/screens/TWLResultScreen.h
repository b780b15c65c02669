#pragma once

#include <string>

#include "engine/extensions/GEBAnimationManagerDelegate.h"
#include "game/foundation/BlankET.h"

namespace engine {
class GENode;
namespace extension {
class GEBAnimationManager;
}
}  // namespace engine

namespace VRKLibrary {

class TWLSocialUser;

// What the result screens after the first page share: each reads its scene
// files with itself as owner (main scene on layer 1; confetti, then the
// screen-change wipe on layer 2), leaves through the wipe's closing timeline
// and then asks the result show manager for the next screen, which it shows
// alone in a new scene. Everything read is dropped when the screen leaves.
class TWLResultScreen : public BlankET, public engine::extension::GEBAnimationManagerDelegate {
public:
    static constexpr const char* kConfettiFile = "c_result_confetti.gebi";
    static constexpr const char* kConfettiTimeline = "result_confetti";
    static constexpr const char* kScreenChangeFile = "c_result_screen_change.gebi";
    // Played as the screen comes in, and the one that covers it as it leaves.
    static constexpr const char* kOpeningTimeline = "result_screen_change2";
    static constexpr const char* kClosingTimeline = "result_screen_change";
    static constexpr const char* kButtonSound = "SoundEff_UIButton";
    static constexpr const char* kScreenChangeSound = "Result_ScreenChange";
    static constexpr int kMainLayer = 1;
    static constexpr int kFrontLayer = 2;

    TWLResultScreen();
    ~TWLResultScreen() override;

    // Forgets the roots read from the scene files; each page forgets its own
    // bound nodes after calling it.
    void initMembers() override;
    void onFixedUpdate(float dt) override;
    // The closing timeline's end goes to the next screen.
    void onSequenceFinished(const char* name) override;
    // Lets the timelines go and empties the layers.
    void releaseUI() override;
    // Answered from the page's binding table.

    // Covers the screen before it leaves: false without a wipe (the caller
    // goes on at once); true, and nothing more, once it has started.
    virtual bool startScreenChange();
    // The next screen of the sequence, alone in a new scene (unless the
    // screen manager is locked).
    void showNextResultScreen();

    engine::GENode* getMainRoot() const { return m_mainRoot; }
    engine::GENode* getScreenChangeRoot() const { return m_screenChangeRoot; }
    bool isScreenChangeStarted() const { return m_screenChangeStarted; }

protected:
    // The page's scene-file members and callbacks, each listed once.
    SceneBindingTable bindings() override = 0;
    // Reads the file with this screen as owner and adds the root to the
    // layer; the root's timelines, retained, come back through timelines when
    // asked. Null (logged) when the file cannot be read.
    engine::GENode* loadScene(const char* file, int layer, engine::extension::GEBAnimationManager** timelines);
    void loadConfetti();
    // The wipe, with this screen told of its timelines; the opening plays at once when asked.
    void loadScreenChange(bool playOpening);
    // A fresh showing: the main scene, the confetti, then the wipe opening over them.
    void loadPage(const char* mainFile);
    // The leaving buttons: the button sound, then the wipe or the next screen at once.
    void leave();
    // Lets a retained timeline manager go.
    static void releaseTimelines(engine::extension::GEBAnimationManager*& timelines);

    // The player, or null; and whether a share is possible for that player.
    static TWLSocialUser* me();
    // The player when logged in through the social network, or null: the only one who may share.
    static TWLSocialUser* sharingUser();
    // Disables the share button of a player who is not logged in through the social network.
    static void disableShareUnlessSocialNetwork(engine::GENode* shareItem);
    // The name of the player's character, for posts.
    static std::string characterName(TWLSocialUser* user);
    static void playEffect(const char* sound);

    bool m_screenChangeStarted = false;
    engine::GENode* m_mainRoot = nullptr;
    engine::GENode* m_confettiRoot = nullptr;
    engine::extension::GEBAnimationManager* m_confettiTimelines = nullptr;
    engine::GENode* m_screenChangeRoot = nullptr;
    engine::extension::GEBAnimationManager* m_screenChangeTimelines = nullptr;
    // The timeline of the wipe that covers the screen as it leaves.
    const char* m_closingTimeline = kClosingTimeline;
};

}  // namespace VRKLibrary

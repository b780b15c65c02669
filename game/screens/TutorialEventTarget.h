#pragma once

#include "engine/core/GEPoint.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/foundation/VRKEventTarget.h"

namespace engine {
class GELabelTTF;
class GELayer;
class GESprite;
}  // namespace engine

namespace engine::extension {
class GEBAnimationManager;
}

namespace VRKLibrary {

class VRKBaseObject;
class VRKGESprite;

// ScreenId::kTutorial: lies over the run and its HUD while the tutorial is on
// and shows nothing until the tutorial manager hands it a tip. A tip pauses the
// run, dims the HUD, lifts the obstacle or jelly above the dimming and explains
// it (basic tips with ghost runners, item tips with a picture); the touch
// screen (ScreenId::kTutorialTouch) above it ends the tip. It never blocks
// input itself.
class TutorialEventTarget : public SceneBoundNode<VRKEventTarget> {
public:
    static constexpr float kUpdateInterval = 1.0f / 60.0f;
    static constexpr char kLayoutFile[] = "c_tutorial_play.gebi";
    static constexpr char kTouchInfoFile[] = "s_tutorial_touch_info.gebi";
    static constexpr char kTouchInfoTimeline[] = "tutorial_touch_info";
    static constexpr char kTipSheet[] = "game_tip";
    static constexpr float kTouchInfoDelay = 1.0f;
    static constexpr int kItemPictureOffset = 389;
    static constexpr unsigned char kGhostOpacity = 210;
    // Action indexes of the runner's animation-name table.
    static constexpr int kJumpAction = 4;
    static constexpr int kSlideAction = 7;
    static constexpr int kDoubleJumpAction = 10;

    TutorialEventTarget();
    ~TutorialEventTarget() override;

    void touchesBegan(engine::GESet* touches, void* event) override;
    void touchesMoved(engine::GESet* touches, void* event) override;
    void touchesEnded(engine::GESet* touches, void* event) override;
    void onFixedUpdate(float dt) override;
    void onTargetPopped(VRKEventTarget* popped) override;
    bool blocksInputBelow() override;
    void buildUI() override;
    void releaseUI() override;
    virtual void loadLayout();
    virtual void loadTouchInfo();

    // Called by the tutorial manager once it has accepted the tip.
    void showTip(int type, int id, int pushTouchScreen, VRKBaseObject* object);
    bool isShowingTip() const { return m_showingTip; }
    void hideAll();

    int getTipType() const { return m_tipType; }
    engine::GENode* getWorldLayer() const { return m_worldLayer; }
    engine::GENode* getTouchInfoRoot() const { return m_touchInfoRoot; }
    engine::GESprite* getItemPicture() const { return m_itemPicture; }
    VRKGESprite* getGhost(int index) const { return index == 0 || index == 1 ? m_ghosts[index] : nullptr; }
    engine::GENode* getLiftedNode() const { return m_liftedNode; }

    // Bound from the scene file; not retained (the layers hold them).
    engine::GENode* m_pGENodeItemJelly = nullptr;
    engine::GELabelTTF* m_pGELabelItemName = nullptr;
    engine::GELabelTTF* m_pGELabelItemDescription = nullptr;
    engine::GESprite* m_pGESpriteItemIconGuide = nullptr;
    engine::GENode* m_pGENodeBasic = nullptr;
    engine::GELabelTTF* m_pGELabelBasicName = nullptr;
    engine::GELabelTTF* m_pGELabelBasicDescription = nullptr;
    engine::GENode* m_pGENodeAniTouch = nullptr;
    engine::GENode* m_pGENodeAniJump = nullptr;
    engine::GENode* m_pGENodeAniDoubleJump = nullptr;
    engine::GENode* m_pGENodeAniSlide = nullptr;

protected:
    virtual void showBasicTip(int id);
    virtual void showItemTip(int id);
    virtual void liftObject(VRKBaseObject* object);
    virtual void showGhost(int index, int action, int frame, const engine::GEPoint& position);
    void putLiftedBack();
    void clearMembers();

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    int m_tipType = 0;
    engine::GENode* m_root = nullptr;
    engine::GENode* m_touchInfoRoot = nullptr;
    engine::extension::GEBAnimationManager* m_touchInfoAnimation = nullptr;
    engine::GESprite* m_itemPicture = nullptr;
    VRKGESprite* m_ghosts[2] = {nullptr, nullptr};
    engine::GENode* m_worldLayer = nullptr;
    float m_touchInfoTimer = 0.0f;
    engine::GENode* m_liftedNode = nullptr;
    engine::GENode* m_liftedParent = nullptr;
    engine::GEPoint m_liftedPosition;
    int m_liftedZOrder = 0;
    bool m_liftedJelly = false;
    bool m_showingTip = false;
    bool m_framesLoaded = false;
};

}  // namespace VRKLibrary

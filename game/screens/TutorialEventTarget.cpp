/*
 * Overlay that shows one tutorial tip at a time. buildUI loads the tip layout, the tapping-hand
 * scene and an empty world layer, then hides everything. showTip picks a basic tip (type 1 or 2)
 * or an item tip (type 3). It can move the object's node onto the world layer and add ghost
 * runners there. It can also push the touch screen and pause the run. onFixedUpdate shows the hand
 * after a delay and keeps the world layer under the camera. Popping the touch screen hides the
 * tip, puts the node back and resumes the run.
 */
#include "game/screens/TutorialEventTarget.h"

#include <cstdio>
#include <string>

#include "engine/core/GEArray.h"
#include "engine/core/GELayer.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GELogDebug.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GESprite.h"
#include "game/course/TWLJellyObject.h"
#include "game/course/TWLJellyStatData.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/course/TWLPlatformTuning.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKAnimationData.h"
#include "game/foundation/VRKBaseObject.h"
#include "game/foundation/VRKCamera.h"
#include "game/foundation/VRKCameraManager.h"
#include "game/foundation/VRKGESprite.h"
#include "game/foundation/VRKUtils.h"
#include "game/run/GameEventTarget.h"
#include "game/run/MainGameHudEventTarget.h"
#include "game/runner/TWLCharAniNameContainerManager.h"
#include "game/runner/TWLCharacterAniNameContainer.h"

namespace VRKLibrary {

namespace {

// Layer order from bottom to top: world objects, tip panels, and the tapping hand above both.
constexpr int kWorldLayerIndex = 0;
constexpr int kTipLayerIndex = 1;
constexpr int kTouchInfoLayerIndex = 2;

struct BasicTip {
    const char* title;
    const char* description;
};

// Indexed by the basic tip id minus one; ids 1 to 3 are the only ones with text.
constexpr BasicTip kBasicTips[] = {
    {"Jump", "Tap Jump once\nand jump over shorter obstacles."},
    {"Double Jump", "Tap Jump twice\nand jump over taller obstacles."},
    {"Slide", "Hold Slide\nand slide under elevated obstacles."},
};

// The run and its HUD as the registry holds them, looked up on every call:
// the run may be gone before the overlay is. Without a run nothing is paused
// or dimmed, and the camera stands at the origin.
template <typename Screen>
Screen* runScreen(int screenId) {
    // The cast gives null both when nothing is registered under the id and when the screen is of
    // another type.
    return dynamic_cast<Screen*>(TWLEventTargetManager::getInstance()->getTarget(screenId));
}

void pauseRun() {
    if (GameEventTarget* run = runScreen<GameEventTarget>(ScreenId::kRun)) {
        run->pauseWithoutMenu();
    }
}

void resumeRun() {
    if (GameEventTarget* run = runScreen<GameEventTarget>(ScreenId::kRun)) {
        run->resume();
    }
}

// The run's camera position, the world offset of the course.
engine::GEPoint runCameraPosition() {
    VRKCamera* camera = VRKCameraManager::getInstance()->getCurrentCamera();
    // With no run, the origin is returned even while a camera still exists.
    if (runScreen<GameEventTarget>(ScreenId::kRun) == nullptr || camera == nullptr) {
        return engine::GEPoint(0.0f, 0.0f);
    }
    return camera->position;
}

void setHudDimmed(bool dimmed) {
    if (MainGameHudEventTarget* hud = runScreen<MainGameHudEventTarget>(ScreenId::kRunHud)) {
        hud->setTutorialDimLayerVisible(dimmed);
    }
}

void hide(engine::GENode* node) {
    if (node != nullptr) {
        node->setVisible(false);
    }
}

void setText(engine::GELabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text.c_str());
    }
}

}  // namespace

// Touch stays off; the touch screen pushed above the overlay takes the taps.
TutorialEventTarget::TutorialEventTarget() : SceneBoundNode(kUpdateInterval) {
    setTouchEnabled(false);
}

TutorialEventTarget::~TutorialEventTarget() {
    // Balances the retain taken in loadTouchInfo when releaseUI has not already dropped it.
    if (m_touchInfoAnimation != nullptr) {
        m_touchInfoAnimation->release();
    }
}

// Empty on purpose: the overlay never reacts to touches itself.
void TutorialEventTarget::touchesBegan(engine::GESet*, void*) {}

void TutorialEventTarget::touchesMoved(engine::GESet*, void*) {}

void TutorialEventTarget::touchesEnded(engine::GESet*, void*) {}

bool TutorialEventTarget::blocksInputBelow() {
    return false;
}

// Only forgets pointers; the nodes themselves belong to the layers and are freed with them.
void TutorialEventTarget::clearMembers() {
    m_pGENodeItemJelly = nullptr;
    m_pGELabelItemName = nullptr;
    m_pGELabelItemDescription = nullptr;
    m_pGESpriteItemIconGuide = nullptr;
    m_pGENodeBasic = nullptr;
    m_pGELabelBasicName = nullptr;
    m_pGELabelBasicDescription = nullptr;
    m_pGENodeAniTouch = nullptr;
    m_pGENodeAniJump = nullptr;
    m_pGENodeAniDoubleJump = nullptr;
    m_pGENodeAniSlide = nullptr;
    m_root = nullptr;
    m_touchInfoRoot = nullptr;
    m_worldLayer = nullptr;
}

void TutorialEventTarget::buildUI() {
    clearMembers();
    // The tip pictures come from this sheet, so it is loaded before any item tip can ask for a
    // frame; releaseUI removes it only while this flag is set.
    VRKUtils::getInstance()->addSpriteFrames(kTipSheet);
    m_framesLoaded = true;
    // The layout comes before the touch info, because loadTouchInfo places the hand at the bound
    // m_pGENodeAniTouch.
    loadLayout();
    loadTouchInfo();
    engine::GELayer* world = engine::GELayer::create();
    if (world != nullptr) {
        getLayer(kWorldLayerIndex)->addChild(world);
        m_worldLayer = world;
    }
    // Ends the build with nothing visible until showTip is called.
    hideAll();
}

void TutorialEventTarget::loadLayout() {
    m_root = SceneLayout::load(kLayoutFile, this, getLayer(kTipLayerIndex), "the tips show nothing").root();
}

void TutorialEventTarget::loadTouchInfo() {
    // No parent is given, so the hand's root is attached here by hand to the topmost layer.
    const SceneLayout touchInfo = SceneLayout::load(kTouchInfoFile, this, nullptr, "the tips show no tapping hand");
    engine::extension::GEBAnimationManager* timelines = touchInfo.timelines();
    m_touchInfoRoot = touchInfo.root();
    if (m_touchInfoRoot == nullptr) {
        return;
    }
    getLayer(kTouchInfoLayerIndex)->addChild(m_touchInfoRoot);
    m_touchInfoRoot->setVisible(false);
    if (m_pGENodeAniTouch != nullptr) {
        // Takes the world-space position of the guide node's anchor, plus its scale and anchor, so
        // the hand sits where the layout's guide was.
        m_touchInfoRoot->setPosition(
            m_pGENodeAniTouch->convertToWorldSpace(m_pGENodeAniTouch->getAnchorPointInPoints()));
        m_touchInfoRoot->setScaleX(m_pGENodeAniTouch->getScaleX());
        m_touchInfoRoot->setScaleY(m_pGENodeAniTouch->getScaleY());
        m_touchInfoRoot->setAnchorPoint(m_pGENodeAniTouch->getAnchorPoint());
    }
    // The new timeline manager is retained before the old one is released, and the comparison
    // skips the swap when both are the same object, so a shared manager is never freed early.
    if (timelines != m_touchInfoAnimation) {
        if (timelines != nullptr) {
            timelines->retain();
        }
        if (m_touchInfoAnimation != nullptr) {
            m_touchInfoAnimation->release();
        }
        m_touchInfoAnimation = timelines;
    }
    if (m_touchInfoAnimation != nullptr) {
        // The delegate is cleared, so the timeline plays without calling back into anything.
        m_touchInfoAnimation->setDelegate(nullptr);
    }
}

void TutorialEventTarget::hideAll() {
    for (engine::GENode* node : {m_pGENodeItemJelly, m_pGENodeBasic, m_touchInfoRoot, m_pGENodeAniTouch,
                                 m_pGENodeAniJump, m_pGENodeAniDoubleJump, m_pGENodeAniSlide}) {
        hide(node);
    }
    // The item picture is made for each tip, so it is removed from its parent instead of hidden.
    if (m_itemPicture != nullptr) {
        m_itemPicture->removeFromParent(true);
        m_itemPicture = nullptr;
    }
    hide(m_ghosts[0]);
    hide(m_ghosts[1]);
    setHudDimmed(false);
    // A zero timer cancels a hand that is still waiting to appear.
    m_touchInfoTimer = 0.0f;
    putLiftedBack();
}

void TutorialEventTarget::putLiftedBack() {
    if (m_liftedNode != nullptr) {
        // Reads the current m_tipType, which showTip has already set for the new tip by the time
        // hideAll runs inside it.
        if (m_tipType == 3 && m_liftedJelly) {
            // The collected jelly goes back hidden.
            m_liftedNode->setVisible(false);
        }
        m_liftedNode->removeFromParent(false);
        // Without a recorded parent the node is only released and is not added back anywhere.
        if (m_liftedParent != nullptr) {
            m_liftedParent->addChild(m_liftedNode, m_liftedZOrder);
            m_liftedNode->setPosition(m_liftedPosition);
            // Each release here matches a retain in liftObject.
            m_liftedParent->release();
        }
        m_liftedNode->release();
    }
    m_liftedNode = nullptr;
    m_liftedParent = nullptr;
    m_liftedJelly = false;
}

// Type 3 is an item tip; type 1 is a basic tip with dimming, the lifted object and ghosts; type 2
// is a basic tip alone, with no dimming, no lift and no pause. Any other type hides everything and
// returns before the showing flag is set.
void TutorialEventTarget::showTip(int type, int id, int pushTouchScreen, VRKBaseObject* object) {
    engine::GELogDebug("tutorial tip %d (type %d) shown", id, type);
    m_tipType = type;
    if (type == 3) {
        // The tip is shown before the lift, because the hideAll inside showItemTip would put a
        // freshly lifted node straight back.
        showItemTip(id);
        liftObject(object);
    } else if (type == 1 || type == 2) {
        showBasicTip(id);
        if (type != 2) {
            setHudDimmed(true);
            liftObject(object);
            // Ghosts are placed relative to the lifted node. For example, an obstacle at (500,
            // 100) with id 1 puts the jump ghost at (440, 160). With no lifted node they are
            // placed relative to the origin.
            const engine::GEPoint at = m_liftedNode != nullptr ? m_liftedNode->getPosition() : engine::GEPoint();
            if (id == 1) {
                showGhost(0, kJumpAction, 0, engine::GEPoint(at.x - 60.0f, at.y + 60.0f));
            } else if (id == 2) {
                showGhost(0, kJumpAction, 0, engine::GEPoint(at.x - 90.0f, at.y + 60.0f));
                showGhost(1, kDoubleJumpAction, 1, engine::GEPoint(at.x - 10.0f, at.y + 120.0f));
            } else if (id == 3) {
                showGhost(0, kSlideAction, 0,
                          engine::GEPoint(at.x - 30.0f, at.y - TWLPlatformTuning::getInstance()->slideY()));
            }
        }
    } else {
        hideAll();
        return;
    }
    if (pushTouchScreen == 1) {
        TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
        // A locked registry gets no touch screen, but the targets still run and the run is still
        // paused.
        if (!screens->isLocked()) {
            screens->pushTarget(ScreenId::kTutorialTouch);
        }
        screens->runTargets(false);
        if (type != 2) {
            pauseRun();
        }
    }
    // The hand appears one second after the tip, counted down in onFixedUpdate.
    m_touchInfoTimer = kTouchInfoDelay;
    m_showingTip = true;
}

void TutorialEventTarget::showBasicTip(int id) {
    // The basic panel is shown even for an id outside 1 to 3; such an id shows no hand and no
    // text.
    hideAll();
    if (m_pGENodeBasic != nullptr) {
        m_pGENodeBasic->setVisible(true);
    }
    engine::GENode* hands[] = {m_pGENodeAniJump, m_pGENodeAniDoubleJump, m_pGENodeAniSlide};
    if (id < 1 || id > 3) {
        return;
    }
    // Example: id 2 gives index 1, which shows the double-jump hand and the "Double Jump" text.
    const auto index = static_cast<std::size_t>(id - 1);
    if (hands[index] != nullptr) {
        hands[index]->setVisible(true);
    }
    setText(m_pGELabelBasicName, kBasicTips[index].title);
    setText(m_pGELabelBasicDescription, kBasicTips[index].description);
}

void TutorialEventTarget::showItemTip(int id) {
    // The jelly is looked up before hideAll; the labels are filled only at the end.
    TWLJellyStatData* jelly = TWLJellyStatDataManager::getInstance()->find(id);
    hideAll();
    setHudDimmed(true);
    if (m_pGENodeItemJelly != nullptr) {
        m_pGENodeItemJelly->setVisible(true);
    }
    char frame[32];
    // The picture number is the id minus kItemPictureOffset. For example, id 392 gives
    // "game_tip3.png".
    std::snprintf(frame, sizeof frame, "game_tip%d.png", id - kItemPictureOffset);
    engine::GESprite* picture = engine::GESprite::createWithSpriteFrameName(frame);
    if (picture == nullptr) {
        engine::GELog("TutorialEventTarget: no picture %s for the item tip %d", frame, id);
    } else if (m_pGESpriteItemIconGuide != nullptr && m_pGESpriteItemIconGuide->getParent() != nullptr) {
        m_pGESpriteItemIconGuide->getParent()->addChild(picture, m_pGESpriteItemIconGuide->getZOrder());
        picture->setPosition(m_pGESpriteItemIconGuide->getPosition());
        picture->setAnchorPoint(m_pGESpriteItemIconGuide->getAnchorPoint());
        picture->setScaleX(m_pGESpriteItemIconGuide->getScaleX());
        picture->setScaleY(m_pGESpriteItemIconGuide->getScaleY());
        m_itemPicture = picture;
    }
    // A missing jelly leaves the name and description labels with whatever text they had before.
    if (jelly == nullptr) {
        engine::GELog("TutorialEventTarget: the jelly %d is not in the jelly table", id);
        return;
    }
    setText(m_pGELabelItemName, jelly->jellyName);
    setText(m_pGELabelItemDescription, jelly->upgradeDescription);
}

void TutorialEventTarget::liftObject(VRKBaseObject* object) {
    engine::GENode* node = object != nullptr ? object->getNode() : nullptr;
    // Nothing is lifted without a node or without a world layer to put it on.
    if (node == nullptr || m_worldLayer == nullptr) {
        return;
    }
    // The object itself is the course's and may be gone by the time the node
    // goes back (a quit during the tip takes the run down first): only the
    // node is held, and what the object was is noted now.
    m_liftedJelly = dynamic_cast<TWLJellyObject*>(object) != nullptr;
    m_liftedNode = node;
    m_liftedParent = node->getParent();
    m_liftedPosition = node->getPosition();
    // The parent, position and z order are recorded so that putLiftedBack can restore the node
    // exactly.
    m_liftedZOrder = node->getZOrder();
    // Held while lifted: the course may drop its own references meanwhile.
    node->retain();
    if (m_liftedParent != nullptr) {
        m_liftedParent->retain();
    }
    node->removeFromParent(false);
    m_worldLayer->addChild(node);
    // The world layer is moved to minus the camera position on each update, so the node keeps its
    // course position and stays over the same spot on screen, above the dimmed HUD.
    node->setPosition(m_liftedPosition);
}

void TutorialEventTarget::showGhost(int index, int action, int frame, const engine::GEPoint& position) {
    // A reference to the slot: a ghost made here stays stored for the next tip.
    VRKGESprite*& ghost = m_ghosts[index];
    if (ghost == nullptr) {
        ghost = VRKGESprite::create();
        // When there is no world layer the new ghost is dropped and the slot stays empty, so a
        // later call tries again.
        if (ghost == nullptr || m_worldLayer == nullptr) {
            ghost = nullptr;
            return;
        }
        m_worldLayer->addChild(ghost);
    }
    TWLCharacterAniNameContainer* names = TWLCharAniNameContainerManager::getInstance()->getCurrentContainer();
    if (names != nullptr) {
        // The action index is turned into a name through the current runner's animation-name
        // table.
        const std::string name = names->getName(action);
        ghost->playAnimation(name, false);
        const int frames = ghost->animation != nullptr && ghost->animation->frames != nullptr
                               ? static_cast<int>(ghost->animation->frames->count())
                               : 0;
        // The requested frame is used only when it exists; for example, frame 1 needs at least two
        // frames. Otherwise a non-looping animation is marked finished.
        if (frame < frames) {
            ghost->frameIndex = frame;
            ghost->switchAnimation(name);
        } else if (!ghost->loop) {
            ghost->finished = true;
        }
    }
    ghost->setPosition(position);
    ghost->setVisible(true);
    // The anchor is set at the bottom middle, so the given position is where the ghost's feet
    // stand.
    ghost->setAnchorPoint(engine::GEPoint(0.5f, 0.0f));
    // An opacity of 210 out of 255 leaves the ghost slightly see-through.
    ghost->setOpacity(kGhostOpacity);
}

void TutorialEventTarget::onFixedUpdate(float dt) {
    // Example: with kTouchInfoDelay of 1 and a dt of 1/60, the hand shows on the 60th update and
    // its timeline plays once.
    if (m_touchInfoTimer > 0.0f) {
        m_touchInfoTimer -= dt;
        if (m_touchInfoTimer <= 0.0f) {
            m_touchInfoTimer = 0.0f;
            if (m_touchInfoRoot != nullptr) {
                m_touchInfoRoot->setVisible(true);
            }
            if (m_touchInfoAnimation != nullptr) {
                m_touchInfoAnimation->playSequence(kTouchInfoTimeline);
            }
        }
    }
    // The world layer follows the run's camera on each update, and sits at the origin when there
    // is no run.
    if (m_worldLayer != nullptr) {
        const engine::GEPoint camera = runCameraPosition();
        m_worldLayer->setPosition(engine::GEPoint(-camera.x, -camera.y));
    }
}

void TutorialEventTarget::onTargetPopped(VRKEventTarget* popped) {
    // Only the touch screen's pop ends a tip; pops of other screens are ignored.
    if (popped == nullptr || popped->targetId != ScreenId::kTutorialTouch) {
        return;
    }
    hideAll();
    // Type 2 never paused the run, so it is not resumed.
    if (m_tipType != 2) {
        resumeRun();
    }
    m_showingTip = false;
    engine::GELogDebug("tutorial tip closed");
}

void TutorialEventTarget::releaseUI() {
    // hideAll runs first, while the lifted node and its parent are still held, so they go back to
    // the course before the layers are emptied.
    hideAll();
    if (m_touchInfoAnimation != nullptr) {
        m_touchInfoAnimation->release();
        m_touchInfoAnimation = nullptr;
    }
    releaseAllObjects();
    // Emptying every layer frees the ghosts, so their slots are cleared below instead of being
    // released one by one.
    for (int index = 0; index < kLayerCount; ++index) {
        if (engine::GENode* layer = getLayer(index)) {
            layer->removeAllChildren(true);
        }
    }
    m_ghosts[0] = nullptr;
    m_ghosts[1] = nullptr;
    m_showingTip = false;
    clearMembers();
    if (m_framesLoaded) {
        VRKUtils::getInstance()->removeSpriteFrames(kTipSheet);
        m_framesLoaded = false;
    }
}

// Binds each layout member by name; the layout's load fills them, and only non-null members are
// used.
SceneBindingTable TutorialEventTarget::bindings() {
    return SceneBindingTable(this)
        .member("m_pGENodeItemJelly", m_pGENodeItemJelly)
        .member("m_pGELabelItemName", m_pGELabelItemName)
        .member("m_pGELabelItemDescription", m_pGELabelItemDescription)
        .member("m_pGESpriteItemIconGuide", m_pGESpriteItemIconGuide)
        .member("m_pGENodeBasic", m_pGENodeBasic)
        .member("m_pGELabelBasicName", m_pGELabelBasicName)
        .member("m_pGELabelBasicDescription", m_pGELabelBasicDescription)
        .member("m_pGENodeAniTouch", m_pGENodeAniTouch)
        .member("m_pGENodeAniJump", m_pGENodeAniJump)
        .member("m_pGENodeAniDoubleJump", m_pGENodeAniDoubleJump)
        .member("m_pGENodeAniSlide", m_pGENodeAniSlide);
}

}  // namespace VRKLibrary

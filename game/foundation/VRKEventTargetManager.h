#pragma once

#include <list>

#include "engine/core/GEObject.h"
#include "engine/core/GETypes.h"

namespace engine {
class GELayerColor;
class GENode;
class GEScene;
}  // namespace engine

namespace VRKLibrary {

class VRKEventTarget;

// Decides which screens are on display: the registry of every screen (a
// screen's position there is its id) and a stack of shown screens, turned
// into the running scene either as a new scene or by adding the screens not
// yet displayed to the running one (popups). While a blocking popup is shown
// the input of every screen below it is suspended. A lock counter freezes
// every change of the stack and of the display.
//
// The screens are not owned: registering does not retain them, and they live
// until the process ends.
class VRKEventTargetManager : public engine::GEObject {
public:
    VRKEventTargetManager();
    // Lets the fade layer go when one is held.
    ~VRKEventTargetManager() override;

    // Shows the stack: as a new scene holding every stacked screen (the
    // switch happens at the director's next frame), or by adding the stacked
    // screens that have no parent to the running scene (to the scene that
    // replaces it at the next frame, when one waits) and suspending the
    // input below the topmost blocking screen. Nothing while locked.
    virtual void runTargets(bool newScene);
    // Shows the stack as a new scene behind a fade through an opaque colour:
    // the colour fades in over half the duration, the new scene is made, and
    // the colour fades out over the other half. Nothing while locked or with
    // an empty stack; without a running scene the fade is never shown.
    virtual void runTargetsWithFade(float duration, const engine::Color3B& colour);

    bool isLocked() const { return lockCount > 0; }
    void lock() { ++lockCount; }
    // Never below 0: unbalanced calls are ignored.
    void unlock();

    // The screen registered under the id; null (logged) for an id that is not registered.
    VRKEventTarget* getTarget(int targetId);
    // The same, null and quiet for an id that is not registered.
    VRKEventTarget* findTarget(int targetId) const;
    // Sets the screen's id and appends it to the registry, unless locked. The
    // id must be the next position, and a screen is registered once: anything
    // else is refused with a logged error, so ids and positions always agree.
    void registerTarget(VRKEventTarget* target, int targetId);
    // Appends the registered screen to the top of the stack, unless locked.
    // Nothing changes on display until a run operation.
    void pushTarget(int targetId);
    // Empties the stack and forgets the blocking screen, unless locked.
    void clearTargets();
    // Takes the screen off the stack, tells the screens still shown, gives
    // input back below it when it was the top blocking screen, and removes it
    // from the display. Nothing while locked.
    void popTarget(VRKEventTarget* target);
    // Shows the stack as a new scene through a fade through black. Nothing
    // while locked or with an empty stack.
    void runTargetsWithTransition(float duration);
    // Suspends the input of a node (and its descendant layers) that a screen
    // adds below a blocking popup; nothing while no popup blocks.
    void suspendInputOf(engine::GENode* node);

    // The fade's midpoint: the layer moves onto the top screen, the new scene
    // is made and the colour fades out. While locked the fade just goes on
    // back out over the old display.
    void onFadeInFinished();
    // The fade's end: the layer is removed and let go, unless locked.
    void onFadeOutFinished();

    // The registry position of the screen, or -1 when it is not registered.
    int registryPosition(const VRKEventTarget* target) const;
    // Whether the screen is on the shown stack.
    bool isShown(const VRKEventTarget* target) const;

    // Every screen in registration order; its position is its id.
    const std::list<VRKEventTarget*>& getRegistry() const { return registry; }
    // The front is the bottom of the stack, the back its top.
    const std::list<VRKEventTarget*>& getShownTargets() const { return shownTargets; }
    // The id of the topmost shown screen that blocks input below it, or -1.
    int getTopBlockingId() const { return topBlockingId; }
    // The colour layer of a fade under way, or null.
    engine::GELayerColor* getFadeLayer() const { return fadeLayer; }
    float getFadeHalfDuration() const { return fadeHalfDuration; }

private:
    // A new scene with every stacked screen. The running scene's screens are
    // carried over by clearing their parent links; with moveOutOfRunningScene
    // they leave the running scene at once instead (a transition keeps the
    // old scene running until it ends).
    engine::GEScene* sceneOfStack(bool moveOutOfRunningScene);
    // Walks the stack from the top: the first screen that blocks becomes the
    // top blocking one and every screen below it is muted, at once or, for a
    // new scene (onEntry), as soon as it has entered and built its content.
    void suspendBelowBlockingScreen(bool onEntry);
    void releaseFadeLayer();

    // Changed only through the operations above: the registry's positions are
    // the screens' ids, and the stack is what the display shows.
    std::list<VRKEventTarget*> registry;
    std::list<VRKEventTarget*> shownTargets;
    // Held (one reference) from a fade's start to its end.
    engine::GELayerColor* fadeLayer = nullptr;
    float fadeHalfDuration = 0.0f;
    int topBlockingId = -1;
    int lockCount = 0;
};

}  // namespace VRKLibrary

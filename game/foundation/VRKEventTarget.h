#pragma once

#include <list>

#include "engine/core/GELayer.h"
#include "game/foundation/VRKStateMain.h"

namespace VRKLibrary {

class VRKCamera;
class VRKObject;

// A screen or popup: a layer with three child layers (0 back, 1 the world,
// which a camera scrolls, 2 front), a state machine and a list of game
// objects stepped at a fixed interval and every frame. It builds its content
// each time it enters the running scene and releases it each time it leaves.
class VRKEventTarget : public engine::GELayer, public VRKStateMain {
public:
    static constexpr int kLayerCount = 3;
    static constexpr int kWorldLayer = 1;

    // A window-sized layer with input off, in the empty state, with its three layers.
    explicit VRKEventTarget(float updateInterval);
    // Gives the camera back and lets every object go.
    ~VRKEventTarget() override;

    // The fixed step: the hook, one state-machine step, then the objects whose
    // fixed update is on, from the front. Nothing while updates are off.
    virtual void fixedUpdate(float dt);
    // The frame step: the hook, then the objects whose frame update is on.
    virtual void frameUpdate(float dt);
    virtual void onFixedUpdate(float dt);
    virtual void onFrameUpdate(float dt);
    // The screen manager took popped off the stack; this screen is still shown.
    virtual void onTargetPopped(VRKEventTarget* popped);
    // True makes the screen manager mute the input of the screens below.
    virtual bool blocksInputBelow();
    // Builds the content; called on every entry into the running scene.
    virtual void buildUI() = 0;
    virtual void onTransitionFinished();
    // Releases the content; called on every exit.
    virtual void releaseUI() = 0;
    // Starts the fixed-step timer (updateInterval) and the per-frame timer.
    virtual void scheduleUpdates();
    virtual void unscheduleUpdates();

    // Builds the content and starts the updates after the layer has entered.
    void onEnter() override;
    void onEnterTransitionFinished() override;
    // Stops the updates, releases the content and asks for the empty state
    // before the layer leaves.
    void onExit() override;
    // The three layers are made again, so the screen always has them.
    void removeAllChildren(bool cleanup) override;
    // Moves the world layer to the camera, draws, then the debug collision boxes.
    void visit() override;
    // Moves the world layer first too, so the boxes found are where the
    // visit that follows draws them.
    void findOccluders(engine::GEOccluders& occluders) override;
    void sketch(engine::GEFrameSketch& sketch) override;

    // Holds the object (one unit of its use count) and puts its node into
    // child layer `layer` at z order z.
    void addObject(VRKObject* object, int layer, int z = 0);
    // Takes every object's node out of the layers and lets the object go
    // (destroyed when no other holder is left), then empties the layers.
    void releaseAllObjects();
    // Child layer 0, 1 or 2; null for any other index.
    engine::GENode* getLayer(int index);
    // Gives back the use of the camera held and takes one of the new camera (may be null).
    void setCamera(VRKCamera* newCamera);
    // The screen manager's word that the screen enters a new scene below a
    // blocking screen: its input (and that of what buildUI makes) is muted
    // once it has entered. False takes the word back.
    void suspendInputOnEntry(bool suspend) { m_suspendInputOnEntry = suspend; }

    // The screen id: the position in the registry; -1 until registered.
    int targetId = -1;
    // Each entry holds one unit of the object's use count.
    std::list<VRKObject*> objects;
    // Change it through setCamera, which keeps the use counts right.
    VRKCamera* camera = nullptr;
    bool updatesScheduled = false;
    // Seconds between fixed steps.
    float updateInterval;

private:
    void addChildLayers();
    // Steps the camera and moves the world layer to it, once a frame: the
    // occluder walk and the visit that follows both ask.
    void placeWorld();
    void drawCollisionBoxes();

    bool m_suspendInputOnEntry = false;
    bool m_worldPlaced = false;
};

}  // namespace VRKLibrary

/*
 * Drives a screen's life cycle. On entering, it builds the content, applies any deferred input
 * suspension and starts the fixed-interval and per-frame timers. On leaving, it stops the timers,
 * releases the content and queues the empty state. Each tick runs the hook and then the enabled
 * objects in list order, and the fixed tick also steps the state machine. Objects are held through
 * useCount, their nodes go into one of three child layers, and each object is deleted when its
 * last holder lets go. Before each frame is drawn, placeWorld moves the world layer to the camera
 * once.
 */
#include "game/foundation/VRKEventTarget.h"

#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEFrameSketch.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GELogDebug.h"
#include "engine/render/GEDrawingPrimitives.h"
#include "game/foundation/VRKBaseManager.h"
#include "game/foundation/VRKCamera.h"
#include "game/foundation/VRKCollisionObject.h"
#include "game/foundation/VRKDebugConfig.h"
#include "game/foundation/VRKObject.h"
#include "game/foundation/VRKStateNone.h"

using engine::GEDirector;
using engine::GENode;
using engine::GEPoint;

namespace VRKLibrary {

namespace {

void drawCollisionBox(const VRKCollisionObject& object, const GEPoint& cameraPosition) {
    if (!object.position) {
        return;
    }
    const VRKBasePosition& position = *object.position;
    // Corners are shifted by the camera position, the same offset placeWorld gives the world
    // layer, so the boxes line up with the drawn objects.
    const float x = position.point.x - cameraPosition.x;
    const float y = position.point.y - cameraPosition.y;
    const GEPoint corner(x + position.collisionBox.origin.x, y + position.collisionBox.origin.y);
    const GEPoint opposite(corner.x + position.collisionBox.size.width, corner.y + position.collisionBox.size.height);
    engine::setDrawColor(255, 255, 255, 255);
    engine::drawRect(corner, opposite);
    // A small red mark on the object's own position.
    engine::setDrawColor(255, 0, 0, 255);
    engine::drawRect(GEPoint(x, y), GEPoint(x + 1.0f, y + 1.0f));
    engine::setDrawColor(255, 255, 255, 255);
}

}  // namespace

VRKEventTarget::VRKEventTarget(float interval) : updateInterval(interval) {
    init();
    // The layers are added in the constructor, so getLayer already works before the screen first
    // enters.
    addChildLayers();
}

VRKEventTarget::~VRKEventTarget() {
    setCamera(nullptr);
    releaseAllObjects();
}

void VRKEventTarget::addChildLayers() {
    for (int i = 0; i < kLayerCount; ++i) {
        // Each layer is an empty node at z 0, added in order, so its position among the children
        // is its layer number.
        addChild(GENode::create(), 0);
    }
}

void VRKEventTarget::fixedUpdate(float dt) {
    if (!updatesScheduled) {
        return;
    }
    onFixedUpdate(dt);
    // The state machine steps after the hook and before the objects, so the objects see the state
    // chosen on this tick.
    step(dt);
    for (VRKObject* object : objects) {
        if (object != nullptr && object->fixedUpdateEnabled) {
            object->fixedUpdate(dt);
        }
    }
}

void VRKEventTarget::frameUpdate(float dt) {
    if (!updatesScheduled) {
        return;
    }
    onFrameUpdate(dt);
    for (VRKObject* object : objects) {
        if (object != nullptr && object->frameUpdateEnabled) {
            object->frameUpdate(dt);
        }
    }
}

void VRKEventTarget::onFixedUpdate(float) {}

void VRKEventTarget::onFrameUpdate(float) {}

void VRKEventTarget::onTargetPopped(VRKEventTarget*) {}

bool VRKEventTarget::blocksInputBelow() {
    return false;
}

void VRKEventTarget::onTransitionFinished() {}

void VRKEventTarget::scheduleUpdates() {
    // The fixed step repeats every updateInterval seconds, and the frame step, with interval 0,
    // runs every frame.
    schedule(engine::schedule_selector(&VRKEventTarget::fixedUpdate), updateInterval);
    schedule(engine::schedule_selector(&VRKEventTarget::frameUpdate), 0.0f);
    updatesScheduled = true;
}

void VRKEventTarget::unscheduleUpdates() {
    unschedule(engine::schedule_selector(&VRKEventTarget::fixedUpdate));
    unschedule(engine::schedule_selector(&VRKEventTarget::frameUpdate));
    updatesScheduled = false;
}

void VRKEventTarget::onEnter() {
    GELayer::onEnter();
    // The trail of screens a scripted run follows.
    engine::GELogDebug("screen %d enters", targetId);
    buildUI();
    // The flag is cleared first, so the suspension applies to this entry only. It runs after
    // buildUI so that the content just built is muted too.
    if (m_suspendInputOnEntry) {
        m_suspendInputOnEntry = false;
        suspendInputWithChildren();
    }
    scheduleUpdates();
}

void VRKEventTarget::onEnterTransitionFinished() {
    GELayer::onEnterTransitionFinished();
    onTransitionFinished();
}

void VRKEventTarget::onExit() {
    // Updates stop before releaseUI, so no step runs against content that has been released.
    unscheduleUpdates();
    releaseUI();
    // Queued behind any pending change, so it is applied first on the next entry.
    changeState(VRKStateNone::sharedInstance());
    GELayer::onExit();
}

void VRKEventTarget::removeAllChildren(bool cleanup) {
    GELayer::removeAllChildren(cleanup);
    // Without this, removing every child would also drop the three layers, and getLayer would then
    // return null.
    addChildLayers();
}

void VRKEventTarget::placeWorld() {
    // If the occluder walk or the sketch already placed the world this frame, nothing is done
    // again; visit clears the flag after its own call.
    if (camera == nullptr || m_worldPlaced) {
        return;
    }
    // The camera is stepped by the director's animation interval, once per drawn frame, and not by
    // updateInterval.
    camera->update(static_cast<float>(GEDirector::sharedDirector()->getAnimationInterval()));
    if (GENode* world = getLayer(kWorldLayer)) {
        // The layer moves opposite to the camera, so a camera at (260, 120) puts the world layer
        // at (-260, -120).
        world->setPosition(GEPoint(-camera->position.x, -camera->position.y));
    }
    m_worldPlaced = true;
}

void VRKEventTarget::visit() {
    placeWorld();
    // The flag is cleared right after placing, so the next frame places the world again, whichever
    // of the three calls comes first.
    m_worldPlaced = false;
    GELayer::visit();
    if (VRKDebugConfig::getInstance()->showCollisionBoxes) {
        drawCollisionBoxes();
    }
}

void VRKEventTarget::findOccluders(engine::GEOccluders& occluders) {
    // The walk must see the world where this frame's visit will draw it.
    placeWorld();
    GELayer::findOccluders(occluders);
}

void VRKEventTarget::sketch(engine::GEFrameSketch& sketch) {
    // Sketched where this frame's visit will draw the world.
    placeWorld();
    GELayer::sketch(sketch);
    // The developers' boxes are drawn by the visit itself.
    if (VRKDebugConfig::getInstance()->showCollisionBoxes) {
        sketch.addChangingDraw();
    }
}

void VRKEventTarget::drawCollisionBoxes() {
    // Without a camera, the boxes are drawn at their world coordinates.
    const GEPoint cameraPosition = camera != nullptr ? camera->position : GEPoint(0.0f, 0.0f);
    for (VRKObject* object : objects) {
        if (auto* collider = dynamic_cast<VRKCollisionObject*>(object)) {
            drawCollisionBox(*collider, cameraPosition);
        } else if (auto* manager = dynamic_cast<VRKBaseManager*>(object)) {
            for (VRKObject* managed : manager->objects) {
                if (auto* managedCollider = dynamic_cast<VRKCollisionObject*>(managed)) {
                    drawCollisionBox(*managedCollider, cameraPosition);
                }
            }
        }
    }
}

void VRKEventTarget::addObject(VRKObject* object, int layer, int z) {
    if (object == nullptr) {
        return;
    }
    objects.push_back(object);
    // The count is taken even when the node cannot be placed, so releaseAllObjects still gives it
    // back.
    object->useCount += 1;
    GENode* node = object->getNode();
    if (node == nullptr) {
        return;
    }
    GENode* target = getLayer(layer);
    if (target == nullptr) {
        // Still held, so it is let go with the others; it just is not drawn.
        engine::GELog("VRKEventTarget::addObject: no layer %d; the object's node is not shown", layer);
        return;
    }
    target->addChild(node, z);
}

void VRKEventTarget::releaseAllObjects() {
    while (!objects.empty()) {
        // Each turn takes the front entry and removes it from the list, so the loop ends once the
        // list is empty.
        VRKObject* object = objects.front();
        objects.remove(object);
        if (object == nullptr) {
            continue;
        }
        if (GENode* node = object->getNode()) {
            for (int i = 0; i < kLayerCount; ++i) {
                if (GENode* layer = getLayer(i)) {
                    // The node is removed from every layer because the list does not record which
                    // layer it was added to.
                    layer->removeChild(node, true);
                }
            }
        }
        object->useCount -= 1;
        // The object is deleted only when no holder remains. For example, an object counted by two
        // holders goes from 2 to 1 and stays alive.
        if (object->useCount < 1) {
            delete object;
        }
    }
    for (int i = 0; i < kLayerCount; ++i) {
        if (GENode* layer = getLayer(i)) {
            // Emptying the layers afterwards also clears nodes that were added without addObject.
            layer->removeAllChildren(true);
        }
    }
}

GENode* VRKEventTarget::getLayer(int index) {
    engine::GEArray* children = getChildren();
    // The index is checked against the actual number of children, not against kLayerCount.
    if (index < 0 || children == nullptr || static_cast<unsigned int>(index) >= children->count()) {
        return nullptr;
    }
    return static_cast<GENode*>(children->objectAtIndex(static_cast<unsigned int>(index)));
}

void VRKEventTarget::setCamera(VRKCamera* newCamera) {
    if (newCamera == camera) {
        // Setting the same camera again changes nothing, so its count is not raised twice.
        return;
    }
    if (newCamera != nullptr) {
        // The new camera is counted before the old one is given back. The old camera is not
        // deleted here even when its count drops to zero.
        newCamera->useCount += 1;
    }
    if (camera != nullptr) {
        camera->useCount -= 1;
    }
    camera = newCamera;
}

}  // namespace VRKLibrary

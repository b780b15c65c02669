#include "game/foundation/VRKEventTargetManager.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GELayer.h"
#include "engine/render/GELayerColor.h"
#include "engine/core/GEScene.h"
#include "engine/core/GETransitionScene.h"
#include "engine/render/GETransitionFade.h"
#include "engine/platform/GELog.h"
#include "engine/render/GECallFunc.h"
#include "engine/render/GEFadeIn.h"
#include "engine/render/GEFadeOut.h"
#include "engine/render/GESequence.h"
#include "game/foundation/VRKEventTarget.h"

using engine::GEDirector;
using engine::GELog;
using engine::GENode;
using engine::GEScene;

namespace VRKLibrary {

VRKEventTargetManager::VRKEventTargetManager() = default;

VRKEventTargetManager::~VRKEventTargetManager() {
    releaseFadeLayer();
}

void VRKEventTargetManager::unlock() {
    if (lockCount >= 1) {
        --lockCount;
    }
}

VRKEventTarget* VRKEventTargetManager::getTarget(int targetId) {
    VRKEventTarget* target = findTarget(targetId);
    if (target == nullptr) {
        GELog("VRKEventTargetManager::getTarget: no screen has the id %d", targetId);
    }
    return target;
}

VRKEventTarget* VRKEventTargetManager::findTarget(int targetId) const {
    if (targetId < 0 || static_cast<std::size_t>(targetId) >= registry.size()) {
        return nullptr;
    }
    return *std::next(registry.begin(), targetId);
}

int VRKEventTargetManager::registryPosition(const VRKEventTarget* target) const {
    int position = 0;
    for (const VRKEventTarget* registered : registry) {
        if (registered == target) {
            return position;
        }
        ++position;
    }
    return -1;
}

bool VRKEventTargetManager::isShown(const VRKEventTarget* target) const {
    return std::find(shownTargets.begin(), shownTargets.end(), target) != shownTargets.end();
}

void VRKEventTargetManager::registerTarget(VRKEventTarget* target, int targetId) {
    if (isLocked()) {
        return;
    }
    if (target == nullptr || targetId != static_cast<int>(registry.size()) || registryPosition(target) != -1) {
        GELog("VRKEventTargetManager::registerTarget: refused the id %d (the next id is %d, and a screen is "
              "registered once)",
              targetId, static_cast<int>(registry.size()));
        return;
    }
    target->targetId = targetId;
    registry.push_back(target);
}

void VRKEventTargetManager::pushTarget(int targetId) {
    if (isLocked()) {
        return;
    }
    if (VRKEventTarget* target = getTarget(targetId)) {
        shownTargets.push_back(target);
    }
}

void VRKEventTargetManager::clearTargets() {
    if (isLocked()) {
        return;
    }
    shownTargets.clear();
    topBlockingId = -1;
}

GEScene* VRKEventTargetManager::sceneOfStack(bool moveOutOfRunningScene) {
    GEScene* scene = GEScene::create();
    GEScene* running = GEDirector::sharedDirector()->getRunningScene();
    if (!moveOutOfRunningScene && running != nullptr && running->getChildren() != nullptr) {
        // Still listed by the old scene, which the director discards at the
        // switch; the carried-over screens belong to the new scene only.
        for (engine::GEObject* child : *running->getChildren()) {
            static_cast<GENode*>(child)->setParent(nullptr);
        }
    }
    for (VRKEventTarget* target : shownTargets) {
        // Still in a scene: the running one (when it must leave it now), or
        // one that an earlier call made and the director has not run yet.
        if (target->getParent() != nullptr) {
            target->retain();
            target->removeFromParent(true);
            target->release();
        }
        scene->addChild(target, 0);
    }
    return scene;
}

void VRKEventTargetManager::runTargets(bool newScene) {
    if (isLocked()) {
        return;
    }
    GEDirector* director = GEDirector::sharedDirector();
    if (newScene) {
        GEScene* scene = sceneOfStack(false);
        suspendBelowBlockingScreen(true);
        if (director->getRunningScene() != nullptr) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        return;
    }

    // A scene made for the stack and not yet up takes the new screens: the
    // running scene leaves at the next frame and would take them with it.
    GEScene* shown = director->getNextScene() != nullptr ? director->getNextScene() : director->getRunningScene();
    if (auto* transition = dynamic_cast<engine::GETransitionScene*>(shown)) {
        shown = transition->getInScene();
    }
    if (shown != nullptr) {
        for (VRKEventTarget* target : shownTargets) {
            if (target->getParent() == nullptr) {
                shown->addChild(target, 0);
            }
        }
    }
    suspendBelowBlockingScreen(shown != nullptr && !shown->isRunning());
}

void VRKEventTargetManager::suspendBelowBlockingScreen(bool onEntry) {
    if (onEntry) {
        // A word given for a stack that was replaced before it was shown is void.
        for (VRKEventTarget* target : registry) {
            target->suspendInputOnEntry(false);
        }
    }
    bool blockingMet = false;
    for (auto it = shownTargets.rbegin(); it != shownTargets.rend(); ++it) {
        VRKEventTarget* target = *it;
        if (blockingMet) {
            // A screen entering a new scene builds its content then: muting
            // it now would miss what it builds.
            if (onEntry) {
                target->suspendInputOnEntry(true);
            } else {
                target->suspendInputWithChildren();
            }
        } else {
            target->suspendInputOnEntry(false);
            if (target->blocksInputBelow()) {
                blockingMet = true;
                topBlockingId = registryPosition(target);
            }
        }
    }
}

void VRKEventTargetManager::popTarget(VRKEventTarget* target) {
    if (isLocked() || target == nullptr) {
        return;
    }
    shownTargets.remove(target);
    // A screen told may change the stack; everyone shown now is told once.
    const std::vector<VRKEventTarget*> stillShown(shownTargets.begin(), shownTargets.end());
    for (VRKEventTarget* shown : stillShown) {
        shown->onTargetPopped(target);
    }
    if (topBlockingId != -1 && topBlockingId == registryPosition(target)) {
        topBlockingId = -1;
        for (auto it = shownTargets.rbegin(); it != shownTargets.rend(); ++it) {
            VRKEventTarget* shown = *it;
            shown->suspendInputOnEntry(false);
            shown->restoreInputWithChildren();
            if (shown->blocksInputBelow()) {
                topBlockingId = registryPosition(shown);
                break;
            }
        }
    }
    target->removeFromParent(true);
}

void VRKEventTargetManager::runTargetsWithFade(float duration, const engine::Color3B& colour) {
    if (isLocked() || shownTargets.empty()) {
        return;
    }
    // A fade still under way is dropped for the new one.
    releaseFadeLayer();
    fadeLayer = engine::GELayerColor::create(engine::Color4B{colour.r, colour.g, colour.b, 255});
    fadeLayer->retain();
    fadeHalfDuration = duration * 0.5f;

    GEScene* running = GEDirector::sharedDirector()->getRunningScene();
    if (running == nullptr) {
        return;
    }
    running->addChild(fadeLayer);
    fadeLayer->runAction(engine::GESequence::create(
        engine::GEFadeIn::create(fadeHalfDuration),
        engine::GECallFunc::create(this, engine::callfunc_selector(&VRKEventTargetManager::onFadeInFinished)),
        engine::GEFadeOut::create(fadeHalfDuration),
        engine::GECallFunc::create(this, engine::callfunc_selector(&VRKEventTargetManager::onFadeOutFinished))));
}

void VRKEventTargetManager::onFadeInFinished() {
    if (isLocked() || fadeLayer == nullptr) {
        return;
    }
    // Stops the sequence that called us; the layer stays held.
    fadeLayer->removeFromParent(true);
    if (shownTargets.empty()) {
        // The stack was emptied during the fade: nothing to show behind it.
        releaseFadeLayer();
        return;
    }
    shownTargets.back()->addChild(fadeLayer);
    runTargets(true);
    fadeLayer->runAction(engine::GESequence::create(
        engine::GEFadeOut::create(fadeHalfDuration),
        engine::GECallFunc::create(this, engine::callfunc_selector(&VRKEventTargetManager::onFadeOutFinished))));
}

void VRKEventTargetManager::onFadeOutFinished() {
    if (isLocked() || fadeLayer == nullptr) {
        return;
    }
    fadeLayer->removeFromParent(true);
    if (!isLocked()) {
        fadeLayer->release();
        fadeLayer = nullptr;
    }
}

void VRKEventTargetManager::runTargetsWithTransition(float duration) {
    if (isLocked() || shownTargets.empty()) {
        return;
    }
    GEDirector* director = GEDirector::sharedDirector();
    // The transition enters the new scene while the old one still runs and
    // exits the old one at its end: a screen in both would be built twice
    // and then released for good, so it leaves the old scene now.
    GEScene* scene = sceneOfStack(true);
    suspendBelowBlockingScreen(true);
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
        return;
    }
    director->replaceScene(engine::GETransitionFade::create(duration, scene, engine::Color3B{0, 0, 0}));
}

void VRKEventTargetManager::suspendInputOf(GENode* node) {
    if (topBlockingId == -1 || node == nullptr) {
        return;
    }
    if (auto* layer = dynamic_cast<engine::GELayer*>(node)) {
        layer->suspendInput();
    }
    engine::GEArray* descendants = node->getAllDescendants();
    if (descendants == nullptr) {
        return;
    }
    for (engine::GEObject* object : *descendants) {
        if (object == nullptr) {
            break;
        }
        if (auto* layer = dynamic_cast<engine::GELayer*>(object)) {
            layer->suspendInput();
        }
    }
}

void VRKEventTargetManager::releaseFadeLayer() {
    if (fadeLayer == nullptr) {
        return;
    }
    fadeLayer->removeFromParent(true);
    fadeLayer->release();
    fadeLayer = nullptr;
}

}  // namespace VRKLibrary

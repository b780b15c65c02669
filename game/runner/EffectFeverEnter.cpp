/*
 * Shows the fever banner from a scene file above the followed runner and plays its opening and
 * closing timelines in order, reporting steps to a delegate. setup loads the scene, starts the
 * opening timeline and reports step 1. The timeline callback only records the next step.
 * frameUpdate reports that step on the next frame, starts the closing timeline at step 2 and
 * finishes the effect at step 3.
 */
#include "game/runner/EffectFeverEnter.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GEDirector.h"
#include "engine/core/GENode.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "game/foundation/SceneLayout.h"
#include "game/runner/EffectFeverEnterDelegate.h"

namespace VRKLibrary {

EffectFeverEnter::EffectFeverEnter() {
    // Being endless, the banner is ended by its own step 3 rather than by a duration.
    endless = true;
}

EffectFeverEnter::~EffectFeverEnter() {
    delegate = nullptr;
    if (animationManager != nullptr) {
        // A timeline still running must not report to an effect that is gone.
        animationManager->setDelegate(nullptr);
        animationManager->release();
        animationManager = nullptr;
    }
}

void EffectFeverEnter::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
    frameUpdateEnabled = true;
}

void EffectFeverEnter::setup() {
    const SceneLayout layout = SceneLayout::load(kSceneFile, nullptr, nullptr, "the fever banner does not show");
    engine::GENode* root = layout.root();
    engine::extension::GEBAnimationManager* timelines = layout.timelines();
    if (root == nullptr || timelines == nullptr) {
        // The steps then never come; the owner ends the effect.
        return;
    }
    getNode()->addChild(root);
    root->setAnchorPoint(engine::GEPoint(0.5f, 0.5f));
    timelines->setDelegate(this);
    timelines->playSequence(kStartTimeline);
    if (delegate != nullptr) {
        // Step 1 is reported here directly while step and nextStep stay 0, so frameUpdate reports
        // nothing until a timeline ends.
        delegate->onFeverEnterStep(1);
    }
    // Retained only once setup has succeeded; the early return leaves animationManager null, and
    // the destructor then has nothing to release.
    timelines->retain();
    animationManager = timelines;
}

void EffectFeverEnter::onSequenceFinished(const char* name) {
    if (name == nullptr) {
        return;
    }
    // Names other than the two timelines are ignored. The recorded step is acted on in the next
    // frameUpdate.
    if (std::strcmp(name, kStartTimeline) == 0) {
        nextStep = 2;
    } else if (std::strcmp(name, kEndTimeline) == 0) {
        nextStep = 3;
    }
}

void EffectFeverEnter::frameUpdate(float) {
    if (followedNode != nullptr) {
        const engine::GEPoint& at = followedNode->getPosition();
        // A runner at y 300 with height 80 puts the banner at 320. That height is capped at the
        // window's height less 96, converted into the runner's parent's space.
        float y = at.y + kRaise * followedNode->getContentSize().height;
        // Never over the HUD along the top of the view, however high the runner flies.
        if (engine::GENode* world = followedNode->getParent()) {
            const float top = engine::GEDirector::sharedDirector()->getWinSize().height - kHudClearance;
            y = std::min(y, world->convertToNodeSpace(engine::GEPoint(0.0f, top)).y);
        }
        getNode()->setPosition(engine::GEPoint(at.x, y));
    }
    if (step == nextStep) {
        return;
    }
    step = nextStep;
    if (delegate != nullptr) {
        delegate->onFeverEnterStep(step);
    }
    if (step == 3) {
        setFinished(true, true);
    } else if (step == 2 && animationManager != nullptr) {
        // Reaching step 2 starts the closing timeline, and its end brings step 3.
        animationManager->playSequence(kEndTimeline);
    }
}

}  // namespace VRKLibrary

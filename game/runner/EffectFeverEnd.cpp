/*
 * Covers the screen with a black shade whose opacity follows the followed runner's height, in
 * steps reported to a delegate. setup creates and retains a window-sized layer at opacity 0 and
 * reports step 0, and setPosition turns on per-frame updates. frameUpdate sets the shade's opacity
 * from the runner's height and picks the next step when a height limit is crossed. It reports each
 * change once and finishes at step 3.
 */
#include "game/runner/EffectFeverEnd.h"

#include "engine/core/GEDirector.h"
#include "engine/core/GENode.h"
#include "engine/render/GELayerColor.h"
#include "game/runner/EffectFeverEndDelegate.h"

namespace VRKLibrary {

namespace {

// The shade at its start, and its depth while the runner is still in sight.
constexpr float kDarkMargin = 50.0f;

// A share of full darkness, kept within 0 and 1 before it becomes a whole opacity.
unsigned char opacityOf(float share) {
    // The negated test also catches NaN, which becomes 0.
    if (!(share > 0.0f)) {
        return 0;
    }
    if (share >= 1.0f) {
        return 255;
    }
    // The product is truncated, so a share of 0.5 gives 127.
    return static_cast<unsigned char>(static_cast<int>(share * 255.0f));
}

}  // namespace

EffectFeverEnd::~EffectFeverEnd() {
    delegate = nullptr;
    if (shade != nullptr) {
        shade->release();
        shade = nullptr;
    }
}

void EffectFeverEnd::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
    frameUpdateEnabled = true;
}

void EffectFeverEnd::setup() {
    const engine::GESize window = engine::GEDirector::sharedDirector()->getWinSize();
    shade = engine::GELayerColor::create(engine::Color4B{0, 0, 0, 0}, window.width, window.height);
    shade->setScale(kShadeScale);
    // This extra reference is released in the destructor.
    shade->retain();
    getNode()->addChild(shade);
    step = 0;
    nextStep = 1;
    if (delegate != nullptr) {
        delegate->onFeverEndStep(0);
    }
}

void EffectFeverEnd::frameUpdate(float) {
    engine::GENode* node = getNode();
    if (followedNode != nullptr && shade != nullptr) {
        const float windowHeight = engine::GEDirector::sharedDirector()->getWinSize().height;
        const float y = followedNode->getPositionY();
        const float top = (1.0f - followedNode->getAnchorPoint().y) * followedNode->getContentSize().height;
        // Each frame the shade is moved to where the screen origin lies in the effect node's
        // space, so it stays over the window while the node moves.
        shade->setPosition(node->convertToNodeSpace(engine::GEPoint(0.0f, 0.0f)));
        if (firstFrame) {
            firstFrame = false;
            // The first frame only records the runner's top, measured from the node's anchor, as
            // the reference for step 1.
            startTop = y + top;
        } else if (step == 1) {
            if (y < windowHeight) {
                engine::GENode* parent = followedNode->getParent();
                const float origin = parent != nullptr ? parent->convertToNodeSpace(engine::GEPoint(0.0f, 0.0f)).y : 0.0f;
                // With startTop 400 and origin 0, depth is 350. A runner top at 175 then gives
                // (350 - 175) / 350 = 0.5, an opacity of 127. A depth of 0 leaves the opacity
                // unchanged rather than dividing by it.
                const float depth = startTop - origin - kDarkMargin;
                if (depth != 0.0f) {
                    shade->setOpacity(opacityOf((depth - (y + top)) / depth));
                }
            } else {
                nextStep = 2;
            }
        } else if (step == 2) {
            // A runner at half the window's height gives 127; a window height of 0 gives full
            // dark.
            shade->setOpacity(opacityOf(windowHeight > 0.0f ? y / windowHeight : 1.0f));
            if (y < kBackDownY) {
                nextStep = 3;
            }
        }
    }
    // Steps change only here, once per frame, so the delegate hears each step once and one frame
    // after it was chosen.
    if (step == nextStep) {
        return;
    }
    step = nextStep;
    if (delegate != nullptr) {
        delegate->onFeverEndStep(step);
    }
    if (step == 3) {
        setFinished(true, true);
    }
}

}  // namespace VRKLibrary

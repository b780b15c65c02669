/*
 * Builds and drives the rail hook. The body sprite hangs under the rail, a chain of rope segment
 * sprites hangs under the body, and the hook sprite hangs from the last segment. checkHit attaches
 * a runner, which then calls followRunner each frame; followRunner moves the mover to the runner's
 * x and passes a new rope length to setRopeLength. setRopeLength grows or trims the chain at its
 * end through buildRope and getLastRopeSegment. ropeLength holds the last length set, body and
 * hook included, and each call works from the difference.
 */
#include "game/course/PlatformRailMover.h"

#include "engine/core/GEArray.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"
#include "game/course/TWLCourseRunner.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLPlatformTuning.h"
#include "game/foundation/VRKGESprite.h"

namespace VRKLibrary {

PlatformRailMover::PlatformRailMover(engine::GESpriteFrame* hookFrame, engine::GESpriteFrame* rope,
                                     engine::GESpriteFrame* bodyFrame, float x)
    : PlatformBaseRail(kKindRailMover, bodyFrame, x) {
    TWLPlatformTuning* tuning = TWLPlatformTuning::getInstance();
    id = kRailMoverObjectId;
    tag = kRailMoverTag;
    setPosition(x, tuning->railY() - tuning->railMoverGapY());
    setAnchorPoint(0.5f, 1.0f);

    VRKGESprite* body = getSprite();
    bodyHeight = body->getContentSize().height;
    hookSprite = VRKGESprite::create();
    // The hook is retained on its own, so it survives being moved between segments and
    // removeAllChildren on its old parent; the destructor releases it.
    hookSprite->retain();
    if (hookFrame != nullptr) {
        hookSprite->setDisplayFrame(hookFrame);
    }
    hookSprite->setPosition(engine::GEPoint(0.0f, 0.0f));
    hookSprite->setAnchorPoint(engine::GEPoint(0.0f, 0.5f));
    hookHeight = hookSprite->getContentSize().height;
    ropeLength = tuning->railMoverLength();
    ropeFrame = rope;
    if (ropeFrame != nullptr) {
        // The frame is retained because new segments are made from it whenever the rope grows.
        ropeFrame->retain();
        segmentHeight = ropeFrame->getOriginalSize().height;
    }
    // The length counts the hook and the body, so only the rest is built from segments; for
    // example, length 300 with hook 20 and body 40 gives 240 of rope.
    addHookTo(buildRope(ropeLength - hookHeight - bodyHeight, body));
    setCollisionBox(tuning->railMoverBox());
}

PlatformRailMover::~PlatformRailMover() {
    hookSprite->removeFromParent(true);
    hookSprite->release();
    if (ropeFrame != nullptr) {
        ropeFrame->release();
    }
}

bool PlatformRailMover::checkHit(TWLCourseRunner* runner) {
    if (hit || runner == nullptr || TWLCourseServices::getInstance()->isFeverMode() ||
        runner->getRiddenMover() != nullptr || isRunnerDown(runner)) {
        return false;
    }
    if (!intersects(runner->getRunnerObject(), false)) {
        return false;
    }
    runner->requestState(TWLCourseRunner::kStateHookRun);
    runner->setRiddenMover(this);
    hit = true;
    return true;
}

void PlatformRailMover::followRunner(TWLCourseRunner* runner) {
    VRKCollisionObject* body = runner != nullptr ? runner->getRunnerObject() : nullptr;
    // Without a runner body that has a position, the mover stays where it is.
    if (body == nullptr || !body->position) {
        return;
    }
    setPosition(body->position->point.x, getY());
    // The rope ends kRunnerHookGap above the runner; a mover at y 500 with the runner at y 200
    // gives 267.
    setRopeLength(getY() - body->position->point.y - kRunnerHookGap);
}

void PlatformRailMover::detachHook() {
    if (hookSprite->getParent() != nullptr) {
        hookSprite->removeFromParent(false);
    }
}

void PlatformRailMover::addHookTo(engine::GENode* parent) {
    // Detaching first keeps the hook under a single parent.
    detachHook();
    parent->addChild(hookSprite);
}

engine::GENode* PlatformRailMover::buildRope(float length, engine::GENode* parent) {
    // Without a rope frame there is nothing to hang: the hook hangs from the body.
    if (ropeFrame == nullptr || segmentHeight <= 0.0f) {
        return parent;
    }
    // Full segments are chained while the length allows; for example, 130 with segments of 50
    // gives two full segments and 30 left over.
    while (segmentHeight <= length) {
        engine::GESprite* segment = engine::GESprite::createWithSpriteFrame(ropeFrame);
        segment->setAnchorPoint(engine::GEPoint(0.0f, 1.0f));
        segment->setPosition(engine::GEPoint(0.0f, 0.0f));
        parent->addChild(segment);
        length -= segmentHeight;
        parent = segment;
    }
    // The leftover piece is a full segment raised by the part that is not needed, segmentHeight -
    // length, so that exactly length shows; with 30 left of a 50 segment, it sits 20 up.
    if (length > 0.0f) {
        engine::GESprite* segment = engine::GESprite::createWithSpriteFrame(ropeFrame);
        segment->setAnchorPoint(engine::GEPoint(0.0f, 1.0f));
        segment->setPosition(engine::GEPoint(0.0f, segmentHeight - length));
        parent->addChild(segment);
        parent = segment;
    }
    return parent;
}

engine::GENode* PlatformRailMover::getLastRopeSegment() {
    engine::GENode* last = getSprite();
    for (;;) {
        engine::GEArray* children = last->getChildren();
        if (children == nullptr || children->count() == 0) {
            return last;
        }
        // The walk goes down through each node's first child; it ends at a node with no children,
        // or at the one whose first child is the hook.
        auto* first = static_cast<engine::GENode*>(children->objectAtIndex(0));
        if (first == hookSprite) {
            return last;
        }
        last = first;
    }
}

void PlatformRailMover::setRopeLength(float length) {
    engine::GENode* body = getSprite();
    // When the length is shorter than hook plus body, every segment goes and the hook sits on the
    // body, raised by the shortfall; with hook 20, body 40 and length 50, it is raised 10. The
    // hook is detached first so it is not removed with the segments.
    if (length < hookHeight + bodyHeight) {
        detachHook();
        body->removeAllChildren(true);
        body->addChild(hookSprite);
        hookSprite->setPositionY(hookHeight + bodyHeight - length);
        ropeLength = length;
        return;
    }
    const float change = length - ropeLength;
    engine::GENode* last = getLastRopeSegment();
    if (change > 0.0f) {
        // The hidden part of a partial last segment shows first.
        const float hidden = last == body ? 0.0f : last->getPositionY();
        if (change <= hidden) {
            last->setPositionY(last->getPositionY() - change);
        } else {
            // Past the hidden part, the last segment is lowered to full length and new segments
            // for the rest hang under it.
            last->setPositionY(last->getPositionY() - hidden);
            detachHook();
            last->removeAllChildren(true);
            addHookTo(buildRope(change - hidden, last));
        }
    } else if (change < 0.0f && last != body) {
        // What would still show of the last segment.
        float left = change + (segmentHeight - last->getPositionY());
        if (left > 0.0f) {
            last->setPositionY(last->getPositionY() - change);
        } else {
            // When nothing of the last segment would show, it is removed. Each further full
            // segment the shrink covers is removed by its parent, walking up, and left grows by
            // one segment each time. For example, segment 50, raised 0, change -70 gives left -20:
            // one segment goes and its parent is raised 20.
            engine::GENode* parent = last->getParent();
            detachHook();
            parent->removeAllChildren(true);
            // Never above the body: its parent is the course.
            while (parent != body && segmentHeight <= -left) {
                parent = parent->getParent();
                parent->removeAllChildren(true);
                left += segmentHeight;
            }
            if (-left > 0.0f && parent != body) {
                parent->setPositionY(parent->getPositionY() - left);
            }
            addHookTo(parent);
        }
    }
    ropeLength = length;
}

}  // namespace VRKLibrary

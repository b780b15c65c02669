/*
 * In setup, replaces the effect's node with a particle system read from a plist. Once placed, it
 * moves that node every frame to the followed node plus a fixed offset. If the file cannot be
 * read, the effect keeps its old node and only logs.
 */
#include "game/runner/EffectTestParticle.h"

#include "engine/core/GENode.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEParticleSystem.h"
#include "engine/render/GEParticleSystemQuad.h"

namespace VRKLibrary {

EffectTestParticle::EffectTestParticle() : TWLEffect(kParticleObjectId) {}

void EffectTestParticle::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
    frameUpdateEnabled = true;
}

void EffectTestParticle::setup() {
    engine::GEParticleSystemQuad* trail = engine::GEParticleSystemQuad::create(kParticleFile);
    if (trail == nullptr) {
        engine::GELog("effect %d: %s could not be read; no trail is drawn", typeId, kParticleFile);
        return;
    }
    trail->setPositionType(engine::kGEPositionTypeRelative);
    // The new node starts where the old one was, so swapping nodes does not move the effect.
    trail->setPosition(getNode()->getPosition());
    setNode(trail);
}

void EffectTestParticle::frameUpdate(float) {
    // Without a followed node the trail stays wherever it last was.
    if (followedNode == nullptr) {
        return;
    }
    const engine::GEPoint& at = followedNode->getPosition();
    // A followed node at (100, 200) puts the emitter at (105, 225).
    getNode()->setPosition(engine::GEPoint(at.x + kOffsetX, at.y + kOffsetY));
}

}  // namespace VRKLibrary

/*
 * Runs a camera's work for each frame and owns its effect list: update steps the state machine and
 * then each effect, and finishes and deletes the effects whose time runs out. The list may hold
 * one effect more than once, and each path that deletes effects deletes each one only once.
 */
#include "game/foundation/VRKCamera.h"

#include <iterator>

#include "game/foundation/VRKCameraEffect.h"

namespace VRKLibrary {

VRKCamera::VRKCamera(int id) : cameraId(id), position(0.0f, 0.0f), offset(0.0f, 0.0f) {}

VRKCamera::~VRKCamera() {
    std::list<VRKCameraEffect*> doomed;
    doomed.swap(effects);
    doomed.sort();
    // Sorting puts duplicate pointers side by side so that unique leaves one of each; finish is
    // not called here.
    doomed.unique();
    for (VRKCameraEffect* effect : doomed) {
        delete effect;
    }
}

void VRKCamera::finishAllEffects() {
    while (!effects.empty()) {
        VRKCameraEffect* effect = effects.front();
        effects.remove(effect);
        if (effect != nullptr) {
            effect->finish(this);
            delete effect;
        }
    }
}

void VRKCamera::update(float dt) {
    step(dt);

    auto it = effects.begin();
    while (it != effects.end()) {
        VRKCameraEffect* effect = *it;
        if (effect == nullptr) {
            it = effects.erase(it);
            continue;
        }
        effect->elapsed += dt;
        // With interval 0.5, elapsed 0.4 and dt 0.2, elapsed reaches 0.6, remaining drops by 0.5
        // and 0.1 carries over; an update gives at most one tick. With interval 0, remaining drops
        // by the elapsed time on every update.
        if (effect->elapsed >= effect->interval) {
            if (effect->interval > 0.0f) {
                effect->remaining -= effect->interval;
                effect->elapsed -= effect->interval;
            } else {
                effect->remaining -= effect->elapsed;
                effect->elapsed = 0.0f;
            }
            ++effect->ticks;
            effect->tick(this);
        }
        if (effect->remaining > 0.0f) {
            ++it;
            continue;
        }
        effect->finish(this);
        // Every entry of the effect goes; the walk goes on after them.
        auto next = std::next(it);
        while (next != effects.end() && *next == effect) {
            ++next;
        }
        effects.remove(effect);
        delete effect;
        it = next;
    }
}

}  // namespace VRKLibrary

/*
 * Sets up the run's pet from its equipment seq and steps it. The fixed step runs the state machine
 * and animation, then the skill's rest. The frame step runs the current movement and then keeps
 * the aura on the pet.
 */
#include "game/runner/PetChocoSmo.h"

#include <string>

#include "engine/core/GENode.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/runner/TWLEffect.h"
#include "game/runner/TWLPetAniNameContainer.h"
#include "game/runner/TWLPetMovement.h"

namespace VRKLibrary {

PetChocoSmo::PetChocoSmo(int objectId) : TWLBasePet(objectId) {}

void PetChocoSmo::init(int petSeq) {
    seq = petSeq;
    std::string name = TWLEquipmentManager::getInstance()->getEquipmentName(petSeq);
    if (name.empty()) {
        name = kDefaultPet;
    }
    // Animation codes turn into names through this container, so the pet must be set here before
    // any animation is looked up.
    TWLPetAniNameContainer::getInstance()->setPet(name.c_str());
    position->point = engine::GEPoint(kStartX, kStartY);
    // A square with sides of 30, twice kBoxHalf, serves as both the bounds and the collision box.
    const engine::GERect box(-kBoxHalf, -kBoxHalf, 2.0f * kBoxHalf, 2.0f * kBoxHalf);
    position->bounds = box;
    position->collisionBox = box;
    getNode()->setAnchorPoint(engine::GEPoint(0.5f, 0.5f));
    // Copies the logical start point to the node so the sprite shows where the pet is.
    placeNode();
}

void PetChocoSmo::fixedUpdate(float dt) {
    TWLActiveObject::fixedUpdate(dt);
    updateSkillCooldown(dt);
}

void PetChocoSmo::frameUpdate(float dt) {
    // With no movement set the pet stays put, and its aura is not moved either.
    if (movement == nullptr) {
        return;
    }
    movement->update(this, dt);
    if (aura != nullptr) {
        aura->followTarget(dt);
    }
}

}  // namespace VRKLibrary

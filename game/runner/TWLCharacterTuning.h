#pragma once

#include "engine/core/GERect.h"

namespace VRKLibrary {

// How the runner moves, read once per process from the tuning table. The jump
// speeds and the gravity are derived from the jump's geometry so that a plain
// jump at the run speed covers exactly the configured width and height.
struct TWLCharacterTuning {
    // Set once a load has read the table and the derivation could be made.
    bool loaded = false;
    engine::GERect normalColBox;
    engine::GERect slideColBox;
    float runSpeed = 0.0f;
    float comboAccelSpeed = 0.0f;
    float jumpSpeed = 0.0f;
    float gravity = 0.0f;
    float doubleJumpSpeed = 0.0f;
    float crashImmortalTime = 0.0f;
    float railRunSpeedRate = 0.0f;
    float railUpSpeed = 0.0f;
    float railHeightLimit = 0.0f;
    float feverJumpSpeed = 0.0f;
    float feverDownSpeed = 0.0f;
    float feverGravity = 0.0f;
    float feverRunSpeedRate = 0.0f;
};

// The values every run reads; all zero until a load succeeded.
const TWLCharacterTuning& getCharacterTuning();

// Reads the values unless they are loaded and force is not 1 (then true at
// once). Run speed, jump width, jump height and double-jump height must all
// be above 0, or the derivation cannot be made: one line names what is
// missing, the values stay as they were and the answer is false, and the run
// must not start. True when the table's values were taken.
bool loadCharacterTuning(int force);

// Back to the zero values of program start (tests start afresh with it).
void resetCharacterTuning();

}  // namespace VRKLibrary

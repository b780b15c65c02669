#pragma once

#include "game/foundation/TWLEventTargetManager.h"

namespace VRKLibrary {

// The class of every screen of the game by id, as the screen registry builds
// them: the same class under several ids gives separate instances.
const TWLEventTargetManager::TargetFactories& eventTargetFactories();

// Gives the game's screen manager the classes of its screens, and the shared
// scene-file loader library the game's node classes (translated labels,
// image buttons); the launch calls it before
// TWLEventTargetManager::registerAllTargets.
void installEventTargetFactories();

}  // namespace VRKLibrary

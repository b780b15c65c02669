/*
 * The destructor frees no hooks, because setHooks never takes ownership of them.
 */
#include "game/run/TWLRunSceneServices.h"

namespace VRKLibrary {

TWLRunSceneServices::~TWLRunSceneServices() = default;

}  // namespace VRKLibrary

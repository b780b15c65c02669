#pragma once

#include <initializer_list>

namespace VRKLibrary {

// How the developer screens leave: the shown screens become exactly these
// (each append skipped while the screen manager is locked), run as a new scene.
void showScreensAlone(std::initializer_list<int> screenIds);

// The screen is added over the running scene, unless the manager is locked.
void showScreenOver(int screenId);

}  // namespace VRKLibrary

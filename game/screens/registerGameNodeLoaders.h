#pragma once

namespace engine::extension {
class GENodeLoaderLibrary;
}

namespace VRKLibrary {

// Adds the loaders of the game's own scene-file classes ("VRKMenuitemImage",
// "VRKMenuitemImageTransparent", "VRKLabelTTF", "VRKLabelBMFont") to the library, by default
// the shared one every screen loads with. Called once at start-up, before the
// first scene file is read; names already present keep their loaders.
void registerGameNodeLoaders(engine::extension::GENodeLoaderLibrary* library = nullptr);

}  // namespace VRKLibrary

#pragma once

namespace VRKLibrary {

// Loads every data table of the game into its manager before the lobby
// opens: the level-design files, stages, platform group sets, jelly type
// sets, equipment, themes, the sound table, jelly stats and level contents.
// A table already loaded stays as it is, except the level contents, which
// are read again at every call.
void loadAllDataManagers();

}  // namespace VRKLibrary

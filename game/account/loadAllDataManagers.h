#pragma once

namespace VRKLibrary {

// Loads every data table of the game into its manager before the lobby
// opens: the level-design files, stages, platform group sets, jelly type
// sets, equipment, themes, the sound table, jelly stats and level contents.
// A table already loaded stays as it is, except the level contents, which
// are read again at every call.
void loadAllDataManagers();

// The same tables in the same order, without the log line; the level
// contents are read again only when rereadLevelContents is true (the
// developer loading screen leaves a loaded table as it is).
void loadDataTables(bool rereadLevelContents);

}  // namespace VRKLibrary

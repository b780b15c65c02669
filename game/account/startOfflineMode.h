#pragma once

namespace VRKLibrary {

// Switches the game to offline play and shows the lobby again, the way out of
// every failed online state. Until the offline login flow is built it only
// turns the offline server on and fades to the lobby.
void startOfflineMode();

}  // namespace VRKLibrary

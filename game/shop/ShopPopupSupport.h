#pragma once

#include <string>

namespace engine {
class GELayerColor;
class GENode;
class GEObject;
class GEString;
namespace extension {
class GEBAnimationManager;
}
}  // namespace engine

namespace VRKLibrary {

class SceneBindingTable;
class VRKEventTarget;

// What the shop's screens and popups share when they build from a scene file.

// The dim layer behind a popup: black at the opacity, the visible size, on
// the screen's scene-file layer (1).
engine::GELayerColor* addDimLayer(VRKEventTarget* screen, unsigned char opacity);

// Reads the scene file with the screen as owner (so its own member and
// selector bindings apply) and adds the root to layer 1. Null, logged, when
// the file cannot be read: the screen stays empty.
engine::GENode* loadScreenLayout(const char* fileName, VRKEventTarget* screen);

// Reads the confetti scene file onto the screen's front layer (2) and starts
// its timeline. Gives back its timelines (not held), or null, logged under
// logName, when the file cannot be read.
engine::extension::GEBAnimationManager* playConfetti(VRKEventTarget* screen, const char* logName);

// The sprite's texture (if the node is a sprite with one) is drawn
// pixel-exact: nearest-neighbour filtering.
void useNearestTexels(engine::GENode* node);

// The corner pieces of a popup frame are drawn pixel-exact: for one of their
// member names the node's texture gets nearest-neighbour filtering and true
// comes back; the corners are not kept.
bool filterFrameCorner(const std::string& memberName, engine::GENode* node);

// The background tile ("m_pBGTileSprite") repeats pixel for pixel, whoever
// owns it: for that member name its texture gets nearest-neighbour filtering
// and true comes back; the tile is not kept.
bool filterBackgroundTile(const std::string& memberName, engine::GENode* node);

// A member of a screen whose scene file has the background tile: the tile is
// filtered and not kept (filterBackgroundTile), any other name is bound
// through the screen's table. A missing name binds nothing.
bool assignTiledScreenMember(const SceneBindingTable& bindings, engine::GEObject* target,
                             engine::GEString* memberName, engine::GENode* node);

// Pops the network wait unless the screens are locked, shown or not: the
// screens shown are told of it either way.
void popNetworkWaitUnlessLocked();

// The purchase-done popup with the title and description, shown over the
// display; logged under logName when that screen is not the popup.
void showPurchaseDone(const char* logName, const char* title, const char* description);

// Every button press starts with this sound.
void playButtonSound();

}  // namespace VRKLibrary

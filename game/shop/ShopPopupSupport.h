#pragma once

namespace engine {
class GELayerColor;
class GENode;
namespace extension {
class GEBAnimationManager;
}
}  // namespace engine

namespace VRKLibrary {

class VRKEventTarget;

// What the shop's screens and popups share when they build from a scene file.

// The dim layer behind a popup: black at the opacity, the visible size, on
// the screen's scene-file layer (1).
engine::GELayerColor* addDimLayer(VRKEventTarget* screen, unsigned char opacity);

// Reads the confetti scene file onto the screen's front layer (2) and starts
// its timeline. Gives back its timelines (not held), or null, logged, when
// the file cannot be read.
engine::extension::GEBAnimationManager* playConfetti(VRKEventTarget* screen);

// The sprite's texture (if the node is a sprite with one) is drawn
// pixel-exact: nearest-neighbour filtering.
void useNearestTexels(engine::GENode* node);

// The corner pieces of a popup frame, and the background tile that repeats
// pixel for pixel whoever owns it: a table lists them as prepared nodes
// (useNearestTexels), never kept.
inline constexpr const char* kFrameCornerMembers[] = {"m_pBGLeftTopSprite", "m_pBGLeftBottomSprite",
                                                      "m_pBGRightTopSprite", "m_pBGRightBottomSprite"};
inline constexpr const char* kBackgroundTileMembers[] = {"m_pBGTileSprite"};

// The purchase-done popup with the title and description, shown over the
// display; logged under logName when that screen is not the popup.
void showPurchaseDone(const char* logName, const char* title, const char* description);

// Every button press starts with this sound.
void playButtonSound();

}  // namespace VRKLibrary

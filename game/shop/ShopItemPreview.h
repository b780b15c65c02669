#pragma once

#include <initializer_list>
#include <string>

namespace engine {
class GELayerColor;
class GENode;
}  // namespace engine

namespace VRKLibrary {

// The picture of a runner or charm on a shop card or in the detail popup,
// put in the place of a hidden placeholder box of the scene file.

// The tag every preview carries on the placeholder's parent.
constexpr int kShopPreviewTag = 100;

// Removes the earlier preview (tag 100) from the parent of every box.
void removeShopPreviews(std::initializer_list<engine::GELayerColor*> boxes);

// The preview of the item: a bottled pet is its shop picture ("<key>_shop.png"
// from the loaded sheet), wobbling without end; a character or any other pet
// is its animated node (through TWLShopPreviewHooks), or the still shop
// picture where there is none. Null, logged, when the frame is missing.
engine::GENode* createShopPreview(const std::string& resourceKey, bool pet, bool bottled);

// Hides the box and puts the preview in its place behind its siblings:
// the box's anchor and position, scaled down (never up) to the box's height.
void placeShopPreview(engine::GELayerColor* box, engine::GENode* preview);

// A pet is shown bottled before it is owned: bought (state 0) or liked (3).
bool isBottledState(int cellState);

// The special bottle holds a charm sold for 450 gems or more.
bool isSpecialBottle(int buyType, int price);

}  // namespace VRKLibrary

#pragma once

namespace engine {
class GELayerColor;
}  // namespace engine

namespace VRKLibrary {
class VRKEventTarget;
}  // namespace VRKLibrary

// The dark layer a tutorial tip shows over the run and over its HUD: both
// screens make, show and take it away alike.
namespace tutorialdim {

// While the tutorial is on, a hidden black layer of the design size with the
// tips' opacity, added to the screen's child layer at z; null otherwise, or
// when the screen has no such layer.
engine::GELayerColor* make(VRKLibrary::VRKEventTarget& screen, int layerIndex, int z);

// Takes the layer out of whichever of the screen's child layers holds it,
// cleaned up, and clears the pointer; nothing for a null one.
void remove(VRKLibrary::VRKEventTarget& screen, engine::GELayerColor*& layer);

// Shows or hides the layer when there is one.
void setVisible(engine::GELayerColor* layer, bool visible);

}  // namespace tutorialdim

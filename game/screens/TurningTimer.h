#pragma once

namespace engine {
class GENode;
class GESprite;
}  // namespace engine

namespace VRKLibrary {

// The turning timer that shows a wait: the "timer" sheet's frames over and
// over, anchored at its middle, added to the parent under the tag; the
// caller places it and gives it its look. Null, logged with what goes
// without it, when the sheet lacks a frame.
engine::GESprite* addTurningTimer(engine::GENode* parent, int tag, const char* withoutIt);

}  // namespace VRKLibrary

#pragma once

namespace engine {
class GENode;
class GEObject;
}  // namespace engine

namespace VRKLibrary {

// The title layout both editions' loading screens show.
constexpr const char* kLoadingTitleLayout = "c_title.gebi";

// Reads the title layout with the owner binding its members and adds it to
// the layer; false (logged) when the file cannot be read.
bool loadLoadingTitle(engine::GEObject* owner, engine::GENode* layer);

// The turning timer in the middle of the guide node: twelve frames of
// "timer.plist" at 0.07 s each, repeated for ever, greyed and half seen.
// Nothing (logged) when the sheet lacks its frames.
void addLoadingTimer(engine::GENode* guide);

}  // namespace VRKLibrary

#pragma once

namespace engine {
class GENode;
}  // namespace engine

namespace engine::extension {
class GEScrollView;
class GEScrollViewDelegate;
}  // namespace engine::extension

// What the panels with a scrolling area share: their layout marks the area
// with a guide node, whose place a vertical scroll view takes.
namespace scrollarea {

// A vertical scroll view of the guide's size at the guide's position, telling
// the delegate, added to the guide's parent at z; the guide only marks the
// area and is hidden. Null when the guide is missing or has no parent (nothing
// changed), or when the view cannot be made.
engine::extension::GEScrollView* makeOverGuide(engine::GENode* guide,
                                               engine::extension::GEScrollViewDelegate* delegate, bool bounceable,
                                               int z);

// Shows the top of the view's content, which a scroll view's offset counts
// from the bottom.
void showTop(engine::extension::GEScrollView* view);

}  // namespace scrollarea

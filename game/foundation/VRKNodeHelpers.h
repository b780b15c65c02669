#pragma once

#include <string>

namespace engine {
class GELabelTTF;
class GEMenuItemSprite;
class GENode;
class GESprite;
}  // namespace engine

namespace VRKLibrary {

// Puts the node in the placeholder's place: its position, anchor point,
// scale, tag, parent and z order, and every child of the placeholder in order.
// The placeholder leaves its parent (cleaned up). Returns the node.
engine::GENode* replacePlaceholderNode(engine::GENode* placeholder, engine::GENode* node);

// A new autoreleased sprite on the same texture and texture rectangle, with
// the same anchor point, position and scale. Null for a null sprite.
engine::GESprite* copySprite(engine::GESprite* sprite);

// Gives a button the pressed and disabled looks of its normal image (or of
// source): a missing disabled image becomes a copy, and the disabled image is
// darkened to (100, 100, 100); a missing selected image becomes a copy, and
// the selected image's opacity becomes 100.
void prepareButtonImages(engine::GEMenuItemSprite* item, engine::GESprite* source = nullptr);

// Moves the node to the end of its z order among its siblings: out of its
// parent without cleanup and back in with z order z.
void reattachWithZOrder(engine::GENode* node, int z);

// Points kept free between a text cut short and what follows it.
constexpr float kTextGap = 4.0f;

// Shows the text in the label, cut short with an ellipsis (whole characters
// at a time) when it would be wider than `width` points: a long name keeps
// to its place beside what follows it.
void setTextWithin(engine::GELabelTTF* label, const std::string& text, float width);

// The widest the label may be (in its parent's points, as setTextWithin
// measures) for its right edge to stay kTextGap short of the left edge of
// `limit`, wherever either lies: the room before what follows a name. No
// limit for a label that grows leftwards or when either node is missing.
float widthBefore(engine::GENode* label, engine::GENode* limit);

}  // namespace VRKLibrary

#pragma once

#include <string>

#include "engine/core/GETypes.h"
#include "engine/render/GEMenuItem.h"
#include "game/foundation/ScreenId.h"

namespace engine {
class GEMenu;
class GEMenuItemFont;
class GENode;
class GEObject;
}  // namespace engine

namespace VRKLibrary {

class VRKEventTarget;

// What the developer screens share: leaving through a fade, text menus and
// label texts.

// Empties the shown screens and shows this one instead, through a fade
// through black of the given seconds; each change of the stack is skipped
// while the screen manager is locked.
void replaceShownScreensWithTransition(ScreenId::Value id, float duration);

// An empty text menu at (0, 0) on the world layer at z order 1.
engine::GEMenu* addTextMenu(VRKEventTarget* screen);
// A text item in the default menu font added to the menu.
engine::GEMenuItemFont* addTextItem(engine::GEMenu* menu, const char* text, engine::GEObject* target,
                                    engine::SEL_MenuHandler action, const engine::GEPoint& position,
                                    const engine::GEPoint& anchor, float scale = 1.0f);

// Sets the text of a bound label node (a text or a bitmap-font label);
// nothing for a null node or another kind of node.
void setLabelText(engine::GENode* label, const std::string& text);

}  // namespace VRKLibrary

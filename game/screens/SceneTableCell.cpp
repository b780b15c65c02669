/*
 * Routes the scene loader's member and menu callbacks for a table cell to the table the subclass's
 * bindings() builds, which is built anew on each call; control callbacks always resolve to null.
 */
#include "game/screens/SceneTableCell.h"

#include "game/foundation/SceneBindingTable.h"

namespace VRKLibrary {

engine::SEL_MenuHandler SceneTableCell::resolveMenuItemSelector(engine::GEObject* target,
                                                                engine::GEString* selectorName) {
    return bindings().resolveMenuItemSelector(target, selectorName);
}

engine::extension::SEL_ControlHandler SceneTableCell::resolveControlSelector(engine::GEObject*, engine::GEString*) {
    return nullptr;
}

bool SceneTableCell::assignMemberVariable(engine::GEObject* target, engine::GEString* memberName,
                                          engine::GENode* node) {
    return bindings().assignMemberVariable(target, memberName, node);
}

}  // namespace VRKLibrary

#pragma once

#include "engine/extensions/GEBMemberVariableAssigner.h"
#include "engine/extensions/GEBSelectorResolver.h"
#include "engine/extensions/GETableViewCell.h"

namespace VRKLibrary {

class SceneBindingTable;

// A table cell laid out by its own scene file: the file's members and menu
// callbacks bind through the cell's table; it has no control callbacks.
class SceneTableCell : public engine::extension::GETableViewCell,
                       public engine::extension::GEBSelectorResolver,
                       public engine::extension::GEBMemberVariableAssigner {
public:
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;
    engine::extension::SEL_ControlHandler resolveControlSelector(engine::GEObject* target,
                                                                 engine::GEString* selectorName) override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;

protected:
    // The scene file's members and callbacks, each listed once. Each cell's
    // destructor lets its held members go: they are gone before this class's
    // destructor runs.
    virtual SceneBindingTable bindings() = 0;
};

}  // namespace VRKLibrary

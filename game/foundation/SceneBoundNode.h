#pragma once

#include "engine/extensions/GEBMemberVariableAssigner.h"
#include "engine/extensions/GEBSelectorResolver.h"
#include "game/foundation/SceneBindingTable.h"

namespace VRKLibrary {

// A node laid out by its own scene file (a panel on a GENode, a table cell on
// a GETableViewCell, a screen on a VRKEventTarget): the file's members, menu
// callbacks and control callbacks bind through the node's table, so a class
// lists its bindings once and writes none of the answers.
template <typename Base>
class SceneBoundNode : public Base,
                       public engine::extension::GEBMemberVariableAssigner,
                       public engine::extension::GEBSelectorResolver {
public:
    using Base::Base;

    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;
    engine::extension::SEL_ControlHandler resolveControlSelector(engine::GEObject* target,
                                                                 engine::GEString* selectorName) override;

protected:
    // The scene file's members and callbacks, each listed once. A node that
    // holds its members lets them go in its own destructor: they are gone
    // before this class's destructor runs.
    virtual SceneBindingTable bindings() = 0;
};

template <typename Base>
bool SceneBoundNode<Base>::assignMemberVariable(engine::GEObject* target, engine::GEString* memberName,
                                                engine::GENode* node) {
    return bindings().assignMemberVariable(target, memberName, node);
}

template <typename Base>
engine::SEL_MenuHandler SceneBoundNode<Base>::resolveMenuItemSelector(engine::GEObject* target,
                                                                      engine::GEString* selectorName) {
    return bindings().resolveMenuItemSelector(target, selectorName);
}

template <typename Base>
engine::extension::SEL_ControlHandler SceneBoundNode<Base>::resolveControlSelector(engine::GEObject* target,
                                                                                   engine::GEString* selectorName) {
    return bindings().resolveControlSelector(target, selectorName);
}

}  // namespace VRKLibrary

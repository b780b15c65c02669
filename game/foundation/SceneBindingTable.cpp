/*
 * Answers a scene reader's binding questions from the lists a screen builds: a member name runs
 * its stored bind or prepare function, and a selector name returns its stored callback. Every
 * answer first checks that the target is the owner itself, compared by pointer, so nodes bound for
 * any other object get nothing.
 */
#include "game/foundation/SceneBindingTable.h"

#include "engine/core/GEString.h"

namespace VRKLibrary {

SceneBindingTable::SceneBindingTable(const engine::GEObject* owner) : m_owner(owner) {}

template <typename Callback>
Callback SceneBindingTable::resolve(const std::vector<Selector<Callback>>& selectors, engine::GEObject* target,
                                    engine::GEString* selectorName) const {
    // A null name is refused rather than read.
    if (target != m_owner || selectorName == nullptr) {
        return nullptr;
    }
    for (const Selector<Callback>& selector : selectors) {
        // Names are unique in each list, so the first match is the only one.
        if (selector.name == selectorName->getString()) {
            return selector.handler;
        }
    }
    return nullptr;
}

bool SceneBindingTable::assignMemberVariable(engine::GEObject* target, engine::GEString* memberName,
                                             engine::GENode* node) const {
    if (target != m_owner || memberName == nullptr) {
        return false;
    }
    for (const Member& member : m_members) {
        if (member.name != memberName->getString()) {
            continue;
        }
        // A prepared node has no field: it is set up, and the name still answers false.
        if (member.prepare != nullptr) {
            member.prepare(node);
            return false;
        }
        // The bind function decides: a required member answers false for a node of another class,
        // and the other kinds always answer true.
        return member.bind(member.field, node);
    }
    return false;
}

engine::SEL_MenuHandler SceneBindingTable::resolveMenuItemSelector(engine::GEObject* target,
                                                                   engine::GEString* selectorName) const {
    return resolve(m_menuItems, target, selectorName);
}

engine::extension::SEL_ControlHandler SceneBindingTable::resolveControlSelector(
    engine::GEObject* target, engine::GEString* selectorName) const {
    return resolve(m_controls, target, selectorName);
}

void SceneBindingTable::releaseMembers() const {
    for (const Member& member : m_members) {
        if (member.release != nullptr) {
            member.release(member.field);
        }
    }
}

}  // namespace VRKLibrary

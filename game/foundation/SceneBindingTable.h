#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GENode.h"
#include "engine/core/GERetained.h"
#include "engine/extensions/GEInvocation.h"
#include "engine/render/GEMenuItem.h"

namespace engine {
class GEString;
}

namespace VRKLibrary {

// The members and callbacks a screen binds from its scene file, each listed
// once: the screen builds its table on demand and its assigner and resolvers
// answer from it. A name the table does not list is refused (false / null).
// Listing a name again replaces its first entry, so a screen can extend its
// base's table and answer one of the base's names its own way.
class SceneBindingTable {
public:
    // Bindings answer only for the owner's own scene nodes.
    explicit SceneBindingTable(const engine::GEObject* owner);

    // A member that points at its node without holding it: the screen's
    // layers keep the node alive. A node of another class leaves it empty.
    template <typename Node>
    SceneBindingTable& member(std::string name, Node*& field);
    // The same, but the name counts as bound only when the node is of the
    // member's class.
    template <typename Node>
    SceneBindingTable& requiredMember(std::string name, Node*& field);
    // A member that holds one reference to its node (the old one is let go).
    template <typename Node>
    SceneBindingTable& retainedMember(std::string name, Node*& field);
    // Retained members of an array, named prefix + number + suffix and
    // numbered from 1.
    template <typename Fields>
    SceneBindingTable& retainedMembers(const std::string& prefix, const std::string& suffix, Fields& fields);
    // Nodes the owner does not keep but sets up as the file binds them (sharp
    // texels for a frame's corners); their names count as not bound.
    template <typename Names>
    SceneBindingTable& preparedNodes(const Names& names, void (*prepare)(engine::GENode* node));

    // A menu item's callback, or a control's.
    template <typename Target>
    SceneBindingTable& menuItem(std::string selector, void (Target::*handler)(engine::GEObject*));
    template <typename Target>
    SceneBindingTable& control(std::string selector,
                               void (Target::*handler)(engine::GEObject*, engine::extension::GEControlEvent));

    // The assigner's and resolvers' answers for a target and a name.
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) const;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) const;
    engine::extension::SEL_ControlHandler resolveControlSelector(engine::GEObject* target,
                                                                 engine::GEString* selectorName) const;

    // Lets every retained member's node go and clears the member; members
    // that hold nothing are left as they are.
    void releaseMembers() const;

private:
    struct Member {
        std::string name;
        void* field;
        // Stores the node in the field; false when the node is refused.
        bool (*bind)(void* field, engine::GENode* node);
        // Null for a member that holds nothing.
        void (*release)(void* field);
        // Set for a prepared node, which has no field.
        void (*prepare)(engine::GENode* node);
    };
    template <typename Callback>
    struct Selector {
        std::string name;
        Callback handler;
    };

    // Replaces the entry of the same name, or adds one at the end.
    template <typename Entry>
    static void put(std::vector<Entry>& entries, Entry entry);
    template <typename Callback>
    Callback resolve(const std::vector<Selector<Callback>>& selectors, engine::GEObject* target,
                     engine::GEString* selectorName) const;
    template <typename Node>
    static bool bindWeak(void* field, engine::GENode* node);
    template <typename Node>
    static bool bindRequired(void* field, engine::GENode* node);
    template <typename Node>
    static bool bindRetained(void* field, engine::GENode* node);
    template <typename Node>
    static void releaseRetained(void* field);

    const engine::GEObject* m_owner;
    std::vector<Member> m_members;
    std::vector<Selector<engine::SEL_MenuHandler>> m_menuItems;
    std::vector<Selector<engine::extension::SEL_ControlHandler>> m_controls;
};

template <typename Node>
SceneBindingTable& SceneBindingTable::member(std::string name, Node*& field) {
    put(m_members, Member{std::move(name), &field, &bindWeak<Node>, nullptr, nullptr});
    return *this;
}

template <typename Node>
SceneBindingTable& SceneBindingTable::requiredMember(std::string name, Node*& field) {
    put(m_members, Member{std::move(name), &field, &bindRequired<Node>, nullptr, nullptr});
    return *this;
}

template <typename Node>
SceneBindingTable& SceneBindingTable::retainedMember(std::string name, Node*& field) {
    put(m_members, Member{std::move(name), &field, &bindRetained<Node>, &releaseRetained<Node>, nullptr});
    return *this;
}

template <typename Fields>
SceneBindingTable& SceneBindingTable::retainedMembers(const std::string& prefix, const std::string& suffix,
                                                      Fields& fields) {
    for (std::size_t k = 0; k < std::size(fields); ++k) {
        retainedMember(prefix + std::to_string(k + 1) + suffix, fields[k]);
    }
    return *this;
}

template <typename Names>
SceneBindingTable& SceneBindingTable::preparedNodes(const Names& names, void (*prepare)(engine::GENode* node)) {
    for (const std::string name : names) {
        put(m_members, Member{name, nullptr, nullptr, nullptr, prepare});
    }
    return *this;
}

template <typename Target>
SceneBindingTable& SceneBindingTable::menuItem(std::string selector, void (Target::*handler)(engine::GEObject*)) {
    put(m_menuItems, Selector<engine::SEL_MenuHandler>{std::move(selector), engine::menu_selector(handler)});
    return *this;
}

template <typename Target>
SceneBindingTable& SceneBindingTable::control(std::string selector,
                                              void (Target::*handler)(engine::GEObject*,
                                                                      engine::extension::GEControlEvent)) {
    put(m_controls, Selector<engine::extension::SEL_ControlHandler>{std::move(selector),
                                                               engine::extension::control_selector(handler)});
    return *this;
}

template <typename Entry>
void SceneBindingTable::put(std::vector<Entry>& entries, Entry entry) {
    for (Entry& listed : entries) {
        if (listed.name == entry.name) {
            listed = std::move(entry);
            return;
        }
    }
    entries.push_back(std::move(entry));
}

template <typename Node>
bool SceneBindingTable::bindWeak(void* field, engine::GENode* node) {
    *static_cast<Node**>(field) = dynamic_cast<Node*>(node);
    return true;
}

template <typename Node>
bool SceneBindingTable::bindRequired(void* field, engine::GENode* node) {
    auto*& member = *static_cast<Node**>(field);
    member = dynamic_cast<Node*>(node);
    return member != nullptr;
}

template <typename Node>
bool SceneBindingTable::bindRetained(void* field, engine::GENode* node) {
    engine::assignRetained(*static_cast<Node**>(field), dynamic_cast<Node*>(node));
    return true;
}

template <typename Node>
void SceneBindingTable::releaseRetained(void* field) {
    engine::releaseRetained(*static_cast<Node**>(field));
}

}  // namespace VRKLibrary

#pragma once

#include <string>

namespace engine {
class GENode;
}

namespace VRKLibrary {

// Binds a scene-file node to the member of that name, holding one reference
// to it (the old node is let go); true when the name was the member's. A
// node of another class leaves the member empty.
template <typename Node>
bool bindRetainedMember(const std::string& name, const char* memberName, engine::GENode* node, Node*& member) {
    if (name != memberName) {
        return false;
    }
    auto* typed = dynamic_cast<Node*>(node);
    if (typed != member) {
        if (typed != nullptr) {
            typed->retain();
        }
        if (member != nullptr) {
            member->release();
        }
        member = typed;
    }
    return true;
}

// Lets the member's node go.
template <typename Node>
void releaseMember(Node*& member) {
    if (member != nullptr) {
        member->release();
        member = nullptr;
    }
}

}  // namespace VRKLibrary

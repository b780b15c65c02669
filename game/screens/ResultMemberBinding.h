#pragma once

#include <string>

namespace engine {
class GENode;
}

namespace VRKLibrary {

// Binds a scene-file node to the member of that name when the node is of the
// member's class; true when the name was the member's (a node of another
// class leaves the member empty). Not retained: the screen's layers hold it.
template <typename Node>
bool bindMember(const std::string& name, const char* memberName, engine::GENode* node, Node*& member) {
    if (name != memberName) {
        return false;
    }
    member = dynamic_cast<Node*>(node);
    return true;
}

}  // namespace VRKLibrary

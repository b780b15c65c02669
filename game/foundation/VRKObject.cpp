/*
 * Keeps an object's single display node retained while it is attached: setNode swaps the
 * references, and the destructor detaches so the last node is released.
 */
#include "game/foundation/VRKObject.h"

#include "engine/core/GENode.h"

namespace VRKLibrary {

VRKObject::VRKObject(int objectId) : id(objectId) {}

VRKObject::~VRKObject() {
    setNode(nullptr);
}

void VRKObject::init(int) {}

void VRKObject::setNode(engine::GENode* node) {
    if (node == m_pNode) {
        return;
    }
    if (node != nullptr) {
        node->retain();
    }
    if (m_pNode != nullptr) {
        m_pNode->release();
    }
    m_pNode = node;
}

}  // namespace VRKLibrary

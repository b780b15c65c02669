/*
 * Base of the character and pet previews. The constructor sizes the node and makes a picture
 * vector of count null slots. The first onEnter reads the scene file, whose pictures bind through
 * bindings(), hides them all and shows the one at the index. The destructor lets the held pictures
 * go.
 */
#include "game/screens/TWLAnimatedPreviewNode.h"

#include <cstdio>

#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"

namespace VRKLibrary {

TWLAnimatedPreviewNode::TWLAnimatedPreviewNode(const char* fileName, const char* memberPrefix, int count, int index,
                                               const engine::GESize& size)
    : m_fileName(fileName), m_memberPrefix(memberPrefix), m_pictures(static_cast<std::size_t>(count), nullptr),
      m_index(index) {
    setContentSize(size);
}

TWLAnimatedPreviewNode::~TWLAnimatedPreviewNode() {
    bindings().releaseMembers();
}

void TWLAnimatedPreviewNode::onEnter() {
    engine::GENode::onEnter();
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    // m_loaded is already set, so a failed read is not tried again on the next entry.
    if (SceneLayout::load(m_fileName, this, this, "the preview stays empty").root() == nullptr) {
        return;
    }
    for (engine::GENode* picture : m_pictures) {
        if (picture != nullptr) {
            picture->setVisible(false);
        }
    }
    if (engine::GENode* shown = getPicture(m_index)) {
        shown->setVisible(true);
    }
}

SceneBindingTable TWLAnimatedPreviewNode::bindings() {
    SceneBindingTable table(this);
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        char name[64];
        // Index 0 binds the prefix plus "01", e.g. m_pPet01; the member number is the index plus
        // one.
        std::snprintf(name, sizeof name, "%s%02d", m_memberPrefix.c_str(), static_cast<int>(i + 1));
        table.retainedMember(name, m_pictures[i]);
    }
    return table;
}

engine::GENode* TWLAnimatedPreviewNode::getPicture(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_pictures.size()) {
        return nullptr;
    }
    return m_pictures[static_cast<std::size_t>(index)];
}

}  // namespace VRKLibrary

/*
 * Holds the root node of an embedded scene file with one retain; the destructor releases whatever
 * root is still held.
 */
#include "engine/extensions/GEBFile.h"

namespace engine::extension {

GEBFile::GEBFile() : m_embeddedNode(nullptr) {}

GEBFile::~GEBFile() {
    if (m_embeddedNode != nullptr) {
        m_embeddedNode->release();
    }
}

GEBFile* GEBFile::create() {
    auto* file = new GEBFile();
    file->autorelease();
    return file;
}

// Retains the new node before releasing the old one, so passing the node already held keeps it
// alive; nullptr just lets go.
void GEBFile::setEmbeddedNode(GENode* node) {
    if (node != nullptr) {
        node->retain();
    }
    if (m_embeddedNode != nullptr) {
        m_embeddedNode->release();
    }
    m_embeddedNode = node;
}

}  // namespace engine::extension

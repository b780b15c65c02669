#include "engine/extensions/GEBFile.h"

namespace engine::extension {

GEBFile::GEBFile() : m_pEmbeddedNode(nullptr) {}

GEBFile::~GEBFile() {
    if (m_pEmbeddedNode != nullptr) {
        m_pEmbeddedNode->release();
    }
}

GEBFile* GEBFile::create() {
    auto* file = new GEBFile();
    file->autorelease();
    return file;
}

void GEBFile::setEmbeddedNode(GENode* node) {
    if (node != nullptr) {
        node->retain();
    }
    if (m_pEmbeddedNode != nullptr) {
        m_pEmbeddedNode->release();
    }
    m_pEmbeddedNode = node;
}

}  // namespace engine::extension

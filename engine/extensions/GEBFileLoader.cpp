/*
 * Loader for embedded-file records: createNode makes an empty GEBFile placeholder, and a "gebFile"
 * property hands that placeholder the node passed as fileNode, which GEBReader::readNodeRecord
 * later swaps into the tree.
 */
#include "engine/extensions/GEBFileLoader.h"

#include "engine/core/GEString.h"
#include "engine/extensions/GEBFile.h"

namespace engine::extension {

GEBFileLoader* GEBFileLoader::create() {
    auto* loader = new GEBFileLoader();
    loader->autorelease();
    return loader;
}

GENode* GEBFileLoader::createNode(GENode*, GEBReader*) { return GEBFile::create(); }

void GEBFileLoader::applyGEBFileProperty(GENode* node, GENode* parent, GEString* propertyName, GENode* fileNode,
                                         GEBReader* reader) {
    // Forwarded extra properties arrive here with the embedded root as the node.
    auto* file = dynamic_cast<GEBFile*>(node);
    // Any other property, or a node that is not a placeholder, goes to the base loader unchanged.
    if (file != nullptr && propertyName->getString() == "gebFile") {
        file->setEmbeddedNode(fileNode);
    } else {
        GENodeLoader::applyGEBFileProperty(node, parent, propertyName, fileNode, reader);
    }
}

}  // namespace engine::extension

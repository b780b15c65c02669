#pragma once

#include "engine/core/GENode.h"

namespace engine::extension {

// Stands for an embedded scene file while its record is read; the reader puts
// the embedded file's root in its place.
class GEBFile : public GENode {
public:
    GEBFile();
    ~GEBFile() override;

    static GEBFile* create();

    GENode* getEmbeddedNode() { return m_embeddedNode; }
    void setEmbeddedNode(GENode* node);

private:
    GENode* m_embeddedNode;
};

}  // namespace engine::extension

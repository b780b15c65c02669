#pragma once

#include "engine/core/GENode.h"
#include "engine/core/GETypes.h"
#include "engine/render/GEProtocols.h"

namespace engine {

class GEParticleSystem;
class GETextureAtlas;

// Draws several particle systems that share one texture with a single call.
// Each child system owns a run of the atlas's quads, exactly its total
// particles long; the runs follow the children order without gaps.
class GEParticleBatchNode : public GENode, public GETextureProtocol {
public:
    GEParticleBatchNode();
    ~GEParticleBatchNode() override;

    static GEParticleBatchNode* create(const char* imageFile, unsigned int capacity);

    bool initWithTexture(GETexture2D* texture, unsigned int capacity);

    // Children must be particle systems.
    void addChild(GENode* child) override;
    void addChild(GENode* child, int zOrder) override;
    void addChild(GENode* child, int zOrder, int tag) override;
    void removeChild(GENode* child, bool cleanup) override;
    void removeAllChildren(bool cleanup) override;
    void reorderChild(GENode* child, int zOrder) override;
    void draw() override;
    void visit() override;
    // Its children are drawn as its own quads, blended.
    void findOccluders(GEOccluders&) override {}
    // Particles on the move are never still; an empty atlas draws nothing.
    void sketch(GEFrameSketch& sketch) override;

    GETexture2D* getTexture() override;
    void setTexture(GETexture2D* texture) override;
    void setBlendFunc(BlendFunc blendFunc) override;
    BlendFunc getBlendFunc() override;
    virtual GETextureAtlas* getTextureAtlas();
    // Not retained: the node keeps owning the atlas it made.
    virtual void setTextureAtlas(GETextureAtlas* atlas);

    // Makes the atlas quad draw nothing; a batched system's particle died.
    void collapseQuad(unsigned int index);

protected:
    unsigned int insertChildByZ(GEParticleSystem* child, int zOrder, int tag);
    unsigned int indexForZ(int zOrder);
    void reserveQuadsForChild(GEParticleSystem* system, unsigned int index);
    void renumberAtlasIndices();
    void findReorderIndices(GEParticleSystem* child, int zOrder, unsigned int* oldIndex, unsigned int* newIndex);

private:
    GETextureAtlas* m_textureAtlas;
    GETextureAtlas* m_ownedAtlas;
    BlendFunc m_blendFunc;
};

}  // namespace engine

#pragma once

#include "engine/core/GENode.h"
#include "engine/core/GETypes.h"
#include "engine/render/GEProtocols.h"

namespace engine {

class GEArray;
class GESprite;
class GETextureAtlas;

// Draws any number of sprites that share one texture with a single draw call.
// Every descendant owns the atlas quad at its atlas index, and the atlas
// order follows the drawing order.
class GESpriteBatchNode : public GENode, public GETextureProtocol {
public:
    static constexpr unsigned int kDefaultCapacity = 29;

    GESpriteBatchNode();
    ~GESpriteBatchNode() override;

    static GESpriteBatchNode* createWithTexture(GETexture2D* texture, unsigned int capacity);
    static GESpriteBatchNode* create(const char* file, unsigned int capacity);

    bool initWithTexture(GETexture2D* texture, unsigned int capacity);

    void addChild(GENode* child) override;
    void addChild(GENode* child, int zOrder) override;
    void addChild(GENode* child, int zOrder, int tag) override;
    void removeChild(GENode* child, bool cleanup) override;
    void removeAllChildren(bool cleanup) override;
    void reorderChild(GENode* child, int zOrder) override;
    void sortAllChildren() override;
    void draw() override;
    void visit() override;
    // Its children are drawn as its own quads, blended.
    void findOccluders(GEOccluders&) override {}
    // Its children are drawn as the atlas's quads, in one draw.
    void sketch(GEFrameSketch& sketch) override;

    GETexture2D* getTexture() override;
    void setTexture(GETexture2D* texture) override;
    void setBlendFunc(BlendFunc blendFunc) override;
    BlendFunc getBlendFunc() override;

    void updateBlendFunc();
    void reorderBatch(bool reorder);
    void appendChild(GESprite* sprite);
    void removeSpriteFromAtlas(GESprite* sprite);
    void updateAtlasIndex(GESprite* sprite, int* currentIndex);
    void swap(int oldIndex, int newIndex);

    // Whether the atlas can still take the sprite and its descendants; a
    // logged refusal when 16-bit indices could not address them.
    bool canTake(GESprite* sprite);

    // A descendant was marked dirty: the next draw updates the descendants'
    // quads; a draw after none was skips them.
    void childMarkedDirty() { m_childMarkedDirty = true; }

    GETextureAtlas* getTextureAtlas() const { return m_textureAtlas; }
    GEArray* getDescendants() const { return m_descendants; }

private:
    void placeSprite(GESprite* sprite, int* currentIndex);
    // Each child writes its quad into the atlas, if any was marked dirty.
    void updateChildTransforms();

    GETextureAtlas* m_textureAtlas;
    BlendFunc m_blendFunc;
    GEArray* m_descendants;
    bool m_childMarkedDirty = true;
};

}  // namespace engine

/*
 * Keeps every sprite under this node, and each sprite's own descendants, as quads in one texture
 * atlas so they can be drawn together. Adding a child checks texture and capacity, then appends
 * the sprite and its subtree to m_descendants and the atlas; removing one takes the subtree back
 * out and shifts later atlas indices down. On a visit, sortAllChildren walks the tree in drawing
 * order and swaps descendants and quads into matching slots, and draw then has the children write
 * their quads before handing them to the shared quad batch or to the atlas. m_descendants[i] and
 * atlas quad i always describe the same sprite.
 */
#include "engine/render/GESpriteBatchNode.h"

#include <algorithm>

#include <cstdio>
#include <utility>

#include "engine/core/GEArray.h"
#include "engine/core/GECreate.h"
#include "engine/core/GEFrameSketch.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/platform/GELog.h"
#include "engine/render/BatchNodeChild.h"
#include "engine/render/BlendFuncs.h"
#include "engine/render/FramePixels.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GESprite.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureAtlas.h"
#include "engine/render/GETextureCache.h"
#include "engine/render/QuadBatch.h"

namespace engine {

namespace {

// Counts the node itself plus every node below it, so a sprite with two leaf children counts 3.
unsigned int countWithDescendants(GENode* node) {
    unsigned int count = 1;
    if (GEArray* children = node->getChildren()) {
        for (GEObject* object : *children) {
            count += countWithDescendants(static_cast<GENode*>(object));
        }
    }
    return count;
}

}  // namespace

GESpriteBatchNode::GESpriteBatchNode()
    : m_textureAtlas(nullptr), m_blendFunc(kBlendPremultiplied), m_descendants(nullptr) {}

// Descendants are detached before the list is released, so none keeps a pointer to this node.
GESpriteBatchNode::~GESpriteBatchNode() {
    // Children outlive us only as stand-alone sprites.
    if (m_descendants != nullptr) {
        for (GEObject* object : *m_descendants) {
            static_cast<GESprite*>(object)->setBatchNode(nullptr);
        }
        m_descendants->release();
    }
    if (m_textureAtlas != nullptr) {
        m_textureAtlas->release();
    }
}

GESpriteBatchNode* GESpriteBatchNode::createWithTexture(GETexture2D* texture, unsigned int capacity) {
    return createInitialised<GESpriteBatchNode>([&](GESpriteBatchNode* batchNode) {
        return batchNode->initWithTexture(texture, capacity);
    });
}

GESpriteBatchNode* GESpriteBatchNode::create(const char* file, unsigned int capacity) {
    // An image the cache cannot load yields nullptr, and no node is made.
    GETexture2D* texture = GETextureCache::sharedTextureCache()->addImage(file);
    if (texture == nullptr) {
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

bool GESpriteBatchNode::initWithTexture(GETexture2D* texture, unsigned int capacity) {
    m_blendFunc = kBlendPremultiplied;
    // A zero capacity means the default of 29 quads.
    if (capacity == 0) {
        capacity = kDefaultCapacity;
    }
    m_textureAtlas = new GETextureAtlas();
    // On failure the atlas is released and nulled, so the node holds no atlas when init returns
    // false.
    if (!m_textureAtlas->initWithTexture(texture, capacity)) {
        m_textureAtlas->release();
        m_textureAtlas = nullptr;
        return false;
    }
    // Called once the atlas exists, because it reads the texture from the atlas.
    updateBlendFunc();
    if (m_children == nullptr) {
        m_children = new GEArray();
    }
    m_children->initWithCapacity(capacity);
    m_descendants = new GEArray();
    m_descendants->initWithCapacity(capacity);
    setShaderProgram(GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionTextureColor));
    return true;
}

GETexture2D* GESpriteBatchNode::getTexture() {
    return m_textureAtlas->getTexture();
}

void GESpriteBatchNode::setTexture(GETexture2D* texture) {
    m_textureAtlas->setTexture(texture);
    updateBlendFunc();
}

void GESpriteBatchNode::setBlendFunc(BlendFunc blendFunc) {
    m_blendFunc = blendFunc;
}

BlendFunc GESpriteBatchNode::getBlendFunc() {
    return m_blendFunc;
}

// This only ever switches to the non-premultiplied function; a null or premultiplied texture
// leaves m_blendFunc as it was.
void GESpriteBatchNode::updateBlendFunc() {
    GETexture2D* texture = m_textureAtlas->getTexture();
    if (texture != nullptr && !texture->hasPremultipliedAlpha()) {
        m_blendFunc = kBlendNonPremultiplied;
    }
}

void GESpriteBatchNode::reorderBatch(bool reorder) {
    m_reorderChildDirty = reorder;
}

bool GESpriteBatchNode::canTake(GESprite* sprite) {
    if (sprite->getTexture() != nullptr && sprite->getTexture() != getTexture()) {
        GELog("a batched sprite must use its batch node's texture");
        return false;
    }
    // Widened to unsigned long so the sum cannot wrap: 100 descendants plus a sprite with two leaf
    // children gives 103, which is then checked against kMaxQuads.
    const unsigned long wanted =
        static_cast<unsigned long>(m_descendants->count()) + countWithDescendants(sprite);
    if (wanted > GETextureAtlas::kMaxQuads) {
        GELog("a sprite batch holds at most %u sprites; %lu refused", GETextureAtlas::kMaxQuads,
                    wanted);
        return false;
    }
    return true;
}

void GESpriteBatchNode::addChild(GENode* child) {
    GENode::addChild(child);
}

void GESpriteBatchNode::addChild(GENode* child, int zOrder) {
    GENode::addChild(child, zOrder);
}

void GESpriteBatchNode::addChild(GENode* child, int zOrder, int tag) {
    // The sprite is refused before GENode takes it, so a refused child joins neither the node tree
    // nor the atlas.
    auto* sprite = batchableChild<GESprite>(child, "a sprite batch takes only sprites as children");
    if (sprite == nullptr || !canTake(sprite)) {
        return;
    }
    GENode::addChild(child, zOrder, tag);
    appendChild(sprite);
}

void GESpriteBatchNode::reorderChild(GENode* child, int zOrder) {
    // A null child or an unchanged z order is a no-op.
    if (child == nullptr || zOrder == child->getZOrder()) {
        return;
    }
    GENode::reorderChild(child, zOrder);
}

void GESpriteBatchNode::removeChild(GENode* child, bool cleanup) {
    auto* sprite = dynamic_cast<GESprite*>(child);
    // Only sprites that are direct children are removed here; anything else is ignored.
    if (sprite == nullptr || m_children == nullptr || !m_children->containsObject(child)) {
        return;
    }
    // The quads are removed first, while the child is still in m_children and so is still held by
    // this node.
    removeSpriteFromAtlas(sprite);
    GENode::removeChild(child, cleanup);
}

void GESpriteBatchNode::removeAllChildren(bool cleanup) {
    // Every descendant is detached, not only the direct children, because the whole list and all
    // quads are dropped below.
    for (GEObject* object : *m_descendants) {
        static_cast<GESprite*>(object)->setBatchNode(nullptr);
    }
    GENode::removeAllChildren(cleanup);
    m_descendants->removeAllObjects();
    m_textureAtlas->removeAllQuads();
}

void GESpriteBatchNode::appendChild(GESprite* sprite) {
    // Its own quad, in node space, before it takes a slot of the atlas.
    V3F_C4B_T2F_Quad quad = sprite->getQuad();
    m_reorderChildDirty = true;
    sprite->setBatchNode(this);
    sprite->setDirty(true);

    const unsigned int capacity = m_textureAtlas->getCapacity();
    if (m_textureAtlas->getTotalQuads() == capacity) {
        // Growth is about one third: a full atlas of 29 grows to 40, and the result is capped at
        // kMaxQuads.
        unsigned int grown = (capacity + 1) * 4 / 3;
        if (grown > GETextureAtlas::kMaxQuads) {
            grown = GETextureAtlas::kMaxQuads;
        }
        // A failed resize is only logged; the sprite is still appended below.
        if (!m_textureAtlas->resizeCapacity(grown)) {
            GELog("cannot grow a sprite batch to %u quads", grown);
        }
    }

    m_descendants->addObject(sprite);
    // Appending puts the sprite at the end, so its atlas index is the last slot, and its children
    // are appended after it. The true drawing order is restored at the next sortAllChildren, since
    // m_reorderChildDirty was set above.
    const unsigned int index = m_descendants->count() - 1;
    sprite->setAtlasIndex(index);
    m_textureAtlas->insertQuad(&quad, index);

    if (GEArray* children = sprite->getChildren()) {
        for (GEObject* object : *children) {
            if (auto* child = dynamic_cast<GESprite*>(object)) {
                appendChild(child);
            }
        }
    }
}

void GESpriteBatchNode::removeSpriteFromAtlas(GESprite* sprite) {
    // The quad slot is taken from the sprite's atlas index, which must still match its position in
    // m_descendants at this point.
    m_textureAtlas->removeQuadAtIndex(sprite->getAtlasIndex());
    sprite->setBatchNode(nullptr);

    const unsigned int index = m_descendants->indexOfObject(sprite);
    if (index != static_cast<unsigned int>(-1) && index < m_descendants->count()) {
        // Hold it while it leaves the list: its parent may be the only other owner.
        sprite->retain();
        m_descendants->removeObjectAtIndex(index);
        // Every sprite after the removed one moves down one slot, so each of their atlas indices
        // is decremented to keep them matched with the atlas.
        for (unsigned int i = index; i < m_descendants->count(); ++i) {
            auto* later = static_cast<GESprite*>(m_descendants->objectAtIndex(i));
            later->setAtlasIndex(later->getAtlasIndex() - 1);
        }
        sprite->release();
    }

    // Children are removed after their parent, each one using its own index, which the loop above
    // has already shifted.
    if (GEArray* children = sprite->getChildren()) {
        for (GEObject* object : *children) {
            if (auto* child = dynamic_cast<GESprite*>(object)) {
                removeSpriteFromAtlas(child);
            }
        }
    }
}

void GESpriteBatchNode::sortAllChildren() {
    // Nothing is done until a child is added or a reorder is requested through reorderBatch.
    if (!m_reorderChildDirty) {
        return;
    }
    GENode::sortAllChildren();
    if (m_children != nullptr && m_children->count() > 0) {
        // Each child sorts its own subtree before the walk below, which relies on every child list
        // being in z order.
        for (GEObject* object : *m_children) {
            static_cast<GENode*>(object)->sortAllChildren();
        }
        // Atlas slots are handed out from 0 in drawing order, with each subtree taking the next
        // consecutive slots.
        int index = 0;
        for (GEObject* object : *m_children) {
            updateAtlasIndex(static_cast<GESprite*>(object), &index);
        }
    }
    m_reorderChildDirty = false;
}

void GESpriteBatchNode::placeSprite(GESprite* sprite, int* currentIndex) {
    // If the sprite already sits in its target slot, only its index is rewritten; otherwise swap
    // brings it into that slot, and the sprite displaced from there takes over the sprite's old
    // slot.
    const auto oldIndex = static_cast<int>(sprite->getAtlasIndex());
    sprite->setAtlasIndex(static_cast<unsigned int>(*currentIndex));
    sprite->setOrderOfArrival(0);
    if (oldIndex != *currentIndex) {
        swap(oldIndex, *currentIndex);
    }
    ++*currentIndex;
}

// Places the sprite in the middle of its children, after those with a negative z and before the
// rest. With children at z -1, 0 and 2, the order is child(-1), sprite, child(0), child(2); a
// sprite whose children are all negative comes after all of them.
void GESpriteBatchNode::updateAtlasIndex(GESprite* sprite, int* currentIndex) {
    GEArray* children = sprite->getChildren();
    if (children == nullptr || children->count() == 0) {
        placeSprite(sprite, currentIndex);
        return;
    }
    bool placed = false;
    // If the first child is at z 0 or above, then every child is, and the sprite goes before all
    // of them.
    if (static_cast<GENode*>(children->objectAtIndex(0))->getZOrder() >= 0) {
        placeSprite(sprite, currentIndex);
        placed = true;
    }
    for (GEObject* object : *children) {
        auto* child = static_cast<GESprite*>(object);
        if (!placed && child->getZOrder() >= 0) {
            placeSprite(sprite, currentIndex);
            placed = true;
        }
        updateAtlasIndex(child, currentIndex);
    }
    if (!placed) {
        placeSprite(sprite, currentIndex);
    }
}

void GESpriteBatchNode::swap(int oldIndex, int newIndex) {
    // Writes straight into the array's storage, so descendants and quads are exchanged in place.
    GEObject** descendants = m_descendants->data->arr;
    V3F_C4B_T2F_Quad* quads = m_textureAtlas->getQuads();

    // Only the displaced sprite's index is set here; placeSprite sets the moved sprite's index.
    // For a sprite moving from 5 to 2, the sprite at 2 gets index 5, and then both the list
    // entries and the quads are exchanged.
    static_cast<GESprite*>(descendants[newIndex])->setAtlasIndex(static_cast<unsigned int>(oldIndex));
    std::swap(descendants[oldIndex], descendants[newIndex]);
    std::swap(quads[oldIndex], quads[newIndex]);
}

void GESpriteBatchNode::visit() {
    if (!m_visible) {
        return;
    }
    // The children are not visited one by one: draw renders the whole atlas, including every
    // descendant.
    matrixPush();
    sortAllChildren();
    applyTransform();
    draw();
    matrixPop();
    setOrderOfArrival(0);
    // Walked as a root, it is on the frame when the walk ends, as any node.
    if (m_parent == nullptr) {
        // A root batch node flushes the shared quad batch itself, since no parent will flush it
        // afterwards.
        QuadBatch::shared().flush();
    }
}

void GESpriteBatchNode::sketch(GEFrameSketch& sketch) {
    if (!m_visible) {
        return;
    }
    // As visit() and draw() go: the children write their quads into the atlas.
    matrixPush();
    sortAllChildren();
    applyTransform();
    updateChildTransforms();
    const unsigned int total = m_textureAtlas->getTotalQuads();
    if (total > 0 && getShaderProgram() != nullptr) {
        GEFrameSignature signature;
        // The signature covers the quad bytes, the texture, the blend function, the shader and the
        // GL state, so any change in what would be drawn changes it.
        const V3F_C4B_T2F_Quad* quads = m_textureAtlas->readQuads();
        signature.addBytes(quads, sizeof(V3F_C4B_T2F_Quad) * total);
        GETexture2D::addToSignature(m_textureAtlas->getTexture(), signature);
        signature.add(m_blendFunc);
        signature.add(getShaderProgram());
        signature.add(getGLServerState());
        // total > 0 guarantees quad 0 exists; the box is seeded from its bottom-left corner and
        // widened by all four corners of every quad.
        Vertex3F low = quads[0].bl.vertices;
        Vertex3F high = low;
        for (unsigned int i = 0; i < total; ++i) {
            for (const V3F_C4B_T2F* corner : {&quads[i].tl, &quads[i].bl, &quads[i].tr, &quads[i].br}) {
                low = {std::min(low.x, corner->vertices.x), std::min(low.y, corner->vertices.y),
                       std::min(low.z, corner->vertices.z)};
                high = {std::max(high.x, corner->vertices.x), std::max(high.y, corner->vertices.y),
                        std::max(high.z, corner->vertices.z)};
            }
        }
        FramePixels::sketchBoundsDraw(sketch, signature, low, high);
    }
    matrixPop();
}

void GESpriteBatchNode::updateChildTransforms() {
    if (!m_childMarkedDirty || m_children == nullptr) {
        return;
    }
    // The flag is cleared before the updates, and only direct children are called here.
    m_childMarkedDirty = false;
    for (GEObject* object : *m_children) {
        static_cast<GESprite*>(object)->updateTransform();
    }
}

void GESpriteBatchNode::draw() {
    const unsigned int total = m_textureAtlas->getTotalQuads();
    if (total == 0 || getShaderProgram() == nullptr) {
        return;
    }
    updateChildTransforms();
    // A few quads (a label, a small group) share a draw with the sprites
    // around them; many go to GL from the atlas's own buffers.
    constexpr unsigned int kMostQuadsShared = 256;
    GEGLProgram* program = getShaderProgram();
    // This takes the shared path only for the default shader and at most 256 quads; if
    // QuadBatch::add declines, the atlas draws the quads itself.
    if (total <= kMostQuadsShared &&
        program == GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionTextureColor) &&
        QuadBatch::shared().add(m_textureAtlas->readQuads(), total, QuadBatch::Corners::kAtlas, program,
                                m_textureAtlas->getTexture(), getGLServerState(), m_blendFunc)) {
        return;
    }
    // Many sprites of one sheet are often untinted: then they need no colour.
    // The atlas knows that without a look at every quad in every frame.
    GEGLProgram* drawn =
        m_textureAtlas->isOpaqueWhite() ? GEShaderCache::sharedShaderCache()->programForOpaqueWhite(program) : program;
    // If beginNodeDraw returns null, nothing is drawn and the blend state is left unchanged.
    if (beginNodeDraw(this, drawn) == nullptr) {
        return;
    }
    glStateCacheBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    m_textureAtlas->drawQuads();
}

}  // namespace engine

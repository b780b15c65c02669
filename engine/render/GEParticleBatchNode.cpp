/*
 * Batches particle systems that share one texture atlas so that all their particles draw in one
 * call. Each child system owns a run of quads starting at its atlas index. Adding, reordering and
 * removing children keep the children array sorted by z order, then renumber every atlas index
 * from the running sum of total particles. Children are never visited themselves: the systems
 * write into the shared quads, and this node draws the whole atlas under its own transform and
 * blend. An atlas made by initWithTexture is owned; one given to setTextureAtlas is only
 * referenced.
 */
#include "engine/render/GEParticleBatchNode.h"

#include <GLES2/gl2.h>

#include <cstdio>

#include "engine/core/GEArray.h"
#include "engine/core/GECreate.h"
#include "engine/core/GEFrameSketch.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/platform/GELog.h"
#include "engine/render/BatchNodeChild.h"
#include "engine/render/BlendFuncs.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEParticleSystem.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureAtlas.h"
#include "engine/render/GETextureCache.h"

namespace engine {

namespace {

constexpr unsigned int kInitialChildrenCapacity = 4;

// No runtime check is made here. It is used only on objects already known to be children of this
// batch.
GEParticleSystem* asSystem(GEObject* object) {
    return static_cast<GEParticleSystem*>(static_cast<GENode*>(object));
}

}  // namespace

GEParticleBatchNode::GEParticleBatchNode()
    : m_textureAtlas(nullptr), m_ownedAtlas(nullptr), m_blendFunc(kBlendPremultiplied) {}

// Only the atlas created by initWithTexture is released. An atlas set through setTextureAtlas is
// left to whoever owns it.
GEParticleBatchNode::~GEParticleBatchNode() {
    if (m_ownedAtlas != nullptr) {
        m_ownedAtlas->release();
    }
}

GEParticleBatchNode* GEParticleBatchNode::create(const char* imageFile, unsigned int capacity) {
    GETexture2D* texture = GETextureCache::sharedTextureCache()->addImage(imageFile);
    return createInitialised<GEParticleBatchNode>([&](GEParticleBatchNode* node) {
        return node->initWithTexture(texture, capacity);
    });
}

// Calling this again releases the earlier owned atlas and makes a fresh one. A children array that
// already exists is kept.
bool GEParticleBatchNode::initWithTexture(GETexture2D* texture, unsigned int capacity) {
    if (m_ownedAtlas != nullptr) {
        m_ownedAtlas->release();
    }
    m_ownedAtlas = new GETextureAtlas();
    m_ownedAtlas->initWithTexture(texture, capacity);
    m_textureAtlas = m_ownedAtlas;
    if (m_children == nullptr) {
        m_children = new GEArray();
        m_children->initWithCapacity(capacity);
    }
    // Premultiplied blending is the default until the first child or setTexture changes it.
    m_blendFunc = kBlendPremultiplied;
    setShaderProgram(GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionTextureColor));
    return true;
}

// --- Drawing ------------------------------------------------------------------

void GEParticleBatchNode::visit() {
    if (!m_visible) {
        return;
    }
    // The children are never visited: their particles are part of the atlas.
    matrixPush();
    applyTransform();
    draw();
    matrixPop();
}

void GEParticleBatchNode::sketch(GEFrameSketch& sketch) {
    if (m_visible && m_textureAtlas != nullptr && m_textureAtlas->getTotalQuads() > 0) {
        sketch.addChangingDraw();
    }
}

void GEParticleBatchNode::draw() {
    if (m_textureAtlas == nullptr || m_textureAtlas->getTotalQuads() == 0) {
        return;
    }
    if (beginNodeDraw(this) == nullptr) {
        return;
    }
    glStateCacheBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    m_textureAtlas->drawQuads();
}

// --- Children -----------------------------------------------------------------

void GEParticleBatchNode::addChild(GENode* child) {
    if (child == nullptr) {
        return;
    }
    addChild(child, child->getZOrder(), child->getTag());
}

void GEParticleBatchNode::addChild(GENode* child, int zOrder) {
    if (child == nullptr) {
        return;
    }
    addChild(child, zOrder, child->getTag());
}

// Refuses anything but a particle system, a node with no atlas, and a system whose particles would
// take the atlas past kMaxQuads. The check subtracts the used count from the maximum rather than
// adding, so the sum cannot overflow.
void GEParticleBatchNode::addChild(GENode* child, int zOrder, int tag) {
    auto* system =
        batchableChild<GEParticleSystem>(child, "a particle batch node takes only particle systems as children");
    if (system == nullptr) {
        return;
    }
    if (m_textureAtlas == nullptr) {
        GELog("a particle batch node without an atlas takes no children");
        return;
    }
    const unsigned int used = m_textureAtlas->getTotalQuads();
    if (system->getTotalParticles() > GETextureAtlas::kMaxQuads - used) {
        GELog("a particle batch node cannot hold %u more quads beside %u",
                    system->getTotalParticles(), used);
        return;
    }
    // The first child sets the batch's blend function. Later children leave it as it is.
    if (m_children == nullptr || m_children->count() == 0) {
        setBlendFunc(system->getBlendFunc());
    }
    // The new system's run starts right after the run of the child before it. For example, a
    // previous child at atlas index 0 with 50 particles puts this one at 50; a child at position 0
    // starts at 0.
    const unsigned int pos = insertChildByZ(system, zOrder, tag);
    unsigned int atlasIndex = 0;
    if (pos != 0) {
        GEParticleSystem* previous = asSystem(m_children->objectAtIndex(pos - 1));
        atlasIndex = previous->getAtlasIndex() + previous->getTotalParticles();
    }
    reserveQuadsForChild(system, atlasIndex);
    system->setBatchNode(this);
}

// Inserts the child after every sibling of equal or lower z, so children with equal z stay in
// insertion order. The child is started at once when this node is already running.
unsigned int GEParticleBatchNode::insertChildByZ(GEParticleSystem* child, int zOrder, int tag) {
    if (m_children == nullptr) {
        m_children = new GEArray();
        m_children->initWithCapacity(kInitialChildrenCapacity);
    }
    const unsigned int index = indexForZ(zOrder);
    m_children->insertObject(child, index);
    child->setTag(tag);
    child->storeZOrder(zOrder);
    child->setParent(this);
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionFinished();
    }
    return index;
}

// Returns the first index whose child has a strictly greater z, or the count. With z orders 0, 2,
// 2, 5, a new z of 2 goes to index 3.
unsigned int GEParticleBatchNode::indexForZ(int zOrder) {
    const unsigned int count = m_children != nullptr ? m_children->count() : 0;
    for (unsigned int i = 0; i < count; ++i) {
        if (static_cast<GENode*>(m_children->objectAtIndex(i))->getZOrder() > zOrder) {
            return i;
        }
    }
    return count;
}

// Grows the atlas if needed, opens a gap for the system's quads at its index by shifting later
// quads up, counts them in, and renumbers all children.
void GEParticleBatchNode::reserveQuadsForChild(GEParticleSystem* system, unsigned int index) {
    system->setAtlasIndex(index);
    const unsigned int particles = system->getTotalParticles();
    const unsigned int total = m_textureAtlas->getTotalQuads();
    if (total + particles > m_textureAtlas->getCapacity()) {
        // After resizing to exactly total + particles, the expression capacity - particles equals
        // the old total. So the newly added tail is filled with empty quads.
        m_textureAtlas->resizeCapacity(total + particles);
        m_textureAtlas->fillWithEmptyQuadsFromIndex(m_textureAtlas->getCapacity() - particles, particles);
    }
    if (index + particles != m_textureAtlas->getTotalQuads()) {
        m_textureAtlas->shiftQuadsFromIndex(index, index + particles);
    }
    m_textureAtlas->increaseTotalQuadsWith(particles);
    renumberAtlasIndices();
}

// Atlas indices are the running sum of total particles in children order. Systems of 10, 30 and 5
// particles get indices 0, 10 and 40.
void GEParticleBatchNode::renumberAtlasIndices() {
    if (m_children == nullptr) {
        return;
    }
    unsigned int index = 0;
    for (GEObject* object : *m_children) {
        GEParticleSystem* system = asSystem(object);
        system->setAtlasIndex(index);
        index += system->getTotalParticles();
    }
}

// newIndex is the first position whose z is above the target z, counted in the array that still
// holds the child. If the child sits before that position, removing it shifts the slot down by
// one.
void GEParticleBatchNode::findReorderIndices(GEParticleSystem* child, int zOrder, unsigned int* oldIndex,
                                             unsigned int* newIndex) {
    const unsigned int count = m_children->count();
    bool foundNew = false;
    bool foundOld = false;
    bool childBefore = false;
    *oldIndex = 0;
    *newIndex = count;
    for (unsigned int i = 0; i < count; ++i) {
        auto* node = static_cast<GENode*>(m_children->objectAtIndex(i));
        if (!foundNew && node->getZOrder() > zOrder) {
            *newIndex = i;
            foundNew = true;
        }
        if (node == child) {
            *oldIndex = i;
            foundOld = true;
            childBefore = !foundNew;
        }
    }
    // For example, with z orders 1 (the child), 3 and 5 and a new z of 4: the first greater z is
    // at index 2, and the child comes before it. So the child is reinserted at 1, between 3 and 5.
    if (foundOld && childBefore && *newIndex > 0) {
        --*newIndex;
    }
}

// Only a particle system that is a child here, and whose z really changes, is moved. The new z is
// stored even when the array position stays the same.
void GEParticleBatchNode::reorderChild(GENode* child, int zOrder) {
    if (child == nullptr || zOrder == child->getZOrder()) {
        return;
    }
    auto* system = dynamic_cast<GEParticleSystem*>(child);
    if (system == nullptr || m_children == nullptr || !m_children->containsObject(child)) {
        return;
    }
    if (m_children->count() >= 2) {
        unsigned int oldIndex = 0;
        unsigned int newIndex = 0;
        findReorderIndices(system, zOrder, &oldIndex, &newIndex);
        if (oldIndex != newIndex) {
            // Kept retained between removal and reinsertion, so the array's release cannot free
            // it.
            system->retain();
            m_children->removeObjectAtIndex(oldIndex, true);
            m_children->insertObject(system, newIndex);
            system->release();

            // The old atlas index must be read before renumbering. The system's quad run is then
            // moved to its new index and refreshed with a zero-time update.
            const unsigned int oldAtlasIndex = system->getAtlasIndex();
            renumberAtlasIndices();
            const unsigned int newAtlasIndex =
                m_children->containsObject(system) ? system->getAtlasIndex() : 0;
            m_textureAtlas->moveQuadsFromIndex(oldAtlasIndex, system->getTotalParticles(), newAtlasIndex);
            system->updateWithNoTime();
        }
    }
    system->storeZOrder(zOrder);
}

// Gives the system's quads back: its run is removed so later quads close up, the freed tail is
// filled with empty quads, the system leaves the batch, and the remaining children are renumbered.
void GEParticleBatchNode::removeChild(GENode* child, bool cleanup) {
    if (child == nullptr || m_children == nullptr || !m_children->containsObject(child)) {
        return;
    }
    auto* system = asSystem(child);
    // The children list may hold the last reference; the quads are given
    // back after the node is gone from it.
    system->retain();
    GENode::removeChild(child, cleanup);
    m_textureAtlas->removeQuadsAtIndex(system->getAtlasIndex(), system->getTotalParticles());
    m_textureAtlas->fillWithEmptyQuadsFromIndex(m_textureAtlas->getTotalQuads(), system->getTotalParticles());
    system->setBatchNode(nullptr);
    renumberAtlasIndices();
    system->release();
}

// Every system is detached from the batch before the nodes are removed. All quads are cleared
// afterwards.
void GEParticleBatchNode::removeAllChildren(bool cleanup) {
    if (m_children != nullptr) {
        // A system leaving the batch may run code of its own; walk a copy.
        GEArray* children = GEArray::createWithArray(m_children);
        children->retain();
        for (GEObject* object : *children) {
            asSystem(object)->setBatchNode(nullptr);
        }
        GENode::removeAllChildren(cleanup);
        children->release();
    }
    if (m_textureAtlas != nullptr) {
        m_textureAtlas->removeAllQuads();
    }
}

// Zeroes x and y on all four corners so the quad has no area, leaving texture coordinates and
// colour as they are. An index at or above capacity is ignored.
void GEParticleBatchNode::collapseQuad(unsigned int index) {
    if (index >= m_textureAtlas->getCapacity()) {
        return;
    }
    V3F_C4B_T2F_Quad* quad = m_textureAtlas->getQuads() + index;
    quad->tl.vertices.x = quad->tl.vertices.y = 0.0f;
    quad->tr.vertices.x = quad->tr.vertices.y = 0.0f;
    quad->bl.vertices.x = quad->bl.vertices.y = 0.0f;
    quad->br.vertices.x = quad->br.vertices.y = 0.0f;
}

// --- Texture and blending -----------------------------------------------------

GETexture2D* GEParticleBatchNode::getTexture() {
    return m_textureAtlas->getTexture();
}

// A texture without premultiplied alpha switches only the default premultiplied blend to the
// non-premultiplied one. A custom blend function is left alone.
void GEParticleBatchNode::setTexture(GETexture2D* texture) {
    m_textureAtlas->setTexture(texture);
    if (texture != nullptr && !texture->hasPremultipliedAlpha() && m_blendFunc == kBlendPremultiplied) {
        m_blendFunc = kBlendNonPremultiplied;
    }
}

void GEParticleBatchNode::setBlendFunc(BlendFunc blendFunc) {
    m_blendFunc = blendFunc;
}

BlendFunc GEParticleBatchNode::getBlendFunc() {
    return m_blendFunc;
}

GETextureAtlas* GEParticleBatchNode::getTextureAtlas() {
    return m_textureAtlas;
}

void GEParticleBatchNode::setTextureAtlas(GETextureAtlas* atlas) {
    m_textureAtlas = atlas;
}

}  // namespace engine

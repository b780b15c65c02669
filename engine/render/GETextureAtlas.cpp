#include "engine/render/GETextureAtlas.h"

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/render/GEConfiguration.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/platform/GELog.h"
#include "engine/core/GENotificationCenter.h"
#include "engine/render/GETexture2D.h"
#include "engine/platform/GLVertexArrayFunctions.h"
#include "engine/render/QuadBuffers.h"

namespace engine {

namespace {

constexpr const char* kEventComeToForeground = "event_come_to_foreground";
constexpr std::size_t kQuadSize = sizeof(V3F_C4B_T2F_Quad);
// Quads of the atlas have depth.
constexpr GLint kPositionComponents = 3;
constexpr std::size_t kIndicesPerQuad = QuadBuffers::kIndicesPerQuad;

const GLVertexArrayFunctions* vertexArrays() {
    return glVertexArrayFunctions();
}

}  // namespace

bool GETextureAtlas::s_vertexArrayObjectsAllowed = true;

void GETextureAtlas::setVertexArrayObjectsAllowed(bool allowed) {
    s_vertexArrayObjectsAllowed = allowed;
}

GETextureAtlas::GETextureAtlas()
    : m_pIndices(nullptr),
      m_uVAOname(0),
      m_pBuffersVBO{0, 0},
      m_bDirty(false),
      m_uTotalQuads(0),
      m_uCapacity(0),
      m_pTexture(nullptr),
      m_pQuads(nullptr),
      m_bObserving(false) {}

GETextureAtlas::~GETextureAtlas() {
    std::free(m_pQuads);
    std::free(m_pIndices);
    deleteBuffers();
    if (m_pTexture != nullptr) {
        m_pTexture->release();
    }
    if (m_bObserving) {
        GENotificationCenter::sharedNotificationCenter()->removeObserver(this, kEventComeToForeground);
    }
}

GETextureAtlas* GETextureAtlas::createWithTexture(GETexture2D* texture, unsigned int capacity) {
    auto* atlas = new GETextureAtlas();
    if (!atlas->initWithTexture(texture, capacity)) {
        atlas->release();
        return nullptr;
    }
    atlas->autorelease();
    return atlas;
}

unsigned int GETextureAtlas::getTotalQuads() {
    return m_uTotalQuads;
}

unsigned int GETextureAtlas::getCapacity() {
    return m_uCapacity;
}

GETexture2D* GETextureAtlas::getTexture() {
    return m_pTexture;
}

void GETextureAtlas::setTexture(GETexture2D* texture) {
    if (texture != nullptr) {
        texture->retain();
    }
    if (m_pTexture != nullptr) {
        m_pTexture->release();
    }
    m_pTexture = texture;
}

V3F_C4B_T2F_Quad* GETextureAtlas::getQuads() {
    m_bDirty = true;
    return m_pQuads;
}

void GETextureAtlas::setQuads(V3F_C4B_T2F_Quad* quads) {
    m_pQuads = quads;
}

bool GETextureAtlas::initWithTexture(GETexture2D* texture, unsigned int capacity) {
    if (capacity > kMaxQuads) {
        GELog("a texture atlas holds at most %u quads, not %u", kMaxQuads, capacity);
        return false;
    }
    m_uTotalQuads = 0;
    m_uCapacity = capacity;
    setTexture(texture);
    m_pQuads = static_cast<V3F_C4B_T2F_Quad*>(std::calloc(capacity, kQuadSize));
    m_pIndices = static_cast<GLushort*>(std::calloc(static_cast<std::size_t>(capacity) * kIndicesPerQuad, sizeof(GLushort)));
    if ((m_pQuads == nullptr || m_pIndices == nullptr) && capacity > 0) {
        GELog("no memory for a texture atlas of %u quads", capacity);
        freeStorage();
        setTexture(nullptr);
        return false;
    }
    GENotificationCenter::sharedNotificationCenter()->addObserver(
        this, static_cast<SEL_CallFuncO>(&GETextureAtlas::onComeToForeground), kEventComeToForeground, nullptr);
    m_bObserving = true;
    setupIndices();
    setupBuffers();
    m_bDirty = true;
    return true;
}

void GETextureAtlas::onComeToForeground(GEObject*) {
    setupBuffers();
    m_bDirty = true;
}

void GETextureAtlas::setupIndices() {
    QuadBuffers::fillIndices(m_pIndices, m_uCapacity);
}

void GETextureAtlas::deleteBuffers() {
    QuadBuffers::deleteBuffers(m_pBuffersVBO, &m_uVAOname, vertexArrays());
}

void GETextureAtlas::setupBuffers() {
    // After losing the context the old names mean nothing; in a live one
    // they would leak.
    deleteBuffers();
    const GLVertexArrayFunctions* functions = vertexArrays();
    const bool useVAO = s_vertexArrayObjectsAllowed && functions != nullptr &&
                        GEConfiguration::sharedConfiguration()->isSupportsShareableVAO();
    QuadBuffers::createBuffers(m_pBuffersVBO, &m_uVAOname, useVAO ? functions : nullptr, m_pQuads, m_pIndices,
                               m_uCapacity, kPositionComponents);
}

void GETextureAtlas::mapBuffers() {
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kQuadSize * m_uCapacity), m_pQuads, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(sizeof(GLushort) * kIndicesPerQuad * m_uCapacity), m_pIndices,
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GETextureAtlas::reportQuadBeyondCapacity(unsigned int index) const {
    GELog("quad %u is beyond the atlas capacity %u", index, m_uCapacity);
}

void GETextureAtlas::insertQuad(const V3F_C4B_T2F_Quad* quad, unsigned int index) {
    if (m_uTotalQuads >= m_uCapacity || index > m_uTotalQuads) {
        GELog("cannot insert quad %u into an atlas of %u quads (capacity %u)", index, m_uTotalQuads,
                    m_uCapacity);
        return;
    }
    const unsigned int oldTotal = m_uTotalQuads;
    ++m_uTotalQuads;
    if (index != oldTotal) {
        std::memmove(m_pQuads + index + 1, m_pQuads + index, kQuadSize * (oldTotal - index));
    }
    m_pQuads[index] = *quad;
    m_bDirty = true;
}

void GETextureAtlas::removeQuadAtIndex(unsigned int index) {
    if (index >= m_uTotalQuads) {
        GELog("no quad %u to remove among %u", index, m_uTotalQuads);
        return;
    }
    const unsigned int after = m_uTotalQuads - index - 1;
    if (after > 0) {
        std::memmove(m_pQuads + index, m_pQuads + index + 1, kQuadSize * after);
    }
    --m_uTotalQuads;
    m_bDirty = true;
}

void GETextureAtlas::removeQuadsAtIndex(unsigned int index, unsigned int amount) {
    if (index > m_uTotalQuads || amount > m_uTotalQuads - index) {
        GELog("no run of %u quads at %u among %u", amount, index, m_uTotalQuads);
        return;
    }
    const unsigned int after = m_uTotalQuads - index - amount;
    m_uTotalQuads -= amount;
    if (after > 0) {
        std::memmove(m_pQuads + index, m_pQuads + index + amount, kQuadSize * after);
    }
    m_bDirty = true;
}

void GETextureAtlas::removeAllQuads() {
    m_uTotalQuads = 0;
}

void GETextureAtlas::freeStorage() {
    std::free(m_pQuads);
    std::free(m_pIndices);
    m_pQuads = nullptr;
    m_pIndices = nullptr;
}

bool GETextureAtlas::resizeCapacity(unsigned int newCapacity) {
    if (newCapacity == m_uCapacity) {
        return true;
    }
    if (newCapacity > kMaxQuads) {
        GELog("a texture atlas holds at most %u quads, not %u", kMaxQuads, newCapacity);
        return false;
    }
    const unsigned int oldCapacity = m_uCapacity;
    m_uTotalQuads = m_uTotalQuads < newCapacity ? m_uTotalQuads : newCapacity;
    m_uCapacity = newCapacity;

    auto* quads = static_cast<V3F_C4B_T2F_Quad*>(std::realloc(m_pQuads, kQuadSize * (newCapacity > 0 ? newCapacity : 1)));
    if (quads != nullptr) {
        m_pQuads = quads;
        if (newCapacity > oldCapacity) {
            std::memset(m_pQuads + oldCapacity, 0, kQuadSize * (newCapacity - oldCapacity));
        }
    }
    auto* indices = static_cast<GLushort*>(
        std::realloc(m_pIndices, sizeof(GLushort) * kIndicesPerQuad * (newCapacity > 0 ? newCapacity : 1)));
    if (indices != nullptr) {
        m_pIndices = indices;
    }
    if (quads == nullptr || indices == nullptr) {
        GELog("no memory to resize a texture atlas to %u quads", newCapacity);
        freeStorage();
        m_uCapacity = 0;
        m_uTotalQuads = 0;
        return false;
    }
    setupIndices();
    mapBuffers();
    m_bDirty = true;
    return true;
}

void GETextureAtlas::increaseTotalQuadsWith(unsigned int amount) {
    m_uTotalQuads += amount;
}

void GETextureAtlas::moveQuadsFromIndex(unsigned int oldIndex, unsigned int amount, unsigned int newIndex) {
    if (oldIndex == newIndex) {
        return;
    }
    if (oldIndex > m_uCapacity || newIndex > m_uCapacity || amount > m_uCapacity - oldIndex ||
        amount > m_uCapacity - newIndex) {
        GELog("cannot move %u quads from %u to %u in an atlas of %u", amount, oldIndex, newIndex,
                    m_uCapacity);
        return;
    }
    std::unique_ptr<V3F_C4B_T2F_Quad[]> run(new V3F_C4B_T2F_Quad[amount > 0 ? amount : 1]);
    std::memcpy(run.get(), m_pQuads + oldIndex, kQuadSize * amount);
    if (newIndex < oldIndex) {
        std::memmove(m_pQuads + newIndex + amount, m_pQuads + newIndex, kQuadSize * (oldIndex - newIndex));
    } else {
        std::memmove(m_pQuads + oldIndex, m_pQuads + oldIndex + amount, kQuadSize * (newIndex - oldIndex));
    }
    std::memcpy(m_pQuads + newIndex, run.get(), kQuadSize * amount);
    m_bDirty = true;
}

void GETextureAtlas::shiftQuadsFromIndex(unsigned int index, unsigned int newIndex) {
    if (index > m_uTotalQuads) {
        return;
    }
    const unsigned int amount = m_uTotalQuads - index;
    if (newIndex > m_uCapacity || amount > m_uCapacity - newIndex) {
        GELog("cannot shift %u quads to %u in an atlas of %u", amount, newIndex, m_uCapacity);
        return;
    }
    std::memmove(m_pQuads + newIndex, m_pQuads + index, kQuadSize * amount);
}

void GETextureAtlas::fillWithEmptyQuadsFromIndex(unsigned int index, unsigned int amount) {
    if (index > m_uCapacity || amount > m_uCapacity - index) {
        GELog("cannot clear %u quads at %u in an atlas of %u", amount, index, m_uCapacity);
        return;
    }
    std::memset(m_pQuads + index, 0, kQuadSize * amount);
}

void GETextureAtlas::drawQuads() {
    drawNumberOfQuads(m_uTotalQuads, 0);
}

void GETextureAtlas::drawNumberOfQuads(unsigned int count, unsigned int start) {
    if (count == 0) {
        return;
    }
    if (start > m_uCapacity || count > m_uCapacity - start) {
        GELog("cannot draw %u quads from %u in an atlas of %u", count, start, m_uCapacity);
        return;
    }
    glStateCacheBindTexture2D(m_pTexture != nullptr ? m_pTexture->getName() : 0);

    if (m_bDirty) {
        glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(kQuadSize * start),
                        static_cast<GLsizeiptr>(kQuadSize * count), m_pQuads + start);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        m_bDirty = false;
    }

    const auto* indexOffset =
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(start) * kIndicesPerQuad * sizeof(GLushort));
    QuadBuffers::drawElements(m_pBuffersVBO, m_uVAOname, vertexArrays(),
                              static_cast<GLsizei>(count * kIndicesPerQuad), indexOffset, kPositionComponents);
    incrementNumberOfDraws();
}

}  // namespace engine

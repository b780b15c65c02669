/*
 * Keeps an atlas's quads in memory allocated with calloc and realloc, and mirrors them into a GL
 * vertex buffer drawn through a fixed index buffer, with a vertex array object when one is
 * allowed. initWithTexture must run first: it allocates both arrays, fills the indices, creates
 * the buffers and listens for the foreground event, which rebuilds the buffers after the context
 * is lost. Every edit shifts or writes quads in memory and calls quadsChanged, which marks the
 * atlas dirty and forgets the whiteness answer. drawNumberOfQuads uploads the drawn run when dirty
 * and draws it in one call. resizeCapacity reallocates and re-specifies both buffers at the new
 * size.
 */
#include "engine/render/GETextureAtlas.h"

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/GECreate.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/core/GENotificationCenter.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GLVertexArrayFunctions.h"
#include "engine/render/GEConfiguration.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/QuadBuffers.h"

namespace engine {

namespace {

// The observer is added in initWithTexture and removed in the destructor under this one name, so
// the two always match.
constexpr const char* kEventComeToForeground = "event_come_to_foreground";
// Every memmove, memcpy and buffer size below is a quad count times this size.
constexpr std::size_t kQuadSize = sizeof(V3F_C4B_T2F_Quad);
// Quads of the atlas have depth.
constexpr GLint kPositionComponents = 3;
constexpr std::size_t kIndicesPerQuad = QuadBuffers::kIndicesPerQuad;

// Null when GL has no vertex array functions; setupBuffers then builds plain buffers without a
// vertex array object.
const GLVertexArrayFunctions* vertexArrays() {
    return glVertexArrayFunctions();
}

}  // namespace

// Read only in setupBuffers, so a change affects only buffers set up afterwards.
bool GETextureAtlas::s_vertexArrayObjectsAllowed = true;

void GETextureAtlas::setVertexArrayObjectsAllowed(bool allowed) {
    s_vertexArrayObjectsAllowed = allowed;
}

GETextureAtlas::GETextureAtlas()
    : m_indices(nullptr),
      m_vaoName(0),
      m_buffersVBO{0, 0},
      m_dirty(false),
      m_totalQuads(0),
      m_capacity(0),
      m_texture(nullptr),
      m_quads(nullptr),
      m_observing(false),
      m_whitenessKnown(false),
      m_opaqueWhite(false) {}

// Both arrays come from calloc or realloc, so free is their match. The observer is removed only if
// init got as far as adding it.
GETextureAtlas::~GETextureAtlas() {
    std::free(m_quads);
    std::free(m_indices);
    deleteBuffers();
    if (m_texture != nullptr) {
        m_texture->release();
    }
    if (m_observing) {
        GENotificationCenter::sharedNotificationCenter()->removeObserver(this, kEventComeToForeground);
    }
}

GETextureAtlas* GETextureAtlas::createWithTexture(GETexture2D* texture, unsigned int capacity) {
    return createInitialised<GETextureAtlas>([&](GETextureAtlas* atlas) {
        return atlas->initWithTexture(texture, capacity);
    });
}

unsigned int GETextureAtlas::getTotalQuads() {
    return m_totalQuads;
}

unsigned int GETextureAtlas::getCapacity() {
    return m_capacity;
}

GETexture2D* GETextureAtlas::getTexture() {
    return m_texture;
}

// The new texture is retained before the old one is released, so setting the texture the atlas
// already holds never drops its count to zero on the way.
void GETextureAtlas::setTexture(GETexture2D* texture) {
    if (texture != nullptr) {
        texture->retain();
    }
    if (m_texture != nullptr) {
        m_texture->release();
    }
    m_texture = texture;
}

V3F_C4B_T2F_Quad* GETextureAtlas::getQuads() {
    quadsChanged();
    return m_quads;
}

// The array is taken as it is. The destructor frees it with free and resizeCapacity reallocs it,
// so it must come from malloc, calloc or realloc. Draws read up to the capacity, so it must hold
// at least that many quads.
void GETextureAtlas::setQuads(V3F_C4B_T2F_Quad* quads) {
    m_quads = quads;
    quadsChanged();
}

// For example, with 3 quads, 12 corners are checked. An empty atlas counts as white. The answer is
// kept until quadsChanged clears m_whitenessKnown.
bool GETextureAtlas::isOpaqueWhite() {
    if (!m_whitenessKnown) {
        // The quads lie corner after corner, as a sprite's own quad does.
        m_opaqueWhite = m_totalQuads == 0 || allOpaqueWhite(&m_quads->tl, static_cast<std::size_t>(m_totalQuads) * 4);
        m_whitenessKnown = true;
    }
    return m_opaqueWhite;
}

// The limit is 16384 quads, because 16384 × 4 = 65536 vertices, all of them reachable with 16-bit
// indices.
bool GETextureAtlas::initWithTexture(GETexture2D* texture, unsigned int capacity) {
    if (capacity > kMaxQuads) {
        GELog("a texture atlas holds at most %u quads, not %u", kMaxQuads, capacity);
        return false;
    }
    m_totalQuads = 0;
    m_capacity = capacity;
    setTexture(texture);
    m_quads = static_cast<V3F_C4B_T2F_Quad*>(std::calloc(capacity, kQuadSize));
    m_indices = static_cast<GLushort*>(std::calloc(static_cast<std::size_t>(capacity) * kIndicesPerQuad, sizeof(GLushort)));
    // calloc of zero bytes may give null, so a null result is a failure only when capacity is
    // above zero.
    if ((m_quads == nullptr || m_indices == nullptr) && capacity > 0) {
        GELog("no memory for a texture atlas of %u quads", capacity);
        freeStorage();
        setTexture(nullptr);
        return false;
    }
    GENotificationCenter::sharedNotificationCenter()->addObserver(
        this, static_cast<SEL_CallFuncO>(&GETextureAtlas::onComeToForeground), kEventComeToForeground, nullptr);
    m_observing = true;
    // The indices are filled before setupBuffers, because createBuffers is handed both arrays to
    // fill the buffers with.
    setupIndices();
    setupBuffers();
    quadsChanged();
    return true;
}

// After a lost context, the buffers are made again from the arrays in memory, and marking the
// quads changed makes the next draw upload them once more.
void GETextureAtlas::onComeToForeground(GEObject*) {
    setupBuffers();
    quadsChanged();
}

void GETextureAtlas::setupIndices() {
    QuadBuffers::fillIndices(m_indices, m_capacity);
}

void GETextureAtlas::deleteBuffers() {
    QuadBuffers::deleteBuffers(m_buffersVBO, &m_vaoName, vertexArrays());
}

void GETextureAtlas::setupBuffers() {
    // After losing the context the old names mean nothing; in a live one
    // they would leak.
    deleteBuffers();
    const GLVertexArrayFunctions* functions = vertexArrays();
    // A vertex array object is used only when tests allow it, GL provides the functions and the
    // configuration reports shareable vertex array objects. Otherwise createBuffers is given null.
    const bool useVAO = s_vertexArrayObjectsAllowed && functions != nullptr &&
                        GEConfiguration::sharedConfiguration()->isSupportsShareableVAO();
    QuadBuffers::createBuffers(m_buffersVBO, &m_vaoName, useVAO ? functions : nullptr, m_quads, m_indices,
                               m_capacity, kPositionComponents);
}

// Re-specifies both buffers at the full capacity. After a resize their old sizes no longer match
// the arrays. The vertex buffer is dynamic because quads change from frame to frame; the indices
// are static.
void GETextureAtlas::mapBuffers() {
    glBindBuffer(GL_ARRAY_BUFFER, m_buffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kQuadSize * m_capacity), m_quads, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(sizeof(GLushort) * kIndicesPerQuad * m_capacity), m_indices,
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GETextureAtlas::reportQuadBeyondCapacity(unsigned int index) const {
    GELog("quad %u is beyond the atlas capacity %u", index, m_capacity);
}

// An index equal to the total appends. For example, with a total of 3, inserting at 1 moves quads
// 1 and 2 to 2 and 3, then writes slot 1.
void GETextureAtlas::insertQuad(const V3F_C4B_T2F_Quad* quad, unsigned int index) {
    if (m_totalQuads >= m_capacity || index > m_totalQuads) {
        GELog("cannot insert quad %u into an atlas of %u quads (capacity %u)", index, m_totalQuads,
                    m_capacity);
        return;
    }
    const unsigned int oldTotal = m_totalQuads;
    ++m_totalQuads;
    if (index != oldTotal) {
        std::memmove(m_quads + index + 1, m_quads + index, kQuadSize * (oldTotal - index));
    }
    m_quads[index] = *quad;
    quadsChanged();
}

// For example, with a total of 5, removing quad 1 gives after = 3, and quads 2 to 4 move down to 1
// to 3.
void GETextureAtlas::removeQuadAtIndex(unsigned int index) {
    if (index >= m_totalQuads) {
        GELog("no quad %u to remove among %u", index, m_totalQuads);
        return;
    }
    const unsigned int after = m_totalQuads - index - 1;
    if (after > 0) {
        std::memmove(m_quads + index, m_quads + index + 1, kQuadSize * after);
    }
    --m_totalQuads;
    quadsChanged();
}

void GETextureAtlas::removeQuadsAtIndex(unsigned int index, unsigned int amount) {
    // amount is compared with total − index only once index ≤ total is known, so the subtraction
    // cannot wrap. For example, with a total of 5, index 1 and amount 2, after = 2, and quads 3
    // and 4 move to 1 and 2.
    if (index > m_totalQuads || amount > m_totalQuads - index) {
        GELog("no run of %u quads at %u among %u", amount, index, m_totalQuads);
        return;
    }
    const unsigned int after = m_totalQuads - index - amount;
    m_totalQuads -= amount;
    if (after > 0) {
        std::memmove(m_quads + index, m_quads + index + amount, kQuadSize * after);
    }
    quadsChanged();
}

// Memory and buffers are kept; only the count drops, so the slots are reused.
void GETextureAtlas::removeAllQuads() {
    m_totalQuads = 0;
    quadsChanged();
}

// The pointers are set to null, so the destructor's later free of them does nothing.
void GETextureAtlas::freeStorage() {
    std::free(m_quads);
    std::free(m_indices);
    m_quads = nullptr;
    m_indices = nullptr;
}

bool GETextureAtlas::resizeCapacity(unsigned int newCapacity) {
    if (newCapacity == m_capacity) {
        return true;
    }
    if (newCapacity > kMaxQuads) {
        GELog("a texture atlas holds at most %u quads, not %u", kMaxQuads, newCapacity);
        return false;
    }
    const unsigned int oldCapacity = m_capacity;
    // A total above the new capacity is cut down to it, because the quads beyond it are lost.
    m_totalQuads = m_totalQuads < newCapacity ? m_totalQuads : newCapacity;
    m_capacity = newCapacity;

    // At least one quad is asked for, so a capacity of zero does not give a null that would count
    // as failure.
    auto* quads = static_cast<V3F_C4B_T2F_Quad*>(std::realloc(m_quads, kQuadSize * (newCapacity > 0 ? newCapacity : 1)));
    if (quads != nullptr) {
        m_quads = quads;
        if (newCapacity > oldCapacity) {
            // Slots past the old capacity are zeroed, as calloc left the first ones.
            std::memset(m_quads + oldCapacity, 0, kQuadSize * (newCapacity - oldCapacity));
        }
    }
    auto* indices = static_cast<GLushort*>(
        std::realloc(m_indices, sizeof(GLushort) * kIndicesPerQuad * (newCapacity > 0 ? newCapacity : 1)));
    if (indices != nullptr) {
        m_indices = indices;
    }
    // If one realloc fails, the other array, or the old block that realloc left in place, is freed
    // too. The atlas ends empty with capacity 0.
    if (quads == nullptr || indices == nullptr) {
        GELog("no memory to resize a texture atlas to %u quads", newCapacity);
        freeStorage();
        m_capacity = 0;
        m_totalQuads = 0;
        return false;
    }
    // Indices are refilled for the whole new capacity before mapBuffers sends them to GL.
    setupIndices();
    mapBuffers();
    quadsChanged();
    return true;
}

// Only the count rises. The new slots keep whatever they hold.
void GETextureAtlas::increaseTotalQuadsWith(unsigned int amount) {
    m_totalQuads += amount;
    quadsChanged();
}

void GETextureAtlas::moveQuadsFromIndex(unsigned int oldIndex, unsigned int amount, unsigned int newIndex) {
    if (oldIndex == newIndex) {
        return;
    }
    // Bounds are checked against the capacity, not the total, with subtractions that cannot wrap.
    if (oldIndex > m_capacity || newIndex > m_capacity || amount > m_capacity - oldIndex ||
        amount > m_capacity - newIndex) {
        GELog("cannot move %u quads from %u to %u in an atlas of %u", amount, oldIndex, newIndex,
                    m_capacity);
        return;
    }
    // At least one quad is allocated, even when amount is 0.
    std::unique_ptr<V3F_C4B_T2F_Quad[]> run(new V3F_C4B_T2F_Quad[amount > 0 ? amount : 1]);
    std::memcpy(run.get(), m_quads + oldIndex, kQuadSize * amount);
    // For example, moving 2 quads from 1 to 4: the run holds quads 1 and 2, quads 3 to 5 slide
    // down to 1 to 3, and the run lands at 4 and 5.
    if (newIndex < oldIndex) {
        std::memmove(m_quads + newIndex + amount, m_quads + newIndex, kQuadSize * (oldIndex - newIndex));
    } else {
        std::memmove(m_quads + oldIndex, m_quads + oldIndex + amount, kQuadSize * (newIndex - oldIndex));
    }
    std::memcpy(m_quads + newIndex, run.get(), kQuadSize * amount);
    quadsChanged();
}

// Moves every quad from index up to the total so it starts at newIndex; the total stays the same.
// An index above the total is ignored without a log.
void GETextureAtlas::shiftQuadsFromIndex(unsigned int index, unsigned int newIndex) {
    if (index > m_totalQuads) {
        return;
    }
    const unsigned int amount = m_totalQuads - index;
    if (newIndex > m_capacity || amount > m_capacity - newIndex) {
        GELog("cannot shift %u quads to %u in an atlas of %u", amount, newIndex, m_capacity);
        return;
    }
    std::memmove(m_quads + newIndex, m_quads + index, kQuadSize * amount);
    quadsChanged();
}

// Zeroes slots within the capacity, whether or not they are below the total.
void GETextureAtlas::fillWithEmptyQuadsFromIndex(unsigned int index, unsigned int amount) {
    if (index > m_capacity || amount > m_capacity - index) {
        GELog("cannot clear %u quads at %u in an atlas of %u", amount, index, m_capacity);
        return;
    }
    std::memset(m_quads + index, 0, kQuadSize * amount);
    quadsChanged();
}

void GETextureAtlas::drawQuads() {
    drawNumberOfQuads(m_totalQuads, 0);
}

void GETextureAtlas::drawNumberOfQuads(unsigned int count, unsigned int start) {
    // Nothing is bound or uploaded for an empty draw.
    if (count == 0) {
        return;
    }
    if (start > m_capacity || count > m_capacity - start) {
        GELog("cannot draw %u quads from %u in an atlas of %u", count, start, m_capacity);
        return;
    }
    // With no texture, 0 is bound, so a texture from an earlier draw is not sampled.
    glStateCacheBindTexture2D(m_texture != nullptr ? m_texture->getName() : 0);

    // Only the run being drawn is uploaded before the flag is cleared.
    if (m_dirty) {
        glBindBuffer(GL_ARRAY_BUFFER, m_buffersVBO[0]);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(kQuadSize * start),
                        static_cast<GLsizeiptr>(kQuadSize * count), m_quads + start);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        m_dirty = false;
    }

    // The element buffer is bound for the draw, so the offset is a byte position in it. For
    // example, start 10 gives 10 × kIndicesPerQuad × 2 bytes.
    const auto* indexOffset =
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(start) * kIndicesPerQuad * sizeof(GLushort));
    QuadBuffers::drawElements(m_buffersVBO, m_vaoName, vertexArrays(),
                              static_cast<GLsizei>(count * kIndicesPerQuad), indexOffset, kPositionComponents);
    incrementNumberOfDraws();
}

}  // namespace engine

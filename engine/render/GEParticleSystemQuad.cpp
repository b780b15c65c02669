/*
 * Draws a particle system as one textured quad per particle, kept either in arrays this node
 * allocates with calloc and mirrors into GL buffers, or in a run of a batch node's texture atlas
 * starting at m_atlasIndex. The base class writes quads through updateQuadWithParticle and
 * finishes each frame with postStep, which uploads the unbatched quads. draw then issues one
 * indexed draw for them. Joining a batch copies the quads into the atlas and drops the node's own
 * storage and buffers, while leaving rebuilds both. A return-to-foreground notification recreates
 * the GL buffers of an unbatched system.
 */
#include "engine/render/GEParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "engine/core/GECreate.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEFrameSketch.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/core/GENotificationCenter.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GLVertexArrayFunctions.h"
#include "engine/render/GEConfiguration.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEParticleBatchNode.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureAtlas.h"
#include "engine/render/QuadBuffers.h"

namespace engine {

namespace {

// Notification that makes an unbatched system rebuild its GL buffers.
constexpr const char* kEventComeToForeground = "event_come_to_foreground";
// Bytes in one quad of four vertices; it sizes every allocation, copy and upload here.
constexpr std::size_t kQuadSize = sizeof(V3F_C4B_T2F_Quad);
// Particles lie in one plane: z is never sent.
constexpr GLint kPositionComponents = 2;
constexpr std::size_t kIndicesPerQuad = QuadBuffers::kIndicesPerQuad;

// Colours are not clamped while particles age; a byte takes the nearest
// value it can hold instead of an undefined one.
GLubyte colourByte(float value) {
    // The negated test also sends NaN to 0. Values are truncated, not rounded: -0.3 gives 0, 127.9
    // gives 127 and 300 gives 255.
    if (!(value > 0.0f)) {
        return 0;
    }
    if (value >= 255.0f) {
        return 255;
    }
    return static_cast<GLubyte>(value);
}

// Vertex array functions only when they exist and the configuration allows shareable VAOs; null
// otherwise, and that null is what setupBuffers passes on.
const GLVertexArrayFunctions* usableVertexArrays() {
    const GLVertexArrayFunctions* functions = glVertexArrayFunctions();
    if (functions == nullptr || !GEConfiguration::sharedConfiguration()->isSupportsShareableVAO()) {
        return nullptr;
    }
    return functions;
}

}  // namespace

GEParticleSystemQuad::GEParticleSystemQuad()
    : m_quads(nullptr), m_indices(nullptr), m_vaoName(0), m_buffersVBO{0, 0}, m_observing(false) {}

// A batched system's quads live in the batch atlas, and its own storage and buffers were already
// released when it joined. The observer is removed only if an init added it.
GEParticleSystemQuad::~GEParticleSystemQuad() {
    if (m_batchNode == nullptr) {
        freeQuads();
        deleteBuffers();
    }
    if (m_observing) {
        GENotificationCenter::sharedNotificationCenter()->removeObserver(this, kEventComeToForeground);
    }
}

GEParticleSystemQuad* GEParticleSystemQuad::create(const char* plistFile) {
    return createInitialised<GEParticleSystemQuad>([&](GEParticleSystemQuad* system) {
        return system->initWithFile(plistFile);
    });
}

GEParticleSystemQuad* GEParticleSystemQuad::create() {
    return createInitialised<GEParticleSystemQuad>([&](GEParticleSystemQuad* system) { return system->init(); });
}

// allocateQuads sizes its arrays by m_totalParticles, so the base initialisation runs first. If
// allocation fails, the update is unscheduled so that no frame step runs against missing quads.
bool GEParticleSystemQuad::initWithTotalParticles(unsigned int total) {
    if (!GEParticleSystem::initWithTotalParticles(total)) {
        return false;
    }
    if (!allocateQuads()) {
        unscheduleUpdate();
        return false;
    }
    setupIndices();
    setupBuffers();
    setShaderProgram(GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionTextureColor));
    // The flag keeps a second init from registering the same observer twice.
    if (!m_observing) {
        GENotificationCenter::sharedNotificationCenter()->addObserver(
            this, static_cast<SEL_CallFuncO>(&GEParticleSystemQuad::onComeToForeground), kEventComeToForeground,
            nullptr);
        m_observing = true;
    }
    return true;
}

// --- Storage ------------------------------------------------------------------

void GEParticleSystemQuad::freeQuads() {
    std::free(m_quads);
    m_quads = nullptr;
    std::free(m_indices);
    m_indices = nullptr;
}

bool GEParticleSystemQuad::allocateQuads() {
    freeQuads();
    // At least one slot, so a total of 0 still gets real blocks. On failure both pointers end up
    // null, and setupIndices, setupBuffers and postStep check for that.
    const std::size_t slots = std::max(1u, m_totalParticles);
    m_quads = static_cast<V3F_C4B_T2F_Quad*>(std::calloc(slots, kQuadSize));
    m_indices = static_cast<GLushort*>(std::calloc(slots * kIndicesPerQuad, sizeof(GLushort)));
    if (m_quads == nullptr || m_indices == nullptr) {
        GELog("no memory for %u particle quads", m_totalParticles);
        freeQuads();
        return false;
    }
    return true;
}

void GEParticleSystemQuad::setupIndices() {
    if (m_indices != nullptr) {
        // Fills indices for m_totalParticles quads, the count that setupBuffers and draw assume.
        QuadBuffers::fillIndices(m_indices, m_totalParticles);
    }
}

void GEParticleSystemQuad::deleteBuffers() {
    QuadBuffers::deleteBuffers(m_buffersVBO, &m_vaoName, glVertexArrayFunctions());
}

void GEParticleSystemQuad::setupBuffers() {
    // Names from a lost context mean nothing; in a live one they would leak.
    deleteBuffers();
    // Without storage there is nothing to upload, so no buffers are made.
    if (m_quads == nullptr || m_indices == nullptr) {
        return;
    }
    QuadBuffers::createBuffers(m_buffersVBO, &m_vaoName, usableVertexArrays(), m_quads, m_indices,
                               m_totalParticles, kPositionComponents);
}

void GEParticleSystemQuad::onComeToForeground(GEObject*) {
    // Only an unbatched system owns GL buffers.
    if (m_batchNode == nullptr) {
        setupBuffers();
    }
}

void GEParticleSystemQuad::setTotalParticles(unsigned int total) {
    // A total within the allocation only changes the count, with no reallocation: with 500
    // allocated, asking for 200 sets m_totalParticles to 200 and keeps all 500 slots.
    if (total <= m_allocatedParticles) {
        m_totalParticles = total;
        return;
    }
    if (total > kMaxTotalParticles) {
        GELog("a particle system of %u particles is refused (at most %u)", total,
                    kMaxTotalParticles);
        return;
    }
    if (m_batchNode != nullptr) {
        // The batch reserved a run of the old size; a larger system would
        // write into its neighbours' quads.
        GELog("a batched particle system cannot grow to %u particles", total);
        return;
    }
    // All three blocks are obtained before any member changes, so a failed growth leaves the old
    // system whole. The trailing () zero-fills the records.
    std::unique_ptr<tGEParticle[]> particles(new (std::nothrow) tGEParticle[total]());
    auto* quads = static_cast<V3F_C4B_T2F_Quad*>(std::calloc(total, kQuadSize));
    auto* indices = static_cast<GLushort*>(std::calloc(static_cast<std::size_t>(total) * kIndicesPerQuad,
                                                       sizeof(GLushort)));
    if (!particles || quads == nullptr || indices == nullptr) {
        GELog("no memory to grow a particle system to %u particles", total);
        std::free(quads);
        std::free(indices);
        return;
    }
    // Every live particle's time to live is now 0: they die in the next update.
    m_particles = std::move(particles);
    // The old quads and indices are released only once the replacements exist. Indices and GL
    // buffers are then rebuilt at the new size.
    freeQuads();
    m_quads = quads;
    m_indices = indices;
    m_allocatedParticles = total;
    m_totalParticles = total;
    setupIndices();
    setupBuffers();
}

// --- Texture ------------------------------------------------------------------

void GEParticleSystemQuad::setTexture(GETexture2D* texture) {
    // The rectangle covers the whole texture in points.
    GERect rect;
    if (texture != nullptr) {
        const GESize size = texture->getContentSize();
        rect.setRect(0.0f, 0.0f, size.width, size.height);
    }
    setTextureWithRect(texture, rect);
}

void GEParticleSystemQuad::setTextureWithRect(GETexture2D* texture, const GERect& rect) {
    // The base setter runs only when the texture really changes by GL name, or when either side is
    // null.
    if (m_texture == nullptr || texture == nullptr || texture->getName() != m_texture->getName()) {
        GEParticleSystem::setTexture(texture);
    }
    setQuadTextureCoords(rect);
}

// The rectangle in points is scaled to pixels, then divided by the texture's pixel size. For
// example, at scale 2 a (0,0,32,32) rect on a 64x64-pixel texture gives left 0 and right 1.
// Without a texture it divides by the rect's own point size.
void GEParticleSystemQuad::setQuadTextureCoords(const GERect& pointRect) {
    const float scale = GEDirector::sharedDirector()->getContentScaleFactor();
    const float x = pointRect.origin.x * scale;
    const float y = pointRect.origin.y * scale;
    const float width = pointRect.size.width * scale;
    const float height = pointRect.size.height * scale;

    float wide = pointRect.size.width;
    float high = pointRect.size.height;
    if (m_texture != nullptr) {
        wide = static_cast<float>(m_texture->getPixelsWide());
        high = static_cast<float>(m_texture->getPixelsHigh());
    }
    const float left = x / wide;
    const float right = left + width / wide;
    const float top = y / high;
    const float bottom = top + height / high;

    V3F_C4B_T2F_Quad* quads = nullptr;
    unsigned int start = 0;
    if (m_batchNode != nullptr) {
        quads = m_batchNode->getTextureAtlas()->getQuads();
        start = m_atlasIndex;
    } else {
        quads = m_quads;
    }
    if (quads == nullptr) {
        return;
    }
    // Every slot up to m_totalParticles gets coordinates, not only the live ones, so a particle
    // emitted later already has them.
    for (unsigned int i = start; i < start + m_totalParticles; ++i) {
        quads[i].tl.texCoords = {left, top};
        quads[i].bl.texCoords = {left, bottom};
        quads[i].tr.texCoords = {right, top};
        quads[i].br.texCoords = {right, bottom};
    }
}

// --- Per frame ----------------------------------------------------------------

void GEParticleSystemQuad::updateQuadWithParticle(tGEParticle* particle, const Vertex2F& newPosition) {
    // A batched particle's quad is the system's run start plus its own atlasIndex. An unbatched
    // quad is picked by m_particleIdx, so the caller must set that to the particle's slot first.
    V3F_C4B_T2F_Quad* quad = nullptr;
    if (m_batchNode != nullptr) {
        quad = m_batchNode->getTextureAtlas()->getQuads() + m_atlasIndex + particle->atlasIndex;
    } else {
        quad = m_quads + m_particleIdx;
    }

    const Color4F& c = particle->color;
    Color4B colour;
    // Premultiplied alpha: colour (1, 0.5, 0, 0.5) becomes bytes (127, 63, 0, 127), while the
    // plain branch gives (255, 127, 0, 127).
    if (m_opacityModifyRGB) {
        colour = {colourByte(c.r * c.a * 255.0f), colourByte(c.g * c.a * 255.0f), colourByte(c.b * c.a * 255.0f),
                  colourByte(c.a * 255.0f)};
    } else {
        colour = {colourByte(c.r * 255.0f), colourByte(c.g * 255.0f), colourByte(c.b * 255.0f),
                  colourByte(c.a * 255.0f)};
    }
    quad->bl.colors = colour;
    quad->br.colors = colour;
    quad->tl.colors = colour;
    quad->tr.colors = colour;

    // h is half the side length of the square, which is centred on newPosition.
    const float h = particle->size / 2.0f;
    const float x = newPosition.x;
    const float y = newPosition.y;
    if (particle->rotation != 0.0f) {
        // Positive rotation turns the quad clockwise.
        const float t = -particle->rotation * kGEPi / 180.0f;
        const float c = std::cos(t);
        const float s = std::sin(t);
        // Rotates a corner offset about the particle centre and places it.
        const auto place = [&](V3F_C4B_T2F& vertex, float dx, float dy) {
            vertex.vertices.x = x + dx * c - dy * s;
            vertex.vertices.y = y + dx * s + dy * c;
        };
        place(quad->bl, -h, -h);
        place(quad->br, h, -h);
        place(quad->tr, h, h);
        place(quad->tl, -h, h);
    } else {
        quad->bl.vertices.x = x - h;
        quad->bl.vertices.y = y - h;
        quad->br.vertices.x = x + h;
        quad->br.vertices.y = y - h;
        quad->tl.vertices.x = x - h;
        quad->tl.vertices.y = y + h;
        quad->tr.vertices.x = x + h;
        quad->tr.vertices.y = y + h;
    }
}

void GEParticleSystemQuad::postStep() {
    // Batched systems have no own quads; the atlas holds their data.
    if (m_quads == nullptr || m_buffersVBO[0] == 0) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_buffersVBO[0]);
    // Uploads the first m_particleCount quads to the start of the vertex buffer.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(kQuadSize * m_particleCount), m_quads);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GEParticleSystemQuad::addDrawState(GEFrameSketch& sketch) {
    // Live particles or an active emitter mean the picture changes every frame.
    if (getParticleCount() > 0 || isActive()) {
        sketch.addChangingDraw();
    }
}

void GEParticleSystemQuad::draw() {
    // A batched system is drawn by its batch. Without buffers, or when beginNodeDraw yields null,
    // nothing is drawn.
    if (m_batchNode != nullptr || m_buffersVBO[0] == 0 || beginNodeDraw(this) == nullptr) {
        return;
    }
    glStateCacheBindTexture2D(m_texture != nullptr ? m_texture->getName() : 0);
    glStateCacheBlendFunc(m_blendFunc.src, m_blendFunc.dst);

    // The index count is m_particleIdx quads times the indices per quad.
    const auto count = static_cast<GLsizei>(m_particleIdx * kIndicesPerQuad);
    QuadBuffers::drawElements(m_buffersVBO, m_vaoName, glVertexArrayFunctions(), count, nullptr,
                              kPositionComponents);
    incrementNumberOfDraws();
}

// --- Batching -----------------------------------------------------------------

void GEParticleSystemQuad::setBatchNode(GEParticleBatchNode* batchNode) {
    if (batchNode == m_batchNode) {
        return;
    }
    // The old batch is kept because leaving takes its texture.
    GEParticleBatchNode* oldBatch = m_batchNode;
    GEParticleSystem::setBatchNode(batchNode);

    if (batchNode == nullptr) {
        // Leaving: own storage and GL objects again, and the batch's picture.
        allocateQuads();
        setupIndices();
        // oldBatch cannot be null here, because batchNode is null and differed from it. setTexture
        // runs after allocation so the new quads get texture coordinates.
        setTexture(oldBatch->getTexture());
        setupBuffers();
    } else if (oldBatch == nullptr) {
        // Joining: the quads move into the run the batch reserved for us.
        GETextureAtlas* atlas = batchNode->getTextureAtlas();
        // The copy happens only if the whole run fits the atlas capacity. Either way the node's
        // own storage and buffers are released.
        if (m_quads != nullptr && atlas != nullptr && atlas->getQuads() != nullptr &&
            m_atlasIndex + m_totalParticles <= atlas->getCapacity()) {
            std::memcpy(atlas->getQuads() + m_atlasIndex, m_quads, kQuadSize * m_totalParticles);
        }
        freeQuads();
        deleteBuffers();
    }
}

}  // namespace engine

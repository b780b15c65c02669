#pragma once

#include <GLES2/gl2.h>

#include "engine/core/GEObject.h"
#include "engine/core/GETypes.h"

namespace engine {

class GETexture2D;

// An array of textured quads for one texture with a fixed 16-bit index
// pattern, kept in GL buffers and drawn a run at a time in a single call.
class GETextureAtlas : public GEObject {
public:
    // 16-bit indices address vertices 0 to 65535: four per quad.
    static constexpr unsigned int kMaxQuads = 65536 / 4;

    GETextureAtlas();
    ~GETextureAtlas() override;

    static GETextureAtlas* createWithTexture(GETexture2D* texture, unsigned int capacity);

    virtual unsigned int getTotalQuads();
    virtual unsigned int getCapacity();
    virtual GETexture2D* getTexture();
    virtual void setTexture(GETexture2D* texture);
    // Callers write through the array, so it counts as changed.
    virtual V3F_C4B_T2F_Quad* getQuads();
    virtual void setQuads(V3F_C4B_T2F_Quad* quads);
    // The quads for reading: the atlas stays as it is.
    const V3F_C4B_T2F_Quad* readQuads() const { return m_quads; }

    bool initWithTexture(GETexture2D* texture, unsigned int capacity);
    void onComeToForeground(GEObject* object);

    void updateQuad(const V3F_C4B_T2F_Quad* quad, unsigned int index) {
        if (V3F_C4B_T2F_Quad* slot = quadForUpdate(index)) {
            *slot = *quad;
        }
    }
    // The slot updateQuad would store a quad at, for writing in place: the
    // total grows to cover it and the atlas counts as changed. Null (logged)
    // beyond the capacity. Inline: batched sprites write their quads straight
    // into it, every moved sprite in every frame.
    V3F_C4B_T2F_Quad* quadForUpdate(unsigned int index) {
        if (index >= m_capacity) {
            reportQuadBeyondCapacity(index);
            return nullptr;
        }
        if (index + 1 > m_totalQuads) {
            m_totalQuads = index + 1;
        }
        quadsChanged();
        return m_quads + index;
    }
    // The quad at an index below the total, for moving it in place: only its
    // corners' positions are written, its colours and texture coordinates
    // stay; the atlas counts as changed. Null beyond the total. Inline, as
    // quadForUpdate, for every moved sprite.
    V3F_C4B_T2F_Quad* quadToMove(unsigned int index) {
        if (index >= m_totalQuads) {
            return nullptr;
        }
        m_dirty = true;
        return m_quads + index;
    }
    // The quad at an index below the total, or null.
    const V3F_C4B_T2F_Quad* quadAt(unsigned int index) const {
        return index < m_totalQuads ? m_quads + index : nullptr;
    }
    void insertQuad(const V3F_C4B_T2F_Quad* quad, unsigned int index);
    void removeQuadAtIndex(unsigned int index);
    void removeQuadsAtIndex(unsigned int index, unsigned int amount);
    void removeAllQuads();
    bool resizeCapacity(unsigned int newCapacity);
    void increaseTotalQuadsWith(unsigned int amount);
    void moveQuadsFromIndex(unsigned int oldIndex, unsigned int amount, unsigned int newIndex);
    void shiftQuadsFromIndex(unsigned int index, unsigned int newIndex);
    void fillWithEmptyQuadsFromIndex(unsigned int index, unsigned int amount);

    void drawQuads();
    void drawNumberOfQuads(unsigned int count, unsigned int start);

    bool isDirty() const { return m_dirty; }
    // Whether every corner of every quad is opaque white: looked at again
    // only after colours may have changed, not after quads only moved.
    bool isOpaqueWhite();
    const GLushort* getIndices() const { return m_indices; }
    bool usesVertexArrayObject() const { return m_vaoName != 0; }

    // Tests run the path for GL implementations without vertex array objects.
    static void setVertexArrayObjectsAllowed(bool allowed);

private:
    void setupIndices();
    void setupBuffers();
    void mapBuffers();
    void deleteBuffers();
    void freeStorage();
    void reportQuadBeyondCapacity(unsigned int index) const;
    // Anything of the quads may be new: upload them, look at the colours again.
    void quadsChanged() {
        m_dirty = true;
        m_whitenessKnown = false;
    }

    GLushort* m_indices;
    GLuint m_vaoName;
    GLuint m_buffersVBO[2];
    bool m_dirty;
    unsigned int m_totalQuads;
    unsigned int m_capacity;
    GETexture2D* m_texture;
    V3F_C4B_T2F_Quad* m_quads;
    bool m_observing;
    bool m_whitenessKnown;
    bool m_opaqueWhite;

    static bool s_vertexArrayObjectsAllowed;
};

}  // namespace engine

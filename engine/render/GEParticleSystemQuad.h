#pragma once

#include <GLES2/gl2.h>

#include "engine/core/GERect.h"
#include "engine/render/GEParticleSystem.h"

namespace engine {

// The drawable particle system: one textured quad per particle slot, in its
// own vertex buffer drawn with one indexed call, or inside a particle batch
// node's atlas.
class GEParticleSystemQuad : public GEParticleSystem {
public:
    GEParticleSystemQuad();
    ~GEParticleSystemQuad() override;

    static GEParticleSystemQuad* create(const char* plistFile);
    static GEParticleSystemQuad* create();

    void draw() override;
    // Particles on the move are never still.
    void addDrawState(GEFrameSketch& sketch) override;
    void setBatchNode(GEParticleBatchNode* batchNode) override;
    void setTotalParticles(unsigned int total) override;
    void setTexture(GETexture2D* texture) override;
    bool initWithTotalParticles(unsigned int total) override;
    void updateQuadWithParticle(tGEParticle* particle, const Vertex2F& newPosition) override;
    void postStep() override;

    void setTextureWithRect(GETexture2D* texture, const GERect& rect);
    // The rectangle is in points.
    void setQuadTextureCoords(const GERect& rect);
    void onComeToForeground(GEObject* object);

    // Null while the system is in a batch node.
    const V3F_C4B_T2F_Quad* getQuads() const { return m_quads; }
    const GLushort* getIndices() const { return m_indices; }
    bool hasBuffers() const { return m_buffersVBO[0] != 0; }

protected:
    bool allocateQuads();
    void setupIndices();
    void setupBuffers();

private:
    void freeQuads();
    void deleteBuffers();

    V3F_C4B_T2F_Quad* m_quads;
    GLushort* m_indices;
    GLuint m_vaoName;
    GLuint m_buffersVBO[2];
    bool m_observing;
};

}  // namespace engine

/*
 * Declares the loader for "GEParticleSystemQuad". It builds the emitter and overrides the apply
 * operations for emitter mode, position variance and gravity, emission rate and duration, particle
 * count, blend function, texture, start and end colours, and the value-and-variance floats. All
 * other properties are left to GENodeLoader.
 */
#pragma once

#include "engine/extensions/GENodeLoader.h"

namespace engine::extension {

// "GEParticleSystemQuad": an emitter of 150 particles set up by the file.
class GEParticleSystemQuadLoader : public GENodeLoader {
public:
    // The particle count the emitter is created with. An applied totalParticles property replaces
    // it through setTotalParticles.
    static constexpr unsigned int kInitialParticles = 150;

    // Hands back an autoreleased loader that a holder must retain.
    static GEParticleSystemQuadLoader* create();

protected:
    GENode* createNode(GENode* parent, GEBReader* reader) override;
    void applyEnumProperty(GENode* node, GENode* parent, GEString* propertyName, int value,
                           GEBReader* reader) override;
    void applyPointProperty(GENode* node, GENode* parent, GEString* propertyName, const GEPoint& point,
                            GEBReader* reader) override;
    void applyFloatProperty(GENode* node, GENode* parent, GEString* propertyName, float value,
                            GEBReader* reader) override;
    // Refuses a negative totalParticles value with a log message instead of passing it on.
    void applyIntegerProperty(GENode* node, GENode* parent, GEString* propertyName, int value,
                              GEBReader* reader) override;
    void applyBlendFuncProperty(GENode* node, GENode* parent, GEString* propertyName, const BlendFunc& blendFunc,
                                GEBReader* reader) override;
    void applyTextureProperty(GENode* node, GENode* parent, GEString* propertyName, GETexture2D* texture,
                              GEBReader* reader) override;
    void applyColor4FVarianceProperty(GENode* node, GENode* parent, GEString* propertyName,
                                      const GEBColor4FPair& colorAndVariance, GEBReader* reader) override;
    void applyFloatVarianceProperty(GENode* node, GENode* parent, GEString* propertyName,
                                    const GEBFloatPair& valueAndVariance, GEBReader* reader) override;
};

}  // namespace engine::extension

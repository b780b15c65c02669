/*
 * Loads particle emitters from scene files. createNode builds a GEParticleSystemQuad sized for
 * kInitialParticles. Each apply override first checks that the node really is a particle system
 * and that the property name is one it handles, then calls the matching setter. Any other node or
 * name goes to the GENodeLoader version, so common node properties still apply. Value-and-variance
 * float properties are driven by a table of member-function pointer pairs instead of a chain of
 * name tests.
 */
#include "engine/extensions/GEParticleSystemQuadLoader.h"

#include "engine/core/GECreate.h"
#include "engine/extensions/GEBPropertyName.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEParticleSystemQuad.h"

namespace engine::extension {

namespace {

// The value-and-variance properties: the value's setter, then the variance's.
struct VarianceSetters {
    // The property's name in the scene file, compared with isPropertyNamed.
    const char* name;
    // Setter that receives index 0 of the decoded pair, the value.
    void (GEParticleSystem::*value)(float);
    // Setter that receives index 1 of the decoded pair, the variance.
    void (GEParticleSystem::*variance)(float);
};

// Twelve rows searched in order by applyFloatVarianceProperty. Supporting another
// value-and-variance property only takes a new row here.
constexpr VarianceSetters kVarianceSetters[] = {
    {"life", &GEParticleSystem::setLife, &GEParticleSystem::setLifeVar},
    {"startSize", &GEParticleSystem::setStartSize, &GEParticleSystem::setStartSizeVar},
    {"endSize", &GEParticleSystem::setEndSize, &GEParticleSystem::setEndSizeVar},
    {"startSpin", &GEParticleSystem::setStartSpin, &GEParticleSystem::setStartSpinVar},
    {"endSpin", &GEParticleSystem::setEndSpin, &GEParticleSystem::setEndSpinVar},
    {"angle", &GEParticleSystem::setAngle, &GEParticleSystem::setAngleVar},
    {"speed", &GEParticleSystem::setSpeed, &GEParticleSystem::setSpeedVar},
    {"tangentialAccel", &GEParticleSystem::setTangentialAccel, &GEParticleSystem::setTangentialAccelVar},
    {"radialAccel", &GEParticleSystem::setRadialAccel, &GEParticleSystem::setRadialAccelVar},
    {"startRadius", &GEParticleSystem::setStartRadius, &GEParticleSystem::setStartRadiusVar},
    {"endRadius", &GEParticleSystem::setEndRadius, &GEParticleSystem::setEndRadiusVar},
    {"rotatePerSecond", &GEParticleSystem::setRotatePerSecond, &GEParticleSystem::setRotatePerSecondVar},
};

}  // namespace

GEParticleSystemQuadLoader* GEParticleSystemQuadLoader::create() {
    auto* loader = new GEParticleSystemQuadLoader();
    // Returned autoreleased, so a holder such as the loader library must retain it to keep it
    // alive.
    loader->autorelease();
    return loader;
}

GENode* GEParticleSystemQuadLoader::createNode(GENode* /*parent*/, GEBReader* /*reader*/) {
    // The lambda returns the init call's result, and the emitter starts sized for
    // kInitialParticles particles.
    return createInitialised<GEParticleSystemQuad>([&](GEParticleSystemQuad* system) {
        return system->initWithTotalParticles(kInitialParticles);
    });
}

void GEParticleSystemQuadLoader::applyEnumProperty(GENode* node, GENode* parent, GEString* propertyName, int value,
                                                   GEBReader* reader) {
    // dynamic_cast gives null for any node that is not a particle system, which sends every name
    // to the base class.
    auto* system = dynamic_cast<GEParticleSystemQuad*>(node);
    if (system != nullptr && isPropertyNamed(propertyName, "emitterMode")) {
        system->setEmitterMode(value);
    } else {
        GENodeLoader::applyEnumProperty(node, parent, propertyName, value, reader);
    }
}

void GEParticleSystemQuadLoader::applyPointProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                    const GEPoint& point, GEBReader* reader) {
    auto* system = dynamic_cast<GEParticleSystemQuad*>(node);
    // Only "posVar" and "gravity" are handled here; any other point property falls through to the
    // base.
    if (system != nullptr && isPropertyNamed(propertyName, "posVar")) {
        system->setPosVar(point);
    } else if (system != nullptr && isPropertyNamed(propertyName, "gravity")) {
        system->setGravity(point);
    } else {
        GENodeLoader::applyPointProperty(node, parent, propertyName, point, reader);
    }
}

void GEParticleSystemQuadLoader::applyFloatProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                    float value, GEBReader* reader) {
    auto* system = dynamic_cast<GEParticleSystemQuad*>(node);
    // "emissionRate" and "duration" are the only float names taken here; the rest go to the base.
    if (system != nullptr && isPropertyNamed(propertyName, "emissionRate")) {
        system->setEmissionRate(value);
    } else if (system != nullptr && isPropertyNamed(propertyName, "duration")) {
        system->setDuration(value);
    } else {
        GENodeLoader::applyFloatProperty(node, parent, propertyName, value, reader);
    }
}

void GEParticleSystemQuadLoader::applyIntegerProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                      int value, GEBReader* reader) {
    auto* system = dynamic_cast<GEParticleSystemQuad*>(node);
    if (system != nullptr && isPropertyNamed(propertyName, "totalParticles")) {
        // A negative count from the file would wrap to a huge allocation.
        if (value < 0) {
            GELog("a particle system of %d particles is refused", value);
            return;
        }
        // Past the sign check the cast keeps the value unchanged, so 300 stays 300 particles.
        system->setTotalParticles(static_cast<unsigned int>(value));
    } else {
        GENodeLoader::applyIntegerProperty(node, parent, propertyName, value, reader);
    }
}

void GEParticleSystemQuadLoader::applyBlendFuncProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                        const BlendFunc& blendFunc, GEBReader* reader) {
    auto* system = dynamic_cast<GEParticleSystemQuad*>(node);
    // A blend function with any other name, or on a non-particle node, is left to the base class.
    if (system != nullptr && isPropertyNamed(propertyName, "blendFunc")) {
        system->setBlendFunc(blendFunc);
    } else {
        GENodeLoader::applyBlendFuncProperty(node, parent, propertyName, blendFunc, reader);
    }
}

void GEParticleSystemQuadLoader::applyTextureProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                      GETexture2D* texture, GEBReader* reader) {
    auto* system = dynamic_cast<GEParticleSystemQuad*>(node);
    // Only the name "texture" sets the emitter's texture.
    if (system != nullptr && isPropertyNamed(propertyName, "texture")) {
        system->setTexture(texture);
    } else {
        GENodeLoader::applyTextureProperty(node, parent, propertyName, texture, reader);
    }
}

void GEParticleSystemQuadLoader::applyColor4FVarianceProperty(GENode* node, GENode* parent,
                                                              GEString* propertyName,
                                                              const GEBColor4FPair& colorAndVariance,
                                                              GEBReader* reader) {
    auto* system = dynamic_cast<GEParticleSystemQuad*>(node);
    if (system != nullptr && isPropertyNamed(propertyName, "startColor")) {
        // Index 0 is the colour and index 1 its variance, for both the start and end colours.
        system->setStartColor(colorAndVariance[0]);
        system->setStartColorVar(colorAndVariance[1]);
    } else if (system != nullptr && isPropertyNamed(propertyName, "endColor")) {
        system->setEndColor(colorAndVariance[0]);
        system->setEndColorVar(colorAndVariance[1]);
    } else {
        GENodeLoader::applyColor4FVarianceProperty(node, parent, propertyName, colorAndVariance, reader);
    }
}

void GEParticleSystemQuadLoader::applyFloatVarianceProperty(GENode* node, GENode* parent, GEString* propertyName,
                                                            const GEBFloatPair& valueAndVariance,
                                                            GEBReader* reader) {
    if (auto* system = dynamic_cast<GEParticleSystemQuad*>(node)) {
        // The first row whose name matches wins. For example, "speed" with {100, 20} calls
        // setSpeed(100) and then setSpeedVar(20).
        for (const VarianceSetters& setters : kVarianceSetters) {
            if (isPropertyNamed(propertyName, setters.name)) {
                (system->*setters.value)(valueAndVariance[0]);
                (system->*setters.variance)(valueAndVariance[1]);
                // Returning here skips the base call, so a matched name is applied only once.
                return;
            }
        }
    }
    // Reached for a non-particle node or for a name absent from the table.
    GENodeLoader::applyFloatVarianceProperty(node, parent, propertyName, valueAndVariance, reader);
}

}  // namespace engine::extension

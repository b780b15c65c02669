#pragma once

#include <memory>
#include <string>

#include "engine/core/GENode.h"
#include "engine/core/GETypes.h"
#include "engine/render/GEProtocols.h"

namespace engine {

class GEDictionary;
class GEParticleBatchNode;

// Emission never ends.
constexpr float kGEParticleDurationInfinity = -1.0f;
// An end size (or end radius) of this value keeps the start value.
constexpr float kGEParticleStartSizeEqualToEndSize = -1.0f;
constexpr float kGEParticleStartRadiusEqualToEndRadius = -1.0f;

// Where live particles are kept while the emitter moves.
enum GEPositionType {
    kGEPositionTypeFree = 0,      // left behind in the world
    kGEPositionTypeRelative = 1,  // left behind in the parent
    kGEPositionTypeGrouped = 2,   // move with the emitter
};

enum GEParticleMode {
    kGEParticleModeGravity = 0,
    kGEParticleModeRadius = 1,
};

// One particle. Plain values only: records are zeroed and copied as a whole.
struct tGEParticle {
    Vertex2F pos;
    Vertex2F startPos;
    Color4F color;
    Color4F deltaColor;
    float size;
    float deltaSize;
    float rotation;
    float deltaRotation;
    float timeToLive;
    unsigned int atlasIndex;
    // Gravity mode.
    Vertex2F dir;
    float radialAccel;
    float tangentialAccel;
    // Radius mode: the angle and its speed are radians.
    float angle;
    float degreesPerSecond;
    float radius;
    float deltaRadius;
};

// A node that emits, moves, recolours, resizes, spins and retires a bounded
// array of particles every frame. Drawing is left to GEParticleSystemQuad.
class GEParticleSystem : public GENode, public GETextureProtocol {
public:
    // Quads are addressed with 16-bit indices, four vertices each: a larger
    // system could not be drawn, so it is refused.
    static constexpr unsigned int kMaxTotalParticles = 65536 / 4;

    GEParticleSystem();
    ~GEParticleSystem() override;

    virtual GEParticleBatchNode* getBatchNode();
    virtual void setBatchNode(GEParticleBatchNode* batchNode);
    virtual unsigned int getAtlasIndex();
    virtual void setAtlasIndex(unsigned int index);
    virtual unsigned int getParticleCount();

    virtual float getDuration();
    virtual void setDuration(float duration);
    virtual const GEPoint& getSourcePosition();
    virtual void setSourcePosition(const GEPoint& position);
    virtual const GEPoint& getPosVar();
    virtual void setPosVar(const GEPoint& variance);
    virtual float getLife();
    virtual void setLife(float life);
    virtual float getLifeVar();
    virtual void setLifeVar(float variance);
    virtual float getAngle();
    virtual void setAngle(float angle);
    virtual float getAngleVar();
    virtual void setAngleVar(float variance);

    virtual const GEPoint& getGravity();
    virtual void setGravity(const GEPoint& gravity);
    virtual float getSpeed();
    virtual void setSpeed(float speed);
    virtual float getSpeedVar();
    virtual void setSpeedVar(float variance);
    virtual float getTangentialAccel();
    virtual void setTangentialAccel(float accel);
    virtual float getTangentialAccelVar();
    virtual void setTangentialAccelVar(float variance);
    virtual float getRadialAccel();
    virtual void setRadialAccel(float accel);
    virtual float getRadialAccelVar();
    virtual void setRadialAccelVar(float variance);
    virtual float getStartRadius();
    virtual void setStartRadius(float radius);
    virtual float getStartRadiusVar();
    virtual void setStartRadiusVar(float variance);
    virtual float getEndRadius();
    virtual void setEndRadius(float radius);
    virtual float getEndRadiusVar();
    virtual void setEndRadiusVar(float variance);
    virtual float getRotatePerSecond();
    virtual void setRotatePerSecond(float degrees);
    virtual float getRotatePerSecondVar();
    virtual void setRotatePerSecondVar(float variance);

    virtual bool isActive();
    virtual bool isBlendAdditive();
    virtual void setBlendAdditive(bool additive);

    virtual float getStartSize();
    virtual void setStartSize(float size);
    virtual float getStartSizeVar();
    virtual void setStartSizeVar(float variance);
    virtual float getEndSize();
    virtual void setEndSize(float size);
    virtual float getEndSizeVar();
    virtual void setEndSizeVar(float variance);
    virtual const Color4F& getStartColor();
    virtual void setStartColor(const Color4F& color);
    virtual const Color4F& getStartColorVar();
    virtual void setStartColorVar(const Color4F& variance);
    virtual const Color4F& getEndColor();
    virtual void setEndColor(const Color4F& color);
    virtual const Color4F& getEndColorVar();
    virtual void setEndColorVar(const Color4F& variance);
    virtual float getStartSpin();
    virtual void setStartSpin(float spin);
    virtual float getStartSpinVar();
    virtual void setStartSpinVar(float variance);
    virtual float getEndSpin();
    virtual void setEndSpin(float spin);
    virtual float getEndSpinVar();
    virtual void setEndSpinVar(float variance);
    virtual float getEmissionRate();
    virtual void setEmissionRate(float rate);
    virtual unsigned int getTotalParticles();
    virtual void setTotalParticles(unsigned int total);

    GETexture2D* getTexture() override;
    void setTexture(GETexture2D* texture) override;
    BlendFunc getBlendFunc() override;
    void setBlendFunc(BlendFunc blendFunc) override;

    virtual bool isOpacityModifyRGB();
    virtual void setOpacityModifyRGB(bool modify);
    virtual int getPositionType();
    virtual void setPositionType(int type);
    virtual bool isAutoRemoveOnFinish();
    virtual void setAutoRemoveOnFinish(bool autoRemove);
    virtual int getEmitterMode();
    virtual void setEmitterMode(int mode);

    virtual bool initWithTotalParticles(unsigned int total);
    // Hooks of the drawing subclass: write one particle's quad, finish a frame.
    virtual void updateQuadWithParticle(tGEParticle* particle, const Vertex2F& newPosition);
    virtual void postStep();
    virtual void updateWithNoTime();
    virtual void updateBlendFunc();

    void update(float dt) override;

    bool init();
    bool initWithFile(const char* plistFile);
    bool initWithDictionary(GEDictionary* dictionary);

    const std::string& getPlistFile() const { return m_plistFile; }
    float getElapsed() const { return m_elapsed; }
    unsigned int getAllocatedParticles() const { return m_allocatedParticles; }
    // The live particles are the first getParticleCount() records.
    const tGEParticle* getParticles() const { return m_particles.get(); }

protected:
    bool emitParticle();
    void startParticle(tGEParticle* particle);
    bool loadDictionary(GEDictionary* dictionary);
    // The texture named or embedded in a particle file; false when embedded
    // data is there but does not decode.
    bool loadTexture(GEDictionary* dictionary);

    std::string m_plistFile;
    float m_elapsed;
    GEPoint m_gravity;
    float m_speed;
    float m_speedVar;
    float m_tangentialAccel;
    float m_tangentialAccelVar;
    float m_radialAccel;
    float m_radialAccelVar;
    float m_startRadius;
    float m_startRadiusVar;
    float m_endRadius;
    float m_endRadiusVar;
    float m_rotatePerSecond;
    float m_rotatePerSecondVar;
    std::unique_ptr<tGEParticle[]> m_particles;
    float m_emitCounter;
    unsigned int m_particleIdx;
    GEParticleBatchNode* m_batchNode;
    unsigned int m_atlasIndex;
    unsigned int m_allocatedParticles;
    bool m_isActive;
    unsigned int m_particleCount;
    float m_duration;
    GEPoint m_sourcePosition;
    GEPoint m_posVar;
    float m_life;
    float m_lifeVar;
    float m_angle;
    float m_angleVar;
    float m_startSize;
    float m_startSizeVar;
    float m_endSize;
    float m_endSizeVar;
    Color4F m_startColor;
    Color4F m_startColorVar;
    Color4F m_endColor;
    Color4F m_endColorVar;
    float m_startSpin;
    float m_startSpinVar;
    float m_endSpin;
    float m_endSpinVar;
    float m_emissionRate;
    unsigned int m_totalParticles;
    GETexture2D* m_texture;
    BlendFunc m_blendFunc;
    bool m_opacityModifyRGB;
    int m_positionType;
    bool m_isAutoRemoveOnFinish;
    int m_emitterMode;
};

}  // namespace engine

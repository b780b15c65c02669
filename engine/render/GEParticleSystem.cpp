#include "engine/render/GEParticleSystem.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/core/GEDictionary.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GEImage.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEParticleBatchNode.h"
#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureCache.h"
#include "engine/core/ZipUtils.h"
#include "engine/core/base64.h"

namespace engine {

namespace {

constexpr unsigned int kDefaultTotalParticles = 150;
constexpr int kUpdatePriority = 1;
constexpr BlendFunc kBlendPremultiplied = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
constexpr BlendFunc kBlendNonPremultiplied = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
constexpr BlendFunc kBlendAdditive = {GL_SRC_ALPHA, GL_ONE};
constexpr float kPi = 3.14159265358979323846f;

float degreesToRadiansF(float degrees) {
    return degrees * kPi / 180.0f;
}

// A fresh number in [-1, 1) from the process-wide C generator.
float randomMinus1To1() {
    return 2.0f * (static_cast<float>(std::rand()) / 2147483648.0f) - 1.0f;
}

float varied(float value, float variance) {
    return value + variance * randomMinus1To1();
}

float clampUnit(float value) {
    return std::min(1.0f, std::max(0.0f, value));
}

// Embedded images get a cache key of their own: the particle file and a hash
// of the data, so that files sharing a folder never share a picture.
std::string embeddedTextureKey(const std::string& plistFile, const std::string& data) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : data) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, "#embedded-%016" PRIx64 "-%zu", hash, data.size());
    return plistFile + suffix;
}

class ParticleFileReader {
public:
    explicit ParticleFileReader(GEDictionary* dictionary) : m_pDictionary(dictionary) {}

    // Numbers may be stored as numbers or as text; a missing key reads as 0.
    float real(const char* key) {
        const float value = m_pDictionary->valueForKey(key)->floatValue();
        if (!std::isfinite(value)) {
            GELog("particle file value \"%s\" is not a finite number", key);
            m_bBad = true;
            return 0.0f;
        }
        return value;
    }

    long long integer(const char* key) { return m_pDictionary->valueForKey(key)->int64Value(); }

    const std::string& text(const char* key) { return m_pDictionary->valueForKey(key)->getString(); }

    bool isBad() const { return m_bBad; }

private:
    GEDictionary* m_pDictionary;
    bool m_bBad = false;
};

struct DeleteArray {
    void operator()(unsigned char* p) const { delete[] p; }
};
using ByteBuffer = std::unique_ptr<unsigned char, DeleteArray>;

}  // namespace

GEParticleSystem::GEParticleSystem()
    : m_fElapsed(0.0f),
      m_fSpeed(0.0f),
      m_fSpeedVar(0.0f),
      m_fTangentialAccel(0.0f),
      m_fTangentialAccelVar(0.0f),
      m_fRadialAccel(0.0f),
      m_fRadialAccelVar(0.0f),
      m_fStartRadius(0.0f),
      m_fStartRadiusVar(0.0f),
      m_fEndRadius(0.0f),
      m_fEndRadiusVar(0.0f),
      m_fRotatePerSecond(0.0f),
      m_fRotatePerSecondVar(0.0f),
      m_fEmitCounter(0.0f),
      m_uParticleIdx(0),
      m_pBatchNode(nullptr),
      m_uAtlasIndex(0),
      m_uAllocatedParticles(0),
      m_bIsActive(true),
      m_uParticleCount(0),
      m_fDuration(0.0f),
      m_fLife(0.0f),
      m_fLifeVar(0.0f),
      m_fAngle(0.0f),
      m_fAngleVar(0.0f),
      m_fStartSize(0.0f),
      m_fStartSizeVar(0.0f),
      m_fEndSize(0.0f),
      m_fEndSizeVar(0.0f),
      m_tStartColor{0, 0, 0, 0},
      m_tStartColorVar{0, 0, 0, 0},
      m_tEndColor{0, 0, 0, 0},
      m_tEndColorVar{0, 0, 0, 0},
      m_fStartSpin(0.0f),
      m_fStartSpinVar(0.0f),
      m_fEndSpin(0.0f),
      m_fEndSpinVar(0.0f),
      m_fEmissionRate(0.0f),
      m_uTotalParticles(0),
      m_pTexture(nullptr),
      m_tBlendFunc(kBlendPremultiplied),
      m_bOpacityModifyRGB(false),
      m_ePositionType(kGEPositionTypeFree),
      m_bIsAutoRemoveOnFinish(false),
      m_nEmitterMode(kGEParticleModeGravity) {}

GEParticleSystem::~GEParticleSystem() {
    unscheduleUpdate();
    if (m_pTexture != nullptr) {
        m_pTexture->release();
    }
}

// --- Initialisation -----------------------------------------------------------

bool GEParticleSystem::init() {
    return initWithTotalParticles(kDefaultTotalParticles);
}

bool GEParticleSystem::initWithTotalParticles(unsigned int total) {
    if (total > kMaxTotalParticles) {
        GELog("a particle system of %u particles is refused (at most %u)", total,
                    kMaxTotalParticles);
        return false;
    }
    m_pParticles.reset();
    m_pParticles.reset(new (std::nothrow) tGEParticle[total == 0 ? 1 : total]());
    if (!m_pParticles) {
        GELog("no memory for %u particles", total);
        m_uAllocatedParticles = 0;
        m_uTotalParticles = 0;
        return false;
    }
    m_uTotalParticles = total;
    m_uAllocatedParticles = total;
    m_uParticleCount = 0;
    if (m_pBatchNode != nullptr) {
        for (unsigned int i = 0; i < m_uTotalParticles; ++i) {
            m_pParticles[i].atlasIndex = i;
        }
    }
    m_bIsActive = true;
    m_tBlendFunc = kBlendPremultiplied;
    m_ePositionType = kGEPositionTypeFree;
    m_nEmitterMode = kGEParticleModeGravity;
    m_bIsAutoRemoveOnFinish = false;
    scheduleUpdateWithPriority(kUpdatePriority);
    return true;
}

bool GEParticleSystem::initWithFile(const char* plistFile) {
    if (plistFile == nullptr) {
        return false;
    }
    m_sPlistFile = GEFileUtils::sharedFileUtils()->fullPathFromRelativePath(plistFile);
    GEDictionary* dictionary = GEDictionary::createWithContentsOfFileUnpooled(m_sPlistFile.c_str());
    const bool loaded = initWithDictionary(dictionary);
    dictionary->release();
    return loaded;
}

bool GEParticleSystem::initWithDictionary(GEDictionary* dictionary) {
    if (dictionary == nullptr) {
        return false;
    }
    if (!loadDictionary(dictionary)) {
        // The scheduler must not keep a half-made system alive.
        unscheduleUpdate();
        return false;
    }
    return true;
}

bool GEParticleSystem::loadDictionary(GEDictionary* dictionary) {
    ParticleFileReader file(dictionary);

    const long long maxParticles = file.integer("maxParticles");
    if (maxParticles < 0 || maxParticles > static_cast<long long>(kMaxTotalParticles)) {
        GELog("particle file asks for %lld particles (0 to %u allowed)", maxParticles,
                    kMaxTotalParticles);
        return false;
    }
    if (!initWithTotalParticles(static_cast<unsigned int>(maxParticles))) {
        return false;
    }

    m_fAngle = file.real("angle");
    m_fAngleVar = file.real("angleVariance");
    m_fDuration = file.real("duration");
    m_tBlendFunc.src = static_cast<std::uint32_t>(file.integer("blendFuncSource"));
    m_tBlendFunc.dst = static_cast<std::uint32_t>(file.integer("blendFuncDestination"));

    m_tStartColor = {file.real("startColorRed"), file.real("startColorGreen"), file.real("startColorBlue"),
                     file.real("startColorAlpha")};
    m_tStartColorVar = {file.real("startColorVarianceRed"), file.real("startColorVarianceGreen"),
                        file.real("startColorVarianceBlue"), file.real("startColorVarianceAlpha")};
    m_tEndColor = {file.real("finishColorRed"), file.real("finishColorGreen"), file.real("finishColorBlue"),
                   file.real("finishColorAlpha")};
    m_tEndColorVar = {file.real("finishColorVarianceRed"), file.real("finishColorVarianceGreen"),
                      file.real("finishColorVarianceBlue"), file.real("finishColorVarianceAlpha")};

    m_fStartSize = file.real("startParticleSize");
    m_fStartSizeVar = file.real("startParticleSizeVariance");
    m_fEndSize = file.real("finishParticleSize");
    m_fEndSizeVar = file.real("finishParticleSizeVariance");

    const float x = file.real("sourcePositionx");
    const float y = file.real("sourcePositiony");
    setPosition(GEPoint(x, y));
    m_tPosVar.setPoint(file.real("sourcePositionVariancex"), file.real("sourcePositionVariancey"));

    m_fStartSpin = file.real("rotationStart");
    m_fStartSpinVar = file.real("rotationStartVariance");
    m_fEndSpin = file.real("rotationEnd");
    m_fEndSpinVar = file.real("rotationEndVariance");

    const long long emitterType = file.integer("emitterType");
    if (emitterType != kGEParticleModeGravity && emitterType != kGEParticleModeRadius) {
        GELog("particle file has unknown emitter type %lld", emitterType);
        return false;
    }
    m_nEmitterMode = static_cast<int>(emitterType);

    if (m_nEmitterMode == kGEParticleModeGravity) {
        m_tGravity.setPoint(file.real("gravityx"), file.real("gravityy"));
        m_fSpeed = file.real("speed");
        m_fSpeedVar = file.real("speedVariance");
        m_fRadialAccel = file.real("radialAcceleration");
        m_fRadialAccelVar = file.real("radialAccelVariance");
        m_fTangentialAccel = file.real("tangentialAcceleration");
        m_fTangentialAccelVar = file.real("tangentialAccelVariance");
    } else {
        m_fStartRadius = file.real("maxRadius");
        m_fStartRadiusVar = file.real("maxRadiusVariance");
        m_fEndRadius = file.real("minRadius");
        m_fEndRadiusVar = 0.0f;
        m_fRotatePerSecond = file.real("rotatePerSecond");
        m_fRotatePerSecondVar = file.real("rotatePerSecondVariance");
    }

    m_fLife = file.real("particleLifespan");
    m_fLifeVar = file.real("particleLifespanVariance");
    if (file.isBad()) {
        // A rate or a life that is not a number would run the system wild.
        return false;
    }
    m_fEmissionRate = static_cast<float>(m_uTotalParticles) / m_fLife;

    if (m_pBatchNode == nullptr) {
        return loadTexture(dictionary);
    }
    return true;
}

bool GEParticleSystem::loadTexture(GEDictionary* dictionary) {
    m_bOpacityModifyRGB = false;
    const std::string& textureName = dictionary->valueForKey("textureFileName")->getString();
    GEFileUtils* files = GEFileUtils::sharedFileUtils();
    const std::string path = files->fullPathFromRelativeFile(textureName.c_str(), m_sPlistFile.c_str());

    if (!textureName.empty()) {
        const bool popup = GEFileUtils::isPopupNotify();
        GEFileUtils::setPopupNotify(false);
        GETexture2D* texture = GETextureCache::sharedTextureCache()->addImage(path.c_str());
        GEFileUtils::setPopupNotify(popup);
        if (texture != nullptr) {
            setTexture(texture);
            return true;
        }
    }

    const std::string& imageData = dictionary->valueForKey("textureImageData")->getString();
    if (imageData.empty()) {
        return true;
    }

    const std::string key = embeddedTextureKey(m_sPlistFile, imageData);
    GETextureCache* cache = GETextureCache::sharedTextureCache();
    if (GETexture2D* cached = cache->textureForKey(key.c_str())) {
        setTexture(cached);
        return true;
    }

    unsigned char* decodedBytes = nullptr;
    const int decodedLength = base64Decode(reinterpret_cast<const unsigned char*>(imageData.data()),
                                           static_cast<unsigned int>(imageData.size()), &decodedBytes);
    ByteBuffer decoded(decodedBytes);
    if (decodedLength <= 0 || !decoded) {
        GELog("embedded particle image is not base64");
        return false;
    }
    unsigned char* inflatedBytes = nullptr;
    const int inflatedLength =
        inflateMemory(decoded.get(), static_cast<unsigned int>(decodedLength), &inflatedBytes);
    ByteBuffer inflated(inflatedBytes);
    decoded.reset();
    if (inflatedLength <= 0 || !inflated) {
        GELog("embedded particle image does not inflate");
        return false;
    }

    auto* image = new GEImage();
    if (!image->initWithImageData(inflated.get(), inflatedLength, GEImage::kFormatOther, 0, 0, 8)) {
        GELog("embedded particle image does not decode");
        image->release();
        return false;
    }
    inflated.reset();
    GETexture2D* texture = cache->addDecodedImage(image, key.c_str());
    image->release();
    if (texture == nullptr) {
        GELog("embedded particle image makes no texture");
        return false;
    }
    setTexture(texture);
    return true;
}

// --- Simulation ---------------------------------------------------------------

bool GEParticleSystem::emitParticle() {
    if (m_uParticleCount >= m_uTotalParticles) {
        return false;
    }
    startParticle(&m_pParticles[m_uParticleCount]);
    ++m_uParticleCount;
    return true;
}

void GEParticleSystem::startParticle(tGEParticle* particle) {
    particle->timeToLive = std::max(0.0f, varied(m_fLife, m_fLifeVar));
    const float ttl = particle->timeToLive;

    particle->pos.x = varied(m_tSourcePosition.x, m_tPosVar.x);
    particle->pos.y = varied(m_tSourcePosition.y, m_tPosVar.y);

    Color4F start;
    start.r = clampUnit(varied(m_tStartColor.r, m_tStartColorVar.r));
    start.g = clampUnit(varied(m_tStartColor.g, m_tStartColorVar.g));
    start.b = clampUnit(varied(m_tStartColor.b, m_tStartColorVar.b));
    start.a = clampUnit(varied(m_tStartColor.a, m_tStartColorVar.a));
    Color4F end;
    end.r = clampUnit(varied(m_tEndColor.r, m_tEndColorVar.r));
    end.g = clampUnit(varied(m_tEndColor.g, m_tEndColorVar.g));
    end.b = clampUnit(varied(m_tEndColor.b, m_tEndColorVar.b));
    end.a = clampUnit(varied(m_tEndColor.a, m_tEndColorVar.a));
    particle->color = start;
    particle->deltaColor = {(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                            (end.a - start.a) / ttl};

    const float startSize = std::max(0.0f, varied(m_fStartSize, m_fStartSizeVar));
    particle->size = startSize;
    if (m_fEndSize == kGEParticleStartSizeEqualToEndSize) {
        particle->deltaSize = 0.0f;
    } else {
        const float endSize = std::max(0.0f, varied(m_fEndSize, m_fEndSizeVar));
        particle->deltaSize = (endSize - startSize) / ttl;
    }

    const float startSpin = varied(m_fStartSpin, m_fStartSpinVar);
    const float endSpin = varied(m_fEndSpin, m_fEndSpinVar);
    particle->rotation = startSpin;
    particle->deltaRotation = (endSpin - startSpin) / ttl;

    if (m_ePositionType == kGEPositionTypeRelative) {
        particle->startPos = {m_obPosition.x, m_obPosition.y};
    } else if (m_ePositionType == kGEPositionTypeFree) {
        const GEPoint origin = convertToWorldSpace(GEPointZero);
        particle->startPos = {origin.x, origin.y};
    }

    const float angle = degreesToRadiansF(varied(m_fAngle, m_fAngleVar));

    if (m_nEmitterMode == kGEParticleModeGravity) {
        const float speed = varied(m_fSpeed, m_fSpeedVar);
        particle->dir = {std::cos(angle) * speed, std::sin(angle) * speed};
        particle->radialAccel = varied(m_fRadialAccel, m_fRadialAccelVar);
        particle->tangentialAccel = varied(m_fTangentialAccel, m_fTangentialAccelVar);
    } else {
        const float startRadius = varied(m_fStartRadius, m_fStartRadiusVar);
        const float endRadius = varied(m_fEndRadius, m_fEndRadiusVar);
        particle->radius = startRadius;
        particle->deltaRadius =
            m_fEndRadius == kGEParticleStartRadiusEqualToEndRadius ? 0.0f : (endRadius - startRadius) / ttl;
        particle->angle = angle;
        particle->degreesPerSecond = degreesToRadiansF(varied(m_fRotatePerSecond, m_fRotatePerSecondVar));
    }
}

void GEParticleSystem::update(float dt) {
    if (m_bIsActive && m_fEmissionRate != 0.0f) {
        if (m_uParticleCount < m_uTotalParticles) {
            m_fEmitCounter += dt;
            const float rate = 1.0f / m_fEmissionRate;
            while (m_fEmitCounter > rate) {
                emitParticle();
                m_fEmitCounter -= rate;
                if (m_uParticleCount >= m_uTotalParticles) {
                    break;
                }
            }
        }
        m_fElapsed += dt;
        if (m_fDuration != kGEParticleDurationInfinity && m_fDuration < m_fElapsed) {
            m_bIsActive = false;
            m_fElapsed = m_fDuration;
            m_fEmitCounter = 0.0f;
        }
    }

    m_uParticleIdx = 0;
    Vertex2F currentPosition = {0.0f, 0.0f};
    if (m_ePositionType == kGEPositionTypeFree) {
        const GEPoint origin = convertToWorldSpace(GEPointZero);
        currentPosition = {origin.x, origin.y};
    } else if (m_ePositionType == kGEPositionTypeRelative) {
        currentPosition = {m_obPosition.x, m_obPosition.y};
    }

    if (m_bVisible) {
        while (m_uParticleIdx < m_uParticleCount) {
            tGEParticle* p = &m_pParticles[m_uParticleIdx];
            p->timeToLive -= dt;

            if (p->timeToLive > 0.0f) {
                if (m_nEmitterMode == kGEParticleModeGravity) {
                    Vertex2F radial = {0.0f, 0.0f};
                    if (p->pos.x != 0.0f || p->pos.y != 0.0f) {
                        const float length = std::sqrt(p->pos.x * p->pos.x + p->pos.y * p->pos.y);
                        if (length > 0.0f) {
                            radial = {p->pos.x / length, p->pos.y / length};
                        }
                    }
                    const Vertex2F tangential = {-radial.y, radial.x};
                    const Vertex2F accel = {
                        radial.x * p->radialAccel + tangential.x * p->tangentialAccel + m_tGravity.x,
                        radial.y * p->radialAccel + tangential.y * p->tangentialAccel + m_tGravity.y};
                    p->dir.x += accel.x * dt;
                    p->dir.y += accel.y * dt;
                    p->pos.x += p->dir.x * dt;
                    p->pos.y += p->dir.y * dt;
                } else {
                    p->angle += p->degreesPerSecond * dt;
                    p->radius += p->deltaRadius * dt;
                    p->pos.x = -std::cos(p->angle) * p->radius;
                    p->pos.y = -std::sin(p->angle) * p->radius;
                }

                p->color.r += p->deltaColor.r * dt;
                p->color.g += p->deltaColor.g * dt;
                p->color.b += p->deltaColor.b * dt;
                p->color.a += p->deltaColor.a * dt;
                p->size = std::max(0.0f, p->size + p->deltaSize * dt);
                p->rotation += p->deltaRotation * dt;

                Vertex2F newPosition = p->pos;
                if (m_ePositionType == kGEPositionTypeFree || m_ePositionType == kGEPositionTypeRelative) {
                    newPosition.x = p->pos.x - (currentPosition.x - p->startPos.x);
                    newPosition.y = p->pos.y - (currentPosition.y - p->startPos.y);
                }
                if (m_pBatchNode != nullptr) {
                    // The batch draws every system in its own space.
                    newPosition.x += m_obPosition.x;
                    newPosition.y += m_obPosition.y;
                }
                updateQuadWithParticle(p, newPosition);
                ++m_uParticleIdx;
            } else {
                const unsigned int deadIndex = p->atlasIndex;
                if (m_uParticleIdx != m_uParticleCount - 1) {
                    m_pParticles[m_uParticleIdx] = m_pParticles[m_uParticleCount - 1];
                }
                if (m_pBatchNode != nullptr) {
                    m_pBatchNode->collapseQuad(m_uAtlasIndex + deadIndex);
                    m_pParticles[m_uParticleCount - 1].atlasIndex = deadIndex;
                }
                --m_uParticleCount;
                if (m_uParticleCount == 0 && m_bIsAutoRemoveOnFinish) {
                    unscheduleUpdate();
                    // The scheduler keeps this system alive until its update returns.
                    removeFromParent(true);
                    return;
                }
            }
        }
    }

    if (m_pBatchNode == nullptr) {
        postStep();
    }
}

void GEParticleSystem::updateWithNoTime() {
    update(0.0f);
}

void GEParticleSystem::updateQuadWithParticle(tGEParticle*, const Vertex2F&) {}

void GEParticleSystem::postStep() {}

// --- Texture and blending -----------------------------------------------------

GETexture2D* GEParticleSystem::getTexture() {
    return m_pTexture;
}

void GEParticleSystem::setTexture(GETexture2D* texture) {
    assignRetained(m_pTexture, texture);
    updateBlendFunc();
}

void GEParticleSystem::updateBlendFunc() {
    if (m_pTexture == nullptr) {
        return;
    }
    m_bOpacityModifyRGB = false;
    if (m_tBlendFunc == kBlendPremultiplied) {
        if (m_pTexture->hasPremultipliedAlpha()) {
            m_bOpacityModifyRGB = true;
        } else {
            m_tBlendFunc = kBlendNonPremultiplied;
        }
    }
}

BlendFunc GEParticleSystem::getBlendFunc() {
    return m_tBlendFunc;
}

void GEParticleSystem::setBlendFunc(BlendFunc blendFunc) {
    if (blendFunc == m_tBlendFunc) {
        return;
    }
    m_tBlendFunc = blendFunc;
    updateBlendFunc();
}

bool GEParticleSystem::isBlendAdditive() {
    return m_tBlendFunc == kBlendAdditive;
}

void GEParticleSystem::setBlendAdditive(bool additive) {
    if (additive) {
        m_tBlendFunc = kBlendAdditive;
    } else if (m_pTexture != nullptr && !m_pTexture->hasPremultipliedAlpha()) {
        m_tBlendFunc = kBlendNonPremultiplied;
    } else {
        m_tBlendFunc = kBlendPremultiplied;
    }
}

// --- Batching -----------------------------------------------------------------

GEParticleBatchNode* GEParticleSystem::getBatchNode() {
    return m_pBatchNode;
}

void GEParticleSystem::setBatchNode(GEParticleBatchNode* batchNode) {
    if (batchNode == m_pBatchNode) {
        return;
    }
    m_pBatchNode = batchNode;
    if (batchNode != nullptr) {
        for (unsigned int i = 0; i < m_uTotalParticles; ++i) {
            m_pParticles[i].atlasIndex = i;
        }
    }
}

unsigned int GEParticleSystem::getAtlasIndex() {
    return m_uAtlasIndex;
}

void GEParticleSystem::setAtlasIndex(unsigned int index) {
    m_uAtlasIndex = index;
}

unsigned int GEParticleSystem::getParticleCount() {
    return m_uParticleCount;
}

unsigned int GEParticleSystem::getTotalParticles() {
    return m_uTotalParticles;
}

void GEParticleSystem::setTotalParticles(unsigned int total) {
    m_uTotalParticles = total;
}

// --- Plain parameters ---------------------------------------------------------

float GEParticleSystem::getDuration() { return m_fDuration; }
void GEParticleSystem::setDuration(float duration) { m_fDuration = duration; }
const GEPoint& GEParticleSystem::getSourcePosition() { return m_tSourcePosition; }
void GEParticleSystem::setSourcePosition(const GEPoint& position) { m_tSourcePosition = position; }
const GEPoint& GEParticleSystem::getPosVar() { return m_tPosVar; }
void GEParticleSystem::setPosVar(const GEPoint& variance) { m_tPosVar = variance; }
float GEParticleSystem::getLife() { return m_fLife; }
void GEParticleSystem::setLife(float life) { m_fLife = life; }
float GEParticleSystem::getLifeVar() { return m_fLifeVar; }
void GEParticleSystem::setLifeVar(float variance) { m_fLifeVar = variance; }
float GEParticleSystem::getAngle() { return m_fAngle; }
void GEParticleSystem::setAngle(float angle) { m_fAngle = angle; }
float GEParticleSystem::getAngleVar() { return m_fAngleVar; }
void GEParticleSystem::setAngleVar(float variance) { m_fAngleVar = variance; }

const GEPoint& GEParticleSystem::getGravity() { return m_tGravity; }
void GEParticleSystem::setGravity(const GEPoint& gravity) { m_tGravity = gravity; }
float GEParticleSystem::getSpeed() { return m_fSpeed; }
void GEParticleSystem::setSpeed(float speed) { m_fSpeed = speed; }
float GEParticleSystem::getSpeedVar() { return m_fSpeedVar; }
void GEParticleSystem::setSpeedVar(float variance) { m_fSpeedVar = variance; }
float GEParticleSystem::getTangentialAccel() { return m_fTangentialAccel; }
void GEParticleSystem::setTangentialAccel(float accel) { m_fTangentialAccel = accel; }
float GEParticleSystem::getTangentialAccelVar() { return m_fTangentialAccelVar; }
void GEParticleSystem::setTangentialAccelVar(float variance) { m_fTangentialAccelVar = variance; }
float GEParticleSystem::getRadialAccel() { return m_fRadialAccel; }
void GEParticleSystem::setRadialAccel(float accel) { m_fRadialAccel = accel; }
float GEParticleSystem::getRadialAccelVar() { return m_fRadialAccelVar; }
void GEParticleSystem::setRadialAccelVar(float variance) { m_fRadialAccelVar = variance; }
float GEParticleSystem::getStartRadius() { return m_fStartRadius; }
void GEParticleSystem::setStartRadius(float radius) { m_fStartRadius = radius; }
float GEParticleSystem::getStartRadiusVar() { return m_fStartRadiusVar; }
void GEParticleSystem::setStartRadiusVar(float variance) { m_fStartRadiusVar = variance; }
float GEParticleSystem::getEndRadius() { return m_fEndRadius; }
void GEParticleSystem::setEndRadius(float radius) { m_fEndRadius = radius; }
float GEParticleSystem::getEndRadiusVar() { return m_fEndRadiusVar; }
void GEParticleSystem::setEndRadiusVar(float variance) { m_fEndRadiusVar = variance; }
float GEParticleSystem::getRotatePerSecond() { return m_fRotatePerSecond; }
void GEParticleSystem::setRotatePerSecond(float degrees) { m_fRotatePerSecond = degrees; }
float GEParticleSystem::getRotatePerSecondVar() { return m_fRotatePerSecondVar; }
void GEParticleSystem::setRotatePerSecondVar(float variance) { m_fRotatePerSecondVar = variance; }

bool GEParticleSystem::isActive() { return m_bIsActive; }

float GEParticleSystem::getStartSize() { return m_fStartSize; }
void GEParticleSystem::setStartSize(float size) { m_fStartSize = size; }
float GEParticleSystem::getStartSizeVar() { return m_fStartSizeVar; }
void GEParticleSystem::setStartSizeVar(float variance) { m_fStartSizeVar = variance; }
float GEParticleSystem::getEndSize() { return m_fEndSize; }
void GEParticleSystem::setEndSize(float size) { m_fEndSize = size; }
float GEParticleSystem::getEndSizeVar() { return m_fEndSizeVar; }
void GEParticleSystem::setEndSizeVar(float variance) { m_fEndSizeVar = variance; }
const Color4F& GEParticleSystem::getStartColor() { return m_tStartColor; }
void GEParticleSystem::setStartColor(const Color4F& color) { m_tStartColor = color; }
const Color4F& GEParticleSystem::getStartColorVar() { return m_tStartColorVar; }
void GEParticleSystem::setStartColorVar(const Color4F& variance) { m_tStartColorVar = variance; }
const Color4F& GEParticleSystem::getEndColor() { return m_tEndColor; }
void GEParticleSystem::setEndColor(const Color4F& color) { m_tEndColor = color; }
const Color4F& GEParticleSystem::getEndColorVar() { return m_tEndColorVar; }
void GEParticleSystem::setEndColorVar(const Color4F& variance) { m_tEndColorVar = variance; }
float GEParticleSystem::getStartSpin() { return m_fStartSpin; }
void GEParticleSystem::setStartSpin(float spin) { m_fStartSpin = spin; }
float GEParticleSystem::getStartSpinVar() { return m_fStartSpinVar; }
void GEParticleSystem::setStartSpinVar(float variance) { m_fStartSpinVar = variance; }
float GEParticleSystem::getEndSpin() { return m_fEndSpin; }
void GEParticleSystem::setEndSpin(float spin) { m_fEndSpin = spin; }
float GEParticleSystem::getEndSpinVar() { return m_fEndSpinVar; }
void GEParticleSystem::setEndSpinVar(float variance) { m_fEndSpinVar = variance; }
float GEParticleSystem::getEmissionRate() { return m_fEmissionRate; }

void GEParticleSystem::setEmissionRate(float rate) {
    if (std::isnan(rate)) {
        GELog("an emission rate that is not a number is refused");
        return;
    }
    m_fEmissionRate = rate;
}

bool GEParticleSystem::isOpacityModifyRGB() { return m_bOpacityModifyRGB; }
void GEParticleSystem::setOpacityModifyRGB(bool modify) { m_bOpacityModifyRGB = modify; }
int GEParticleSystem::getPositionType() { return m_ePositionType; }
void GEParticleSystem::setPositionType(int type) { m_ePositionType = type; }
bool GEParticleSystem::isAutoRemoveOnFinish() { return m_bIsAutoRemoveOnFinish; }
void GEParticleSystem::setAutoRemoveOnFinish(bool autoRemove) { m_bIsAutoRemoveOnFinish = autoRemove; }
int GEParticleSystem::getEmitterMode() { return m_nEmitterMode; }
void GEParticleSystem::setEmitterMode(int mode) { m_nEmitterMode = mode; }

}  // namespace engine

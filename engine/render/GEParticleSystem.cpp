/*
 * Simulates a particle emitter. Each emitted particle draws its start values from base values and
 * variances, then advances on every scheduled update until its time to live runs out. Particles
 * live in a fixed array whose first m_particleCount entries are alive; a dying particle is
 * replaced by the last live one, so the live entries stay contiguous. A system is configured
 * through setters or loaded from a validated dictionary, which also brings a texture from a file
 * or from embedded base64 and deflate data. When batched, per-particle atlas indices address a run
 * of the batch atlas starting at m_atlasIndex.
 */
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
#include "engine/core/GEImage.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/core/ZipUtils.h"
#include "engine/core/base64.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"
#include "engine/render/BlendFuncs.h"
#include "engine/render/GEParticleBatchNode.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureCache.h"

namespace engine {

namespace {

constexpr unsigned int kDefaultTotalParticles = 150;
constexpr int kUpdatePriority = 1;

float degreesToRadiansF(float degrees) {
    return degrees * kGEPi / 180.0f;
}

// A fresh number in [-1, 1) from the process-wide C generator.
float randomMinus1To1() {
    return 2.0f * (static_cast<float>(std::rand()) / 2147483648.0f) - 1.0f;
}

// Returns a value spread evenly around the base. For example, 2 with variance 0.5 gives a number
// in [1.5, 2.5).
float varied(float value, float variance) {
    return value + variance * randomMinus1To1();
}

float clampUnit(float value) {
    return std::min(1.0f, std::max(0.0f, value));
}

// Embedded images get a cache key of their own: the particle file and a hash
// of the data, so that files sharing a folder never share a picture.
std::string embeddedTextureKey(const std::string& plistFile, const std::string& data) {
    // Each byte is folded into a 64-bit hash by xor, then multiply. The data length is appended to
    // the suffix as well, so data of different lengths never share a key even if their hashes
    // match.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : data) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char suffix[48];
    // 48 bytes hold the ten-character prefix, 16 hex digits, a dash, a size of up to 20 decimal
    // digits and the terminator.
    std::snprintf(suffix, sizeof suffix, "#embedded-%016" PRIx64 "-%zu", hash, data.size());
    return plistFile + suffix;
}

// Reads particle-file values and remembers whether any real value was not finite. The loader can
// then check once, after reading them all.
class ParticleFileReader {
public:
    explicit ParticleFileReader(GEDictionary* dictionary) : m_dictionary(dictionary) {}

    // Numbers may be stored as numbers or as text; a missing key reads as 0.
    float real(const char* key) {
        const float value = m_dictionary->valueForKey(key)->floatValue();
        // A NaN or an infinity reads as 0 and marks the reader bad rather than stopping the read.
        if (!std::isfinite(value)) {
            GELog("particle file value \"%s\" is not a finite number", key);
            m_bad = true;
            return 0.0f;
        }
        return value;
    }

    // Integers are not checked here. Callers range-check the ones that matter, such as the
    // particle count and the emitter type.
    long long integer(const char* key) { return m_dictionary->valueForKey(key)->int64Value(); }

    const std::string& text(const char* key) { return m_dictionary->valueForKey(key)->getString(); }

    bool isBad() const { return m_bad; }

private:
    GEDictionary* m_dictionary;
    bool m_bad = false;
};

// Frees byte buffers with delete[], so a ByteBuffer releases the decode and inflate outputs on
// every return path of loadTexture.
struct DeleteArray {
    void operator()(unsigned char* p) const { delete[] p; }
};
using ByteBuffer = std::unique_ptr<unsigned char, DeleteArray>;

}  // namespace

// Every parameter starts at zero and the texture starts empty. No particle array exists until
// initWithTotalParticles.
GEParticleSystem::GEParticleSystem()
    : m_elapsed(0.0f),
      m_speed(0.0f),
      m_speedVar(0.0f),
      m_tangentialAccel(0.0f),
      m_tangentialAccelVar(0.0f),
      m_radialAccel(0.0f),
      m_radialAccelVar(0.0f),
      m_startRadius(0.0f),
      m_startRadiusVar(0.0f),
      m_endRadius(0.0f),
      m_endRadiusVar(0.0f),
      m_rotatePerSecond(0.0f),
      m_rotatePerSecondVar(0.0f),
      m_emitCounter(0.0f),
      m_particleIdx(0),
      m_batchNode(nullptr),
      m_atlasIndex(0),
      m_allocatedParticles(0),
      m_isActive(true),
      m_particleCount(0),
      m_duration(0.0f),
      m_life(0.0f),
      m_lifeVar(0.0f),
      m_angle(0.0f),
      m_angleVar(0.0f),
      m_startSize(0.0f),
      m_startSizeVar(0.0f),
      m_endSize(0.0f),
      m_endSizeVar(0.0f),
      m_startColor{0, 0, 0, 0},
      m_startColorVar{0, 0, 0, 0},
      m_endColor{0, 0, 0, 0},
      m_endColorVar{0, 0, 0, 0},
      m_startSpin(0.0f),
      m_startSpinVar(0.0f),
      m_endSpin(0.0f),
      m_endSpinVar(0.0f),
      m_emissionRate(0.0f),
      m_totalParticles(0),
      m_texture(nullptr),
      m_blendFunc(kBlendPremultiplied),
      m_opacityModifyRGB(false),
      m_positionType(kGEPositionTypeFree),
      m_isAutoRemoveOnFinish(false),
      m_emitterMode(kGEParticleModeGravity) {}

// Unscheduled first, so the scheduler holds no reference to a system being destroyed. Then the
// texture set through setTexture is released.
GEParticleSystem::~GEParticleSystem() {
    unscheduleUpdate();
    if (m_texture != nullptr) {
        m_texture->release();
    }
}

// --- Initialisation -----------------------------------------------------------

bool GEParticleSystem::init() {
    return initWithTotalParticles(kDefaultTotalParticles);
}

// Caps the total at kMaxTotalParticles and allocates a zeroed particle array. It then resets
// active state, blend, position type, emitter mode and auto-remove to their defaults and schedules
// update.
bool GEParticleSystem::initWithTotalParticles(unsigned int total) {
    if (total > kMaxTotalParticles) {
        GELog("a particle system of %u particles is refused (at most %u)", total,
                    kMaxTotalParticles);
        return false;
    }
    m_particles.reset();
    // The old array is freed before allocating. A total of 0 still allocates one slot so the
    // pointer is not null on success, and the trailing () zero-initialises every particle.
    m_particles.reset(new (std::nothrow) tGEParticle[total == 0 ? 1 : total]());
    if (!m_particles) {
        GELog("no memory for %u particles", total);
        m_allocatedParticles = 0;
        m_totalParticles = 0;
        return false;
    }
    m_totalParticles = total;
    m_allocatedParticles = total;
    m_particleCount = 0;
    // Atlas indices start as the identity when the system is already batched. setBatchNode does
    // the same when the batch arrives later.
    if (m_batchNode != nullptr) {
        for (unsigned int i = 0; i < m_totalParticles; ++i) {
            m_particles[i].atlasIndex = i;
        }
    }
    m_isActive = true;
    m_blendFunc = kBlendPremultiplied;
    m_positionType = kGEPositionTypeFree;
    m_emitterMode = kGEParticleModeGravity;
    m_isAutoRemoveOnFinish = false;
    scheduleUpdateWithPriority(kUpdatePriority);
    return true;
}

// The full path is kept in m_plistFile. loadTexture later resolves the texture file relative to it
// and builds the embedded-image key from it.
bool GEParticleSystem::initWithFile(const char* plistFile) {
    if (plistFile == nullptr) {
        return false;
    }
    m_plistFile = GEFileUtils::sharedFileUtils()->fullPathFromRelativePath(plistFile);
    GEDictionary* dictionary = GEDictionary::createWithContentsOfFileUnpooled(m_plistFile.c_str());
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

// The particle count is read first because initWithTotalParticles resets blend, mode and position
// type. Reading it later would overwrite the values loaded after it.
bool GEParticleSystem::loadDictionary(GEDictionary* dictionary) {
    ParticleFileReader file(dictionary);

    const long long maxParticles = file.integer("maxParticles");
    // The count is range-checked as a 64-bit integer before narrowing, so a negative or huge value
    // cannot wrap into an accepted unsigned count.
    if (maxParticles < 0 || maxParticles > static_cast<long long>(kMaxTotalParticles)) {
        GELog("particle file asks for %lld particles (0 to %u allowed)", maxParticles,
                    kMaxTotalParticles);
        return false;
    }
    if (!initWithTotalParticles(static_cast<unsigned int>(maxParticles))) {
        return false;
    }

    m_angle = file.real("angle");
    m_angleVar = file.real("angleVariance");
    m_duration = file.real("duration");
    m_blendFunc.src = static_cast<std::uint32_t>(file.integer("blendFuncSource"));
    m_blendFunc.dst = static_cast<std::uint32_t>(file.integer("blendFuncDestination"));

    m_startColor = {file.real("startColorRed"), file.real("startColorGreen"), file.real("startColorBlue"),
                     file.real("startColorAlpha")};
    m_startColorVar = {file.real("startColorVarianceRed"), file.real("startColorVarianceGreen"),
                        file.real("startColorVarianceBlue"), file.real("startColorVarianceAlpha")};
    m_endColor = {file.real("finishColorRed"), file.real("finishColorGreen"), file.real("finishColorBlue"),
                   file.real("finishColorAlpha")};
    m_endColorVar = {file.real("finishColorVarianceRed"), file.real("finishColorVarianceGreen"),
                      file.real("finishColorVarianceBlue"), file.real("finishColorVarianceAlpha")};

    m_startSize = file.real("startParticleSize");
    m_startSizeVar = file.real("startParticleSizeVariance");
    m_endSize = file.real("finishParticleSize");
    m_endSizeVar = file.real("finishParticleSizeVariance");

    const float x = file.real("sourcePositionx");
    const float y = file.real("sourcePositiony");
    // The source position becomes the node's position. m_sourcePosition is left as it was.
    setPosition(GEPoint(x, y));
    m_posVar.setPoint(file.real("sourcePositionVariancex"), file.real("sourcePositionVariancey"));

    m_startSpin = file.real("rotationStart");
    m_startSpinVar = file.real("rotationStartVariance");
    m_endSpin = file.real("rotationEnd");
    m_endSpinVar = file.real("rotationEndVariance");

    const long long emitterType = file.integer("emitterType");
    // Only the gravity and radius modes are accepted. Any other number fails the whole load.
    if (emitterType != kGEParticleModeGravity && emitterType != kGEParticleModeRadius) {
        GELog("particle file has unknown emitter type %lld", emitterType);
        return false;
    }
    m_emitterMode = static_cast<int>(emitterType);

    if (m_emitterMode == kGEParticleModeGravity) {
        m_gravity.setPoint(file.real("gravityx"), file.real("gravityy"));
        m_speed = file.real("speed");
        m_speedVar = file.real("speedVariance");
        m_radialAccel = file.real("radialAcceleration");
        m_radialAccelVar = file.real("radialAccelVariance");
        m_tangentialAccel = file.real("tangentialAcceleration");
        m_tangentialAccelVar = file.real("tangentialAccelVariance");
    } else {
        // In radius mode the file's maxRadius is the start radius and minRadius the end radius.
        // The end radius gets no variance.
        m_startRadius = file.real("maxRadius");
        m_startRadiusVar = file.real("maxRadiusVariance");
        m_endRadius = file.real("minRadius");
        m_endRadiusVar = 0.0f;
        m_rotatePerSecond = file.real("rotatePerSecond");
        m_rotatePerSecondVar = file.real("rotatePerSecondVariance");
    }

    m_life = file.real("particleLifespan");
    m_lifeVar = file.real("particleLifespanVariance");
    if (file.isBad()) {
        // A rate or a life that is not a number would run the system wild.
        return false;
    }
    // The rate spreads the whole pool over one lifespan: 150 particles living 3 seconds give 50
    // emissions a second.
    m_emissionRate = static_cast<float>(m_totalParticles) / m_life;

    // A batched system draws through the batch's atlas texture, so only an unbatched one loads a
    // texture of its own.
    if (m_batchNode == nullptr) {
        return loadTexture(dictionary);
    }
    return true;
}

bool GEParticleSystem::loadTexture(GEDictionary* dictionary) {
    m_opacityModifyRGB = false;
    const std::string& textureName = dictionary->valueForKey("textureFileName")->getString();
    GEFileUtils* files = GEFileUtils::sharedFileUtils();
    const std::string path = files->fullPathFromRelativeFile(textureName.c_str(), m_plistFile.c_str());

    // The texture file is tried first. Popup notifications are switched off around the attempt and
    // then restored, so a missing file can quietly fall through to the embedded image.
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
    // With neither a loadable file nor embedded data, the load still succeeds, just without a
    // texture.
    if (imageData.empty()) {
        return true;
    }

    const std::string key = embeddedTextureKey(m_plistFile, imageData);
    GETextureCache* cache = GETextureCache::sharedTextureCache();
    // Embedded images are decoded once per particle file and data. A later load with the same key
    // reuses the cached texture.
    if (GETexture2D* cached = cache->textureForKey(key.c_str())) {
        setTexture(cached);
        return true;
    }

    unsigned char* decodedBytes = nullptr;
    // The data goes from base64 text to deflated bytes to inflated bytes to an image. Each stage's
    // buffer is owned by a ByteBuffer and freed as soon as the next stage exists.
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
    // Stored under the embedded key so the next load hits the lookup above. The local image
    // reference is released whether or not a texture was made.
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
    // A new particle takes the first free slot, right after the live ones. A full pool refuses it
    // and returns false.
    if (m_particleCount >= m_totalParticles) {
        return false;
    }
    startParticle(&m_particles[m_particleCount]);
    ++m_particleCount;
    return true;
}

// Draws each start and end value as base plus or minus variance, and stores per-second rates so
// that each end value is reached exactly when the particle's life runs out.
void GEParticleSystem::startParticle(tGEParticle* particle) {
    // Life is drawn first because every rate below divides by it. For example, a life of 2 with
    // alpha going from 1 to 0 gives deltaColor.a of -0.5 per second.
    particle->timeToLive = std::max(0.0f, varied(m_life, m_lifeVar));
    const float ttl = particle->timeToLive;

    particle->pos.x = varied(m_sourcePosition.x, m_posVar.x);
    particle->pos.y = varied(m_sourcePosition.y, m_posVar.y);

    Color4F start;
    start.r = clampUnit(varied(m_startColor.r, m_startColorVar.r));
    start.g = clampUnit(varied(m_startColor.g, m_startColorVar.g));
    start.b = clampUnit(varied(m_startColor.b, m_startColorVar.b));
    start.a = clampUnit(varied(m_startColor.a, m_startColorVar.a));
    Color4F end;
    end.r = clampUnit(varied(m_endColor.r, m_endColorVar.r));
    end.g = clampUnit(varied(m_endColor.g, m_endColorVar.g));
    end.b = clampUnit(varied(m_endColor.b, m_endColorVar.b));
    end.a = clampUnit(varied(m_endColor.a, m_endColorVar.a));
    particle->color = start;
    particle->deltaColor = {(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                            (end.a - start.a) / ttl};

    const float startSize = std::max(0.0f, varied(m_startSize, m_startSizeVar));
    particle->size = startSize;
    // The equal-size sentinel keeps the size constant and skips drawing an end size.
    if (m_endSize == kGEParticleStartSizeEqualToEndSize) {
        particle->deltaSize = 0.0f;
    } else {
        const float endSize = std::max(0.0f, varied(m_endSize, m_endSizeVar));
        particle->deltaSize = (endSize - startSize) / ttl;
    }

    const float startSpin = varied(m_startSpin, m_startSpinVar);
    const float endSpin = varied(m_endSpin, m_endSpinVar);
    particle->rotation = startSpin;
    particle->deltaRotation = (endSpin - startSpin) / ttl;

    // The emitter's position at birth is kept in startPos: the node position for the relative
    // type, and the node's world origin for the free type. For other types startPos keeps whatever
    // it held.
    if (m_positionType == kGEPositionTypeRelative) {
        particle->startPos = {m_position.x, m_position.y};
    } else if (m_positionType == kGEPositionTypeFree) {
        const GEPoint origin = convertToWorldSpace(GEPointZero);
        particle->startPos = {origin.x, origin.y};
    }

    const float angle = degreesToRadiansF(varied(m_angle, m_angleVar));

    // Gravity mode launches the particle along the drawn angle at the drawn speed; 90 degrees at
    // speed 100 gives a dir of about (0, 100). Radius mode instead stores a radius and an angle
    // that update turns into a circular path.
    if (m_emitterMode == kGEParticleModeGravity) {
        const float speed = varied(m_speed, m_speedVar);
        particle->dir = {std::cos(angle) * speed, std::sin(angle) * speed};
        particle->radialAccel = varied(m_radialAccel, m_radialAccelVar);
        particle->tangentialAccel = varied(m_tangentialAccel, m_tangentialAccelVar);
    } else {
        const float startRadius = varied(m_startRadius, m_startRadiusVar);
        const float endRadius = varied(m_endRadius, m_endRadiusVar);
        particle->radius = startRadius;
        // When m_endRadius is the equal-radius sentinel, the radius stays fixed.
        particle->deltaRadius =
            m_endRadius == kGEParticleStartRadiusEqualToEndRadius ? 0.0f : (endRadius - startRadius) / ttl;
        particle->angle = angle;
        // The per-second rotation is stored in radians, matching the angle it is added to in
        // update.
        particle->degreesPerSecond = degreesToRadiansF(varied(m_rotatePerSecond, m_rotatePerSecondVar));
    }
}

// Emits at the emission rate, stops emitting once the duration has passed, then advances every
// live particle. Dead particles are removed by moving the last live particle into their slot.
void GEParticleSystem::update(float dt) {
    if (m_isActive && m_emissionRate != 0.0f) {
        if (m_particleCount < m_totalParticles) {
            // Time accumulates, and one particle is emitted per whole period. At 50 per second (a
            // period of 0.02), a dt of 0.05 emits two and keeps 0.01 for the next update.
            m_emitCounter += dt;
            const float rate = 1.0f / m_emissionRate;
            while (m_emitCounter > rate) {
                emitParticle();
                m_emitCounter -= rate;
                if (m_particleCount >= m_totalParticles) {
                    break;
                }
            }
        }
        m_elapsed += dt;
        // Once the elapsed time passes a finite duration, emission stops. Live particles keep
        // updating until they die.
        if (m_duration != kGEParticleDurationInfinity && m_duration < m_elapsed) {
            m_isActive = false;
            m_elapsed = m_duration;
            m_emitCounter = 0.0f;
        }
    }

    // m_particleIdx walks the live particles and advances only when the current particle survives.
    m_particleIdx = 0;
    Vertex2F currentPosition = {0.0f, 0.0f};
    if (m_positionType == kGEPositionTypeFree) {
        const GEPoint origin = convertToWorldSpace(GEPointZero);
        currentPosition = {origin.x, origin.y};
    } else if (m_positionType == kGEPositionTypeRelative) {
        currentPosition = {m_position.x, m_position.y};
    }

    // An invisible system neither ages nor moves its particles, though emission above still runs.
    if (m_visible) {
        while (m_particleIdx < m_particleCount) {
            tGEParticle* p = &m_particles[m_particleIdx];
            p->timeToLive -= dt;

            if (p->timeToLive > 0.0f) {
                if (m_emitterMode == kGEParticleModeGravity) {
                    Vertex2F radial = {0.0f, 0.0f};
                    // The radial direction is the unit vector from the emitter to the particle. A
                    // particle exactly at the emitter gets no radial or tangential push, only
                    // gravity and its own speed.
                    if (p->pos.x != 0.0f || p->pos.y != 0.0f) {
                        const float length = std::sqrt(p->pos.x * p->pos.x + p->pos.y * p->pos.y);
                        if (length > 0.0f) {
                            radial = {p->pos.x / length, p->pos.y / length};
                        }
                    }
                    const Vertex2F tangential = {-radial.y, radial.x};
                    // Acceleration sums the radial, tangential and gravity terms. Velocity and
                    // then position are integrated with the same dt.
                    const Vertex2F accel = {
                        radial.x * p->radialAccel + tangential.x * p->tangentialAccel + m_gravity.x,
                        radial.y * p->radialAccel + tangential.y * p->tangentialAccel + m_gravity.y};
                    p->dir.x += accel.x * dt;
                    p->dir.y += accel.y * dt;
                    p->pos.x += p->dir.x * dt;
                    p->pos.y += p->dir.y * dt;
                } else {
                    // Radius mode sets the position directly on a circle around the emitter. The
                    // minus signs put angle 0 on the negative x side.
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

                // For the free and relative types, the particle is shifted back by how far the
                // emitter has moved since its birth, so it does not follow the emitter's later
                // moves.
                Vertex2F newPosition = p->pos;
                if (m_positionType == kGEPositionTypeFree || m_positionType == kGEPositionTypeRelative) {
                    newPosition.x = p->pos.x - (currentPosition.x - p->startPos.x);
                    newPosition.y = p->pos.y - (currentPosition.y - p->startPos.y);
                }
                if (m_batchNode != nullptr) {
                    // The batch draws every system in its own space.
                    newPosition.x += m_position.x;
                    newPosition.y += m_position.y;
                }
                updateQuadWithParticle(p, newPosition);
                ++m_particleIdx;
            } else {
                // The dying particle takes the last live particle's place. With 5 live and index 1
                // dying, slot 4 moves to 1 and the count drops to 4. m_particleIdx stays put, so
                // the moved particle is updated in this same pass.
                const unsigned int deadIndex = p->atlasIndex;
                if (m_particleIdx != m_particleCount - 1) {
                    m_particles[m_particleIdx] = m_particles[m_particleCount - 1];
                }
                // When batched, the dead particle's quad is collapsed and its atlas index goes to
                // the now-free last slot. The moved survivor keeps its own quad index.
                if (m_batchNode != nullptr) {
                    m_batchNode->collapseQuad(m_atlasIndex + deadIndex);
                    m_particles[m_particleCount - 1].atlasIndex = deadIndex;
                }
                --m_particleCount;
                // Returning here also skips postStep for a system that has just left its parent.
                if (m_particleCount == 0 && m_isAutoRemoveOnFinish) {
                    unscheduleUpdate();
                    // The scheduler keeps this system alive until its update returns.
                    removeFromParent(true);
                    return;
                }
            }
        }
    }

    // Batched systems skip postStep because their quads live in the batch's atlas.
    if (m_batchNode == nullptr) {
        postStep();
    }
}

// Refreshes positions and quads without ageing anything, as the batch does after moving a system's
// quad run.
void GEParticleSystem::updateWithNoTime() {
    update(0.0f);
}

// Writes nothing in this class, so a plain system simulates its particles but fills no quads.
void GEParticleSystem::updateQuadWithParticle(tGEParticle*, const Vertex2F&) {}

void GEParticleSystem::postStep() {}

// --- Texture and blending -----------------------------------------------------

GETexture2D* GEParticleSystem::getTexture() {
    return m_texture;
}

// Stores the texture with assignRetained, then re-derives blending and the opacity flag from it.
void GEParticleSystem::setTexture(GETexture2D* texture) {
    assignRetained(m_texture, texture);
    updateBlendFunc();
}

// Only the default premultiplied blend adapts: a premultiplied texture turns on
// opacity-modifies-RGB, and any other texture switches to non-premultiplied. A custom blend is
// kept, with the opacity flag off.
void GEParticleSystem::updateBlendFunc() {
    if (m_texture == nullptr) {
        return;
    }
    m_opacityModifyRGB = false;
    if (m_blendFunc == kBlendPremultiplied) {
        if (m_texture->hasPremultipliedAlpha()) {
            m_opacityModifyRGB = true;
        } else {
            m_blendFunc = kBlendNonPremultiplied;
        }
    }
}

BlendFunc GEParticleSystem::getBlendFunc() {
    return m_blendFunc;
}

// An unchanged blend skips updateBlendFunc and leaves the opacity flag as it is.
void GEParticleSystem::setBlendFunc(BlendFunc blendFunc) {
    if (blendFunc == m_blendFunc) {
        return;
    }
    m_blendFunc = blendFunc;
    updateBlendFunc();
}

bool GEParticleSystem::isBlendAdditive() {
    return m_blendFunc == kBlendAdditive;
}

// Turning additive off picks the blend that fits the texture's alpha, or premultiplied when there
// is no texture. The opacity flag is not touched.
void GEParticleSystem::setBlendAdditive(bool additive) {
    if (additive) {
        m_blendFunc = kBlendAdditive;
    } else if (m_texture != nullptr && !m_texture->hasPremultipliedAlpha()) {
        m_blendFunc = kBlendNonPremultiplied;
    } else {
        m_blendFunc = kBlendPremultiplied;
    }
}

// --- Batching -----------------------------------------------------------------

GEParticleBatchNode* GEParticleSystem::getBatchNode() {
    return m_batchNode;
}

// Joining a batch resets every particle's atlas index to its own slot, so each slot maps to one
// quad of the system's run.
void GEParticleSystem::setBatchNode(GEParticleBatchNode* batchNode) {
    if (batchNode == m_batchNode) {
        return;
    }
    m_batchNode = batchNode;
    if (batchNode != nullptr) {
        for (unsigned int i = 0; i < m_totalParticles; ++i) {
            m_particles[i].atlasIndex = i;
        }
    }
}

unsigned int GEParticleSystem::getAtlasIndex() {
    return m_atlasIndex;
}

void GEParticleSystem::setAtlasIndex(unsigned int index) {
    m_atlasIndex = index;
}

unsigned int GEParticleSystem::getParticleCount() {
    return m_particleCount;
}

unsigned int GEParticleSystem::getTotalParticles() {
    return m_totalParticles;
}

// Changes only the count. The allocated array and m_allocatedParticles stay as
// initWithTotalParticles left them.
void GEParticleSystem::setTotalParticles(unsigned int total) {
    m_totalParticles = total;
}

// --- Plain parameters ---------------------------------------------------------

float GEParticleSystem::getDuration() { return m_duration; }
void GEParticleSystem::setDuration(float duration) { m_duration = duration; }
const GEPoint& GEParticleSystem::getSourcePosition() { return m_sourcePosition; }
void GEParticleSystem::setSourcePosition(const GEPoint& position) { m_sourcePosition = position; }
const GEPoint& GEParticleSystem::getPosVar() { return m_posVar; }
void GEParticleSystem::setPosVar(const GEPoint& variance) { m_posVar = variance; }
float GEParticleSystem::getLife() { return m_life; }
void GEParticleSystem::setLife(float life) { m_life = life; }
float GEParticleSystem::getLifeVar() { return m_lifeVar; }
void GEParticleSystem::setLifeVar(float variance) { m_lifeVar = variance; }
float GEParticleSystem::getAngle() { return m_angle; }
void GEParticleSystem::setAngle(float angle) { m_angle = angle; }
float GEParticleSystem::getAngleVar() { return m_angleVar; }
void GEParticleSystem::setAngleVar(float variance) { m_angleVar = variance; }

const GEPoint& GEParticleSystem::getGravity() { return m_gravity; }
void GEParticleSystem::setGravity(const GEPoint& gravity) { m_gravity = gravity; }
float GEParticleSystem::getSpeed() { return m_speed; }
void GEParticleSystem::setSpeed(float speed) { m_speed = speed; }
float GEParticleSystem::getSpeedVar() { return m_speedVar; }
void GEParticleSystem::setSpeedVar(float variance) { m_speedVar = variance; }
float GEParticleSystem::getTangentialAccel() { return m_tangentialAccel; }
void GEParticleSystem::setTangentialAccel(float accel) { m_tangentialAccel = accel; }
float GEParticleSystem::getTangentialAccelVar() { return m_tangentialAccelVar; }
void GEParticleSystem::setTangentialAccelVar(float variance) { m_tangentialAccelVar = variance; }
float GEParticleSystem::getRadialAccel() { return m_radialAccel; }
void GEParticleSystem::setRadialAccel(float accel) { m_radialAccel = accel; }
float GEParticleSystem::getRadialAccelVar() { return m_radialAccelVar; }
void GEParticleSystem::setRadialAccelVar(float variance) { m_radialAccelVar = variance; }
float GEParticleSystem::getStartRadius() { return m_startRadius; }
void GEParticleSystem::setStartRadius(float radius) { m_startRadius = radius; }
float GEParticleSystem::getStartRadiusVar() { return m_startRadiusVar; }
void GEParticleSystem::setStartRadiusVar(float variance) { m_startRadiusVar = variance; }
float GEParticleSystem::getEndRadius() { return m_endRadius; }
void GEParticleSystem::setEndRadius(float radius) { m_endRadius = radius; }
float GEParticleSystem::getEndRadiusVar() { return m_endRadiusVar; }
void GEParticleSystem::setEndRadiusVar(float variance) { m_endRadiusVar = variance; }
float GEParticleSystem::getRotatePerSecond() { return m_rotatePerSecond; }
void GEParticleSystem::setRotatePerSecond(float degrees) { m_rotatePerSecond = degrees; }
float GEParticleSystem::getRotatePerSecondVar() { return m_rotatePerSecondVar; }
void GEParticleSystem::setRotatePerSecondVar(float variance) { m_rotatePerSecondVar = variance; }

bool GEParticleSystem::isActive() { return m_isActive; }

float GEParticleSystem::getStartSize() { return m_startSize; }
void GEParticleSystem::setStartSize(float size) { m_startSize = size; }
float GEParticleSystem::getStartSizeVar() { return m_startSizeVar; }
void GEParticleSystem::setStartSizeVar(float variance) { m_startSizeVar = variance; }
float GEParticleSystem::getEndSize() { return m_endSize; }
void GEParticleSystem::setEndSize(float size) { m_endSize = size; }
float GEParticleSystem::getEndSizeVar() { return m_endSizeVar; }
void GEParticleSystem::setEndSizeVar(float variance) { m_endSizeVar = variance; }
const Color4F& GEParticleSystem::getStartColor() { return m_startColor; }
void GEParticleSystem::setStartColor(const Color4F& color) { m_startColor = color; }
const Color4F& GEParticleSystem::getStartColorVar() { return m_startColorVar; }
void GEParticleSystem::setStartColorVar(const Color4F& variance) { m_startColorVar = variance; }
const Color4F& GEParticleSystem::getEndColor() { return m_endColor; }
void GEParticleSystem::setEndColor(const Color4F& color) { m_endColor = color; }
const Color4F& GEParticleSystem::getEndColorVar() { return m_endColorVar; }
void GEParticleSystem::setEndColorVar(const Color4F& variance) { m_endColorVar = variance; }
float GEParticleSystem::getStartSpin() { return m_startSpin; }
void GEParticleSystem::setStartSpin(float spin) { m_startSpin = spin; }
float GEParticleSystem::getStartSpinVar() { return m_startSpinVar; }
void GEParticleSystem::setStartSpinVar(float variance) { m_startSpinVar = variance; }
float GEParticleSystem::getEndSpin() { return m_endSpin; }
void GEParticleSystem::setEndSpin(float spin) { m_endSpin = spin; }
float GEParticleSystem::getEndSpinVar() { return m_endSpinVar; }
void GEParticleSystem::setEndSpinVar(float variance) { m_endSpinVar = variance; }
float GEParticleSystem::getEmissionRate() { return m_emissionRate; }

// A rate of zero turns emission off in update. Infinity and negative values are stored as given.
void GEParticleSystem::setEmissionRate(float rate) {
    if (std::isnan(rate)) {
        GELog("an emission rate that is not a number is refused");
        return;
    }
    m_emissionRate = rate;
}

bool GEParticleSystem::isOpacityModifyRGB() { return m_opacityModifyRGB; }
void GEParticleSystem::setOpacityModifyRGB(bool modify) { m_opacityModifyRGB = modify; }
int GEParticleSystem::getPositionType() { return m_positionType; }
void GEParticleSystem::setPositionType(int type) { m_positionType = type; }
bool GEParticleSystem::isAutoRemoveOnFinish() { return m_isAutoRemoveOnFinish; }
void GEParticleSystem::setAutoRemoveOnFinish(bool autoRemove) { m_isAutoRemoveOnFinish = autoRemove; }
int GEParticleSystem::getEmitterMode() { return m_emitterMode; }
void GEParticleSystem::setEmitterMode(int mode) { m_emitterMode = mode; }

}  // namespace engine

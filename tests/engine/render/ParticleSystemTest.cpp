/*
 * Drives the emission and ageing logic of GEParticleSystem without drawing anything.
 * RecordingSystem overrides the two hooks that update calls, storing each particle write and
 * counting postStep calls. Systems are built either with initWithTotalParticles through makeSystem
 * or from a dictionary through loaded, and each is kept in systems so that TearDown can discard it
 * and then clear the autorelease pools. The tests cover the emission counter, duration, the -1
 * keep-start markers, how a dead particle is replaced, auto-removal from a parent, invisible
 * systems, free and grouped positions, file values, refused values, and repeatability under one
 * seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GENode.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScheduler.h"
#include "engine/render/GEParticleSystem.h"
#include "tests/engine/render/ParticleTestSupport.h"

using namespace engine;
using particletest::dictionaryOf;
using particletest::discard;

namespace {

// Records what the drawing hooks were asked to do.
class RecordingSystem : public GEParticleSystem {
public:
    // Instead of writing a quad, this stores each particle's remaining life and the position it
    // would be drawn at, in call order.
    void updateQuadWithParticle(tGEParticle* particle, const Vertex2F& position) override {
        written.push_back({particle->timeToLive, position});
    }
    // Counting the calls lets a test check that update still reaches postStep when no particle is
    // written.
    void postStep() override { ++postSteps; }

    struct Write {
        float timeToLive;
        Vertex2F position;
    };
    std::vector<Write> written;
    int postSteps = 0;
};

class ParticleSystemTest : public ::testing::Test {
protected:
    // A fixed seed makes the variance draws repeat between runs.
    void SetUp() override { std::srand(7); }
    void TearDown() override {
        for (GEParticleSystem* system : systems) {
            // Each system is discarded before the pools are cleared.
            discard(system);
        }
        GEPoolManager::sharedPoolManager()->clearAllPools();
    }

    // A system of n particles that lives for the test.
    RecordingSystem* makeSystem(unsigned int total) {
        auto* system = new RecordingSystem();
        // This uses EXPECT rather than ASSERT, so a failed init still returns the system and it is
        // still stored for discarding.
        EXPECT_TRUE(system->initWithTotalParticles(total));
        systems.push_back(system);
        return system;
    }

    RecordingSystem* loaded(GEDictionary* dictionary, bool* ok) {
        auto* system = new RecordingSystem();
        *ok = system->initWithDictionary(dictionary);
        systems.push_back(system);
        return system;
    }

    std::vector<GEParticleSystem*> systems;
};

TEST_F(ParticleSystemTest, EmissionRateIsTotalOverLifeAndAZeroLifeFillsEveryRecordAtOnce) {
    bool ok = false;
    RecordingSystem* steady =
        loaded(dictionaryOf({{"maxParticles", "100"}, {"particleLifespan", "2"}, {"duration", "-1"}}), &ok);
    ASSERT_TRUE(ok);
    // The rate is maxParticles over particleLifespan: 100 / 2 = 50 per second.
    EXPECT_FLOAT_EQ(steady->getEmissionRate(), 50.0f);
    steady->update(0.1f);
    // 0.1 s at 50 per second: the counter must pass 0.02 five times, and
    // float rounding leaves the fifth just short or just over.
    EXPECT_GE(steady->getParticleCount(), 4u);
    EXPECT_LE(steady->getParticleCount(), 5u);

    RecordingSystem* burst = loaded(dictionaryOf({{"maxParticles", "30"}, {"particleLifespan", "0"}}), &ok);
    ASSERT_TRUE(ok);
    // 30 particles over a life of 0 gives 30 / 0, an infinite rate.
    EXPECT_TRUE(std::isinf(burst->getEmissionRate()));
    burst->update(0.01f);
    // Every free record is filled; with no life they all die in the same pass.
    EXPECT_EQ(burst->getParticleCount(), 0u);
    // Particles that die in the pass that made them are never handed to updateQuadWithParticle.
    EXPECT_TRUE(burst->written.empty());
}

TEST_F(ParticleSystemTest, TheCounterDoesNotAccumulateWhileTheArrayIsFull) {
    RecordingSystem* system = makeSystem(3);
    system->setEmissionRate(10.0f);
    system->setLife(1.0f);
    system->setDuration(kGEParticleDurationInfinity);
    // At 10 per second the interval is 0.1 s. In 0.35 s the counter passes it three times, which
    // fills all 3 slots and leaves 0.05.
    system->update(0.35f);  // three emitted, 0.05 s left on the counter
    EXPECT_EQ(system->getParticleCount(), 3u);
    system->update(0.3f);
    system->update(0.3f);
    system->update(0.1f);  // all three die
    EXPECT_EQ(system->getParticleCount(), 0u);
    // The 0.7 s spent full were not counted: no burst once room appears.
    system->update(0.01f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    // 0.06 + 0.05 = 0.11, which passes the interval once.
    system->update(0.05f);
    EXPECT_EQ(system->getParticleCount(), 1u);
}

TEST_F(ParticleSystemTest, DurationEndsEmissionInTheUpdateWhereElapsedFirstPassesIt) {
    RecordingSystem* system = makeSystem(100);
    system->setEmissionRate(10.0f);
    system->setLife(10.0f);
    system->setDuration(1.0f);
    for (int frame = 1; frame <= 4; ++frame) {
        // 0.25 is exact in binary, so after four updates elapsed is exactly 1.0. That equals the
        // duration, and the system is still active.
        system->update(0.25f);
        EXPECT_TRUE(system->isActive()) << "frame " << frame;
    }
    // The fifth update is the first in which elapsed passes 1.0. Emission stops, and getElapsed
    // reads 1.0.
    system->update(0.25f);
    EXPECT_FALSE(system->isActive());
    EXPECT_FLOAT_EQ(system->getElapsed(), 1.0f);
    const unsigned int emitted = system->getParticleCount();
    // An inactive system adds no particles, and with a 10 s life none die, so the count stays put.
    system->update(0.25f);
    EXPECT_EQ(system->getParticleCount(), emitted);
}

TEST_F(ParticleSystemTest, MinusOneKeepsTheStartSizeAndTheStartRadius) {
    RecordingSystem* sized = makeSystem(1);
    sized->setEmissionRate(100.0f);
    sized->setLife(5.0f);
    sized->setStartSize(12.0f);
    sized->setEndSize(kGEParticleStartSizeEqualToEndSize);
    // A large end variance shows that an end size of -1 ignores the variance as well.
    sized->setEndSizeVar(100.0f);
    for (int i = 0; i < 10; ++i) {
        sized->update(0.1f);
    }
    ASSERT_EQ(sized->getParticleCount(), 1u);
    EXPECT_FLOAT_EQ(sized->getParticles()[0].size, 12.0f);

    RecordingSystem* circling = makeSystem(1);
    circling->setEmitterMode(kGEParticleModeRadius);
    circling->setEmissionRate(100.0f);
    circling->setLife(5.0f);
    circling->setStartRadius(40.0f);
    circling->setEndRadius(kGEParticleStartRadiusEqualToEndRadius);
    circling->setRotatePerSecond(90.0f);
    for (int i = 0; i < 10; ++i) {
        circling->update(0.1f);
    }
    ASSERT_EQ(circling->getParticleCount(), 1u);
    const tGEParticle& p = circling->getParticles()[0];
    EXPECT_FLOAT_EQ(p.radius, 40.0f);
    // The radius stays at 40 while the angle turns at 90 degrees per second, so the particle stays
    // 40 from the origin but has left angle 0.
    EXPECT_NEAR(std::hypot(p.pos.x, p.pos.y), 40.0f, 1e-3f);
    EXPECT_NE(p.angle, 0.0f);
}

TEST_F(ParticleSystemTest, ADyingParticleIsReplacedByTheLastOneWhichIsUpdatedInTheSamePass) {
    RecordingSystem* system = makeSystem(3);
    system->setEmissionRate(10.0f);
    system->setDuration(kGEParticleDurationInfinity);

    system->setLife(1.0f);
    // A life of 1.0, aged by the 0.11 s of its own update, leaves 0.89, and the counter keeps
    // 0.01.
    system->update(0.11f);  // first particle
    system->setLife(0.15f);
    // 0.01 + 0.1 passes the interval once. The new particle's life of 0.15 is aged by 0.1 to 0.05.
    system->update(0.1f);  // second, short-lived
    system->setLife(1.0f);
    ASSERT_EQ(system->getParticleCount(), 2u);
    system->written.clear();
    // The third particle gets a life of 1.0 and ages to 0.9. The second falls to -0.05 and dies.
    // The first is now at 0.89 - 0.1 = 0.69.
    system->update(0.1f);  // third is born; the second dies

    ASSERT_EQ(system->getParticleCount(), 2u);
    EXPECT_NEAR(system->getParticles()[0].timeToLive, 0.69f, 1e-4f);
    // The third particle was moved from index 2 into the dead particle's slot at index 1.
    EXPECT_NEAR(system->getParticles()[1].timeToLive, 0.9f, 1e-4f);
    // Each survivor was written exactly once, the moved one included.
    ASSERT_EQ(system->written.size(), 2u);
    EXPECT_NEAR(system->written[0].timeToLive, 0.69f, 1e-4f);
    EXPECT_NEAR(system->written[1].timeToLive, 0.9f, 1e-4f);
}

TEST_F(ParticleSystemTest, AutoRemoveTakesTheSystemFromItsParentInTheUpdateWhereTheLastParticleDies) {
    GENode* parent = GENode::create();
    RecordingSystem* system = makeSystem(1);
    parent->addChild(system);
    system->setEmissionRate(100.0f);
    system->setLife(0.3f);
    // A duration of 0.05 ends emission during the first 0.1 s update, after one particle has been
    // made.
    system->setDuration(0.05f);
    system->setAutoRemoveOnFinish(true);

    system->update(0.1f);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 1u);
    // 0.3 - 0.1 - 0.1 leaves 0.1, so the particle is alive and the system stays attached.
    system->update(0.1f);
    EXPECT_EQ(system->getParent(), parent);
    // The 0.15 s update takes the last particle below zero, and the system is detached in that
    // same update.
    system->update(0.15f);
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(parent->getChildren()->count(), 0u);
}

TEST_F(ParticleSystemTest, AnInvisibleSystemEmitsButItsParticlesNeitherAgeNorMove) {
    RecordingSystem* system = makeSystem(5);
    system->setEmissionRate(10.0f);
    system->setLife(1.0f);
    system->setSpeed(100.0f);
    system->setDuration(kGEParticleDurationInfinity);
    system->setVisible(false);
    // At 10 per second, 0.15 s emits one particle with 0.05 left over, and 0.05 + 0.15 = 0.2 emits
    // two more: three in all.
    system->update(0.15f);
    system->update(0.15f);
    EXPECT_EQ(system->getParticleCount(), 3u);
    // The first particle keeps its full life and its start position, and no write reaches the
    // hook.
    EXPECT_FLOAT_EQ(system->getParticles()[0].timeToLive, 1.0f);
    EXPECT_FLOAT_EQ(system->getParticles()[0].pos.x, 0.0f);
    EXPECT_TRUE(system->written.empty());
    // postStep still runs once for each of the two updates.
    EXPECT_EQ(system->postSteps, 2);
}

TEST_F(ParticleSystemTest, GravityModeMovesAlongTheAngleAndFreeParticlesStayBehindAMovingEmitter) {
    GENode* parent = GENode::create();
    RecordingSystem* system = makeSystem(1);
    parent->addChild(system);
    system->setEmissionRate(100.0f);
    system->setLife(10.0f);
    system->setAngle(90.0f);
    system->setSpeed(10.0f);
    // An angle of 90 points straight up, so x stays at 0 while y grows at speed 10.
    system->update(0.02f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    const float y1 = system->written.back().position.y;
    EXPECT_NEAR(system->written.back().position.x, 0.0f, 1e-4f);
    EXPECT_GT(y1, 0.0f);

    // The emitter moves 30 points right; a free particle keeps its place in the world.
    system->setPosition(GEPoint(30, 0));
    system->update(0.1f);
    // The particle keeps its world place, so relative to the emitter, now at x 30, it sits at -30.
    // Another 0.1 s at speed 10 adds 1.0 to y.
    EXPECT_NEAR(system->written.back().position.x, -30.0f, 1e-3f);
    EXPECT_NEAR(system->written.back().position.y, y1 + 1.0f, 1e-3f);

    // A grouped particle moves with the emitter.
    system->setPositionType(kGEPositionTypeGrouped);
    system->update(0.1f);
    // A grouped particle is placed relative to the emitter, so x returns to 0.
    EXPECT_NEAR(system->written.back().position.x, 0.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, FileValuesSetTheParametersAndTheSourcePositionMovesTheNode) {
    bool ok = false;
    RecordingSystem* system = loaded(dictionaryOf({{"maxParticles", "40"},
                                                   {"angle", "45"},
                                                   {"angleVariance", "5"},
                                                   {"duration", "2.5"},
                                                   {"blendFuncSource", "770"},
                                                   {"blendFuncDestination", "1"},
                                                   {"startColorRed", "0.5"},
                                                   {"finishColorAlpha", "0.25"},
                                                   {"startParticleSize", "8"},
                                                   {"finishParticleSize", "-1"},
                                                   {"sourcePositionx", "160"},
                                                   {"sourcePositiony", "240"},
                                                   {"sourcePositionVariancex", "3"},
                                                   {"rotationEnd", "180"},
                                                   {"emitterType", "1"},
                                                   {"gravityx", "99"},
                                                   {"maxRadius", "50"},
                                                   {"minRadius", "-1"},
                                                   {"rotatePerSecond", "30"},
                                                   {"particleLifespan", "4"}}),
                                     &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(system->getTotalParticles(), 40u);
    EXPECT_FLOAT_EQ(system->getAngle(), 45.0f);
    EXPECT_FLOAT_EQ(system->getAngleVar(), 5.0f);
    EXPECT_FLOAT_EQ(system->getDuration(), 2.5f);
    // The test expects the file's blend pair of 770 and 1 to count as additive.
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_FLOAT_EQ(system->getStartColor().r, 0.5f);
    EXPECT_FLOAT_EQ(system->getEndColor().a, 0.25f);
    EXPECT_FLOAT_EQ(system->getEndSize(), -1.0f);
    // sourcePositionx and sourcePositiony move the node itself, which leaves the source position
    // at the origin.
    EXPECT_TRUE(system->getPosition().equals(GEPoint(160, 240)));
    EXPECT_TRUE(system->getSourcePosition().equals(GEPoint(0, 0)));
    // Only the x variance is given, and y is read as 0.
    EXPECT_TRUE(system->getPosVar().equals(GEPoint(3, 0)));
    EXPECT_FLOAT_EQ(system->getEndSpin(), 180.0f);
    EXPECT_EQ(system->getEmitterMode(), kGEParticleModeRadius);
    // Gravity-mode keys are not read in radius mode.
    EXPECT_FLOAT_EQ(system->getGravity().x, 0.0f);
    // In radius mode, maxRadius sets the start radius and minRadius the end radius, which keeps
    // the -1 marker.
    EXPECT_FLOAT_EQ(system->getStartRadius(), 50.0f);
    EXPECT_FLOAT_EQ(system->getEndRadius(), -1.0f);
    EXPECT_FLOAT_EQ(system->getRotatePerSecond(), 30.0f);
    // 40 particles over a 4 s life gives 10 per second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 10.0f);
    EXPECT_EQ(system->getPositionType(), kGEPositionTypeFree);
    // The dictionary has no texture keys, so the system has no texture.
    EXPECT_EQ(system->getTexture(), nullptr);
}

TEST_F(ParticleSystemTest, AbsurdOrBrokenFileValuesAreRefused) {
    const std::string nan = "nan";
    struct Case {
        const char* what;
        std::initializer_list<std::pair<const char*, std::string>> values;
    };
    // Each case must make initWithDictionary report false. The what text names the case in the
    // failure message.
    const Case cases[] = {
        {"negative max particles", {{"maxParticles", "-1"}, {"particleLifespan", "1"}}},
        {"huge max particles", {{"maxParticles", "4000000000"}, {"particleLifespan", "1"}}},
        {"more particles than 16-bit indices reach", {{"maxParticles", "16385"}, {"particleLifespan", "1"}}},
        {"life not a number", {{"maxParticles", "10"}, {"particleLifespan", nan}}},
        {"infinite angle", {{"maxParticles", "10"}, {"angle", "inf"}, {"particleLifespan", "1"}}},
        {"unknown emitter", {{"maxParticles", "10"}, {"emitterType", "2"}, {"particleLifespan", "1"}}},
        {"embedded data not base64", {{"maxParticles", "10"}, {"textureImageData", "!!!!"}}},
        {"embedded data not compressed", {{"maxParticles", "10"}, {"textureImageData", "aGVsbG8gd29ybGQ="}}},
    };
    for (const Case& c : cases) {
        bool ok = true;
        // ok starts as true, so a case passes only if init really writes false.
        RecordingSystem* system = loaded(dictionaryOf(c.values), &ok);
        EXPECT_FALSE(ok) << c.what;
        // A refused system is not kept alive by the scheduler.
        EXPECT_EQ(system->retainCount(), 1u) << c.what;
    }

    bool ok = false;
    // 16384 is accepted, one below the refused 16385.
    RecordingSystem* largest = loaded(dictionaryOf({{"maxParticles", "16384"}, {"particleLifespan", "1"}}), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(largest->getTotalParticles(), 16384u);
}

TEST_F(ParticleSystemTest, ANotANumberEmissionRateIsRefusedByTheSetter) {
    RecordingSystem* system = makeSystem(10);
    system->setEmissionRate(5.0f);
    // The NaN is refused, so the rate set just before, 5, stays.
    system->setEmissionRate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 5.0f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    // Each run seeds rand and then builds a fresh system, so two runs with one seed draw the same
    // variances.
    auto run = [this](unsigned int seed) {
        std::srand(seed);
        RecordingSystem* system = makeSystem(20);
        system->setEmissionRate(100.0f);
        system->setDuration(kGEParticleDurationInfinity);
        system->setLife(2.0f);
        system->setLifeVar(1.0f);
        system->setSpeed(50.0f);
        system->setSpeedVar(20.0f);
        system->setAngleVar(180.0f);
        for (int i = 0; i < 5; ++i) {
            // Five 0.05 s updates at 100 per second attempt about 25 emissions, and the 20 slots
            // cap the count.
            system->update(0.05f);
        }
        std::vector<float> values;
        for (unsigned int i = 0; i < system->getParticleCount(); ++i) {
            values.push_back(system->getParticles()[i].pos.x);
            values.push_back(system->getParticles()[i].timeToLive);
        }
        return values;
    };
    const std::vector<float> first = run(11);
    // 20 particles, with two values each, give 40 entries.
    EXPECT_EQ(first.size(), 40u);
    EXPECT_EQ(run(11), first);
    // A different seed must change at least one recorded value.
    EXPECT_NE(run(12), first);
}

}  // namespace

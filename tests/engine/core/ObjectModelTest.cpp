/*
 * Tests the reference-counted object model: object IDs, retain and release, default copy and
 * equality, and how GEPoolManager's stack of autorelease pools drains. Each Probe puts its tag
 * into the current test's deaths vector when it is destroyed, so tests check both whether and in
 * what order objects die. SetUp and TearDown purge the pool manager, so every test starts with no
 * pool.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GEAutoreleasePool.h"
#include "engine/core/GECreate.h"
#include "engine/core/GEInteger.h"
#include "engine/core/GEObject.h"
#include "engine/core/GEPoolManager.h"
#include "tests/engine/core/DeathRecorder.h"

using namespace engine;

namespace {

// Points at the running test's deaths vector between SetUp and TearDown and is null otherwise;
// each Probe hands it to DeathRecorder along with its tag.
std::vector<int>* g_deaths = nullptr;

class Probe : public enginetest::DeathRecorder {
public:
    explicit Probe(int tag) : DeathRecorder(tag, g_deaths) {}
};

// Autoreleases a new probe from its destructor, as a node dropping a child might.
class AutoreleasingProbe : public Probe {
public:
    AutoreleasingProbe(int tag, int childTag) : Probe(tag), m_childTag(childTag) {}
    // The new child goes into whatever pool is current while this object is being released.
    ~AutoreleasingProbe() override { (new Probe(m_childTag))->autorelease(); }

private:
    int m_childTag;
};

// What a create function makes: a probe that needs no arguments.
class CreatedProbe : public Probe {
public:
    CreatedProbe() : Probe(7) {}
};

class ObjectModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        GEPoolManager::purgePoolManager();
        g_deaths = &deaths;
    }
    void TearDown() override {
        GEPoolManager::purgePoolManager();
        g_deaths = nullptr;
    }
    std::vector<int> deaths;
};

TEST_F(ObjectModelTest, IdsCountUpByOneAndNeverRepeat) {
    auto* first = new GEObject();
    const unsigned int firstID = first->getObjectID();
    auto* second = new GEObject();
    auto* third = new GEInteger(4);
    EXPECT_EQ(second->getObjectID(), firstID + 1);
    EXPECT_EQ(third->getObjectID(), firstID + 2);
    first->release();
    auto* fourth = new GEObject();
    // IDs are not reused: releasing the first object does not free its ID, so the fourth object
    // gets firstID + 3.
    EXPECT_EQ(fourth->getObjectID(), firstID + 3);
    second->release();
    third->release();
    fourth->release();
}

TEST_F(ObjectModelTest, ReferenceCountingDestroysAtZero) {
    auto* probe = new Probe(1);
    EXPECT_EQ(probe->retainCount(), 1u);
    probe->retain();
    EXPECT_EQ(probe->retainCount(), 2u);
    probe->release();
    EXPECT_TRUE(deaths.empty());
    probe->release();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

TEST_F(ObjectModelTest, UncopyableClassesCopyToNull) {
    GEObject plain;
    GEInteger integer(3);
    GEAutoreleasePool pool;
    EXPECT_EQ(plain.copy(), nullptr);
    EXPECT_EQ(integer.copy(), nullptr);
    EXPECT_EQ(pool.copy(), nullptr);
}

TEST_F(ObjectModelTest, EqualityIsIdentityByDefault) {
    GEInteger a(7);
    GEInteger b(7);
    EXPECT_TRUE(a.isEqual(&a));
    // b holds the same value as a but is a different object, so isEqual is false.
    EXPECT_FALSE(a.isEqual(&b));
}

TEST_F(ObjectModelTest, AutoreleaseBeforeAnyPoolCreatesOne) {
    GEPoolManager* manager = GEPoolManager::sharedPoolManager();
    // SetUp purged the manager, so no pool exists until autorelease makes one.
    EXPECT_EQ(manager->getCurrentPool(), nullptr);
    auto* probe = new Probe(1);
    EXPECT_EQ(probe->autorelease(), probe);
    ASSERT_NE(manager->getCurrentPool(), nullptr);
    EXPECT_EQ(manager->poolCount(), 1u);
    EXPECT_EQ(probe->retainCount(), 1u);
    EXPECT_TRUE(probe->isInAutoreleasePool());
}

TEST_F(ObjectModelTest, DrainReleasesNewestFirstAndKeepsTheOnlyPool) {
    GEPoolManager* manager = GEPoolManager::sharedPoolManager();
    manager->push();
    GEAutoreleasePool* pool = manager->getCurrentPool();
    for (int tag = 1; tag <= 3; ++tag) {
        (new Probe(tag))->autorelease();
    }
    auto* kept = new Probe(9);
    kept->autorelease();
    // kept sits in the pool with an extra retain, so the drain takes it from 2 to 1 and it
    // survives.
    kept->retain();

    manager->pop();
    // Objects die newest first: tags 3, 2, 1, the reverse of their autorelease order.
    EXPECT_EQ(deaths, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(manager->getCurrentPool(), pool);
    EXPECT_EQ(pool->count(), 0u);
    EXPECT_FALSE(kept->isInAutoreleasePool());
    kept->release();
    EXPECT_EQ(deaths.back(), 9);
}

TEST_F(ObjectModelTest, PopWithNoPoolDoesNothingAndNestedPopReturnsToTheOuterPool) {
    GEPoolManager* manager = GEPoolManager::sharedPoolManager();
    manager->pop();
    EXPECT_EQ(manager->getCurrentPool(), nullptr);

    manager->push();
    GEAutoreleasePool* outer = manager->getCurrentPool();
    (new Probe(1))->autorelease();
    manager->push();
    (new Probe(2))->autorelease();
    manager->pop();
    // Only the inner pool is drained, so only probe 2 dies and the outer pool becomes current
    // again.
    EXPECT_EQ(deaths, std::vector<int>{2});
    EXPECT_EQ(manager->getCurrentPool(), outer);
    EXPECT_EQ(manager->poolCount(), 1u);
    manager->pop();
    EXPECT_EQ(deaths, (std::vector<int>{2, 1}));
}

TEST_F(ObjectModelTest, ObjectAutoreleasedTwiceIsReleasedTwice) {
    auto* probe = new Probe(5);
    probe->retain();
    probe->autorelease();
    probe->autorelease();
    // Each autorelease adds its own entry, so the implicitly created pool holds the probe twice
    // and the pop releases it from 2 to 0.
    EXPECT_EQ(GEPoolManager::sharedPoolManager()->getCurrentPool()->count(), 2u);
    GEPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(deaths, std::vector<int>{5});
}

TEST_F(ObjectModelTest, ObjectAutoreleasedDuringTheDrainDiesInTheSameDrain) {
    GEPoolManager::sharedPoolManager()->push();
    (new AutoreleasingProbe(1, 2))->autorelease();
    GEPoolManager::sharedPoolManager()->pop();
    // Probe 1 dies first, then the same pop releases the child its destructor autoreleased,
    // leaving the pool empty.
    EXPECT_EQ(deaths, (std::vector<int>{1, 2}));
    EXPECT_EQ(GEPoolManager::sharedPoolManager()->getCurrentPool()->count(), 0u);
}

TEST_F(ObjectModelTest, ObjectDestroyedWhileInThePoolLeavesIt) {
    auto* probe = new Probe(1);
    probe->autorelease();
    probe->release();  // an unbalanced release: the pool must not release it again
    EXPECT_EQ(deaths, std::vector<int>{1});
    // The pool dropped its entry when the probe was destroyed, so the later pop has nothing to
    // release.
    EXPECT_EQ(GEPoolManager::sharedPoolManager()->getCurrentPool()->count(), 0u);
    GEPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(ObjectModelTest, PurgeReleasesWhatThePoolsStillHold) {
    GEPoolManager::sharedPoolManager()->push();
    (new Probe(1))->autorelease();
    GEPoolManager::sharedPoolManager()->push();
    (new Probe(2))->autorelease();
    GEPoolManager::purgePoolManager();
    // Purging releases what both pools hold: the outer pool's probe 1 before the inner pool's
    // probe 2.
    EXPECT_EQ(deaths, (std::vector<int>{1, 2}));
}

}  // namespace

TEST_F(ObjectModelTest, CreateHandsOutOnlyWhatItsInitSetUp) {
    GEPoolManager::sharedPoolManager()->push();
    GEAutoreleasePool* pool = GEPoolManager::sharedPoolManager()->getCurrentPool();
    // When the init callback returns false, the new object is destroyed at once and never reaches
    // the pool.
    EXPECT_EQ(createInitialised<CreatedProbe>([](CreatedProbe*) { return false; }), nullptr);
    EXPECT_EQ(deaths, std::vector<int>{7});
    EXPECT_EQ(pool->count(), 0u);

    CreatedProbe* made = createInitialised<CreatedProbe>([](CreatedProbe*) { return true; });
    ASSERT_NE(made, nullptr);
    // A successful create returns an autoreleased object with one reference, which the pool holds
    // until the pop.
    EXPECT_EQ(made->retainCount(), 1u);
    EXPECT_EQ(pool->count(), 1u);
    EXPECT_EQ(deaths.size(), 1u);
    GEPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(deaths, (std::vector<int>{7, 7}));
}

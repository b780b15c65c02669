#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/runner/RunnerTestSupport.h"
#include "engine/core/GEActionManager.h"
#include "engine/core/GEScheduler.h"
#include "game/runner/CharacterStateFeverEnd.h"
#include "game/runner/CharacterStateFeverStart.h"
#include "game/runner/PetChocoSmo.h"
#include "game/runner/PetMovementFollowing.h"
#include "game/runner/TWLCharacterStateFeverNormal.h"
#include "game/runner/TWPetStateFollow.h"

using engine::GEPoint;
using namespace VRKLibrary;

namespace {

// Where the runner's feet are drawn on the 480 x 320 design.
constexpr float kScreenX = 120.0f;
constexpr float kFloorY = 40.0f;

// A frame read back, asked about in design points from the bottom left.
class Frame {
public:
    explicit Frame(engine::EAGLView* view) {
        ok = view->readPixels(&m_pixels, &m_width, &m_height) && m_width == coursetest::kWindowWidth;
    }

    // The window pixels inside the design rectangle that pass the test.
    int count(float left, float bottom, float width, float height,
              const std::function<bool(const coursetest::Pixel&)>& test) const {
        int found = 0;
        for (int y = static_cast<int>(bottom * 2.0f); y < static_cast<int>((bottom + height) * 2.0f); ++y) {
            for (int x = static_cast<int>(left * 2.0f); x < static_cast<int>((left + width) * 2.0f); ++x) {
                if (x >= 0 && x < m_width && y >= 0 && y < m_height && test(at(x, y))) {
                    ++found;
                }
            }
        }
        return found;
    }
    // The same inside a ring around a centre, above the centre's height plus lift.
    int countInRing(float cx, float cy, float inner, float outer, float lift,
                    const std::function<bool(const coursetest::Pixel&)>& test) const {
        int found = 0;
        for (int y = static_cast<int>((cy + lift) * 2.0f); y < static_cast<int>((cy + outer) * 2.0f); ++y) {
            for (int x = static_cast<int>((cx - outer) * 2.0f); x < static_cast<int>((cx + outer) * 2.0f); ++x) {
                const float distance = std::hypot(static_cast<float>(x) / 2.0f - cx, static_cast<float>(y) / 2.0f - cy);
                if (distance >= inner && distance <= outer && x >= 0 && x < m_width && y >= 0 && y < m_height &&
                    test(at(x, y))) {
                    ++found;
                }
            }
        }
        return found;
    }

    bool ok = false;

private:
    coursetest::Pixel at(int x, int y) const {
        const int row = m_height - 1 - y;
        const std::size_t offset = (static_cast<std::size_t>(row) * m_width + x) * 4;
        return coursetest::Pixel{m_pixels[offset], m_pixels[offset + 1], m_pixels[offset + 2], m_pixels[offset + 3]};
    }

    std::vector<unsigned char> m_pixels;
    int m_width = 0;
    int m_height = 0;
};

bool purple(const coursetest::Pixel& p) {
    return p.b > p.g + 40 && p.r > p.g + 20;
}
bool reddish(const coursetest::Pixel& p) {
    return p.r > p.g + 40 && p.r > p.b + 40;
}
bool bright(const coursetest::Pixel& p) {
    return p.brightness() > 240;
}

// The runner with the real pet and the run's shared effect managers, drawn
// at the step rate of the game, the world scrolled so that the runner stays
// at one place on the screen.
class PetFeverScreenshotTest : public runnertest::RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        std::filesystem::create_directories(RUNNER_SCREENSHOT_DIR);
        // Actions and particles run with the director's clock, as in the game.
        director->getScheduler()->scheduleUpdateForTarget(director->getActionManager(),
                                                          engine::GEScheduler::kPrioritySystem, false);
        makeCourse();
        world->addChild(TWLEffectManager::sharedManager()->getNode());
        makeRunner();
        pet = std::make_unique<PetChocoSmo>();
        pet->init(101);
        pet->owner = runner.get();
        pet->changeState(TWPetStateFollow::sharedInstance());
        pet->setMovement(PetMovementFollowing::sharedInstance());
        runner->pet = pet.get();
        world->addChild(pet->getNode());
        world->addChild(TWBatchNodeEffectMgr::sharedManager()->getNode());
        for (TWLEffectManager* manager : {static_cast<TWLEffectManager*>(TWLEffectManager::sharedManager()),
                                          static_cast<TWLEffectManager*>(TWBatchNodeEffectMgr::sharedManager())}) {
            manager->targetNode = runner->getNode();
        }
        world->setPosition(GEPoint(kScreenX, kFloorY));
    }

    void TearDown() override {
        if (pet) {
            pet->getNode()->removeFromParent(true);
        }
        pet.reset();
        RunnerTest::TearDown();
    }

    void stepAndDraw(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            course->fixedUpdate(runnertest::kStep);
            runner->fixedUpdate(runnertest::kStep);
            pet->fixedUpdate(runnertest::kStep);
            TWBatchNodeEffectMgr::sharedManager()->fixedUpdate(runnertest::kStep);
            TWLEffectManager::sharedManager()->fixedUpdate(runnertest::kStep);
            course->frameUpdate(runnertest::kStep);
            runner->frameUpdate(runnertest::kStep);
            pet->frameUpdate(runnertest::kStep);
            director->getScheduler()->update(runnertest::kStep);
            world->setPositionX(kScreenX - runner->position->point.x);
            drawFrame();
        }
    }

    Frame shoot(const std::string& name) {
        EXPECT_TRUE(view->saveFrameToPNG(std::string(RUNNER_SCREENSHOT_DIR) + "/" + name + ".png"));
        Frame frame(view);
        EXPECT_TRUE(frame.ok) << "no frame to read";
        return frame;
    }

    // The pet's place on the screen.
    GEPoint petOnScreen() const {
        return GEPoint(kScreenX + pet->position->point.x - runner->position->point.x, kFloorY + pet->position->point.y);
    }

    std::unique_ptr<PetChocoSmo> pet;
};

TEST_F(PetFeverScreenshotTest, ThePetItsMagnetAuraAndTheFeverTrailAreDrawnAroundTheRunner) {
    stepAndDraw(40);
    ASSERT_EQ(stateId(), CharacterStateRun::kStateId);
    const GEPoint petBefore = petOnScreen();
    EXPECT_NEAR(petBefore.x, kScreenX - 61.0f, 0.01f);
    EXPECT_NEAR(petBefore.y, kFloorY + 60.0f, 0.01f);
    const Frame before = shoot("pet_following");
    // The pet floats behind the runner's head.
    EXPECT_GT(before.count(petBefore.x - 8.0f, petBefore.y - 8.0f, 16.0f, 16.0f, purple), 150);
    // Where the trail and the aura will be, nothing is drawn yet.
    const float trailLeft = kScreenX - 90.0f;
    EXPECT_EQ(before.count(trailLeft, kFloorY + 5.0f, 55.0f, 30.0f, bright), 0);
    EXPECT_EQ(before.countInRing(kScreenX, kFloorY + 85.0f, 30.0f, 46.0f, 15.0f, reddish), 0);

    // Fever: the leap, the fusion with its trail, then flight, sinking to the floor line.
    play->beginFever();
    runner->changeState(CharacterStateFeverStart::sharedInstance());
    for (int i = 0; i < 300 && stateId() != TWLCharacterStateFeverNormal::kStateId; ++i) {
        stepAndDraw();
    }
    ASSERT_EQ(stateId(), TWLCharacterStateFeverNormal::kStateId);
    ASSERT_EQ(TWLEffectManager::sharedManager()->objects.size(), 1u);
    // A magnet jelly in fever: the aura goes up around the pet, which keeps its fever place.
    runner->onMagnetJelly(405);
    stepAndDraw(60);
    ASSERT_FLOAT_EQ(runner->position->point.y, 0.0f);
    ASSERT_NE(pet->aura, nullptr);
    const GEPoint petNow = petOnScreen();
    EXPECT_NEAR(petNow.x, kScreenX, 0.01f);
    EXPECT_NEAR(petNow.y, kFloorY + 85.0f, 0.01f);

    const Frame fever = shoot("pet_magnet_fever_trail");
    // The runner, flying low, in its fever colours.
    EXPECT_GT(fever.count(kScreenX - 12.0f, kFloorY + 5.0f, 24.0f, 30.0f, reddish), 100);
    // The pet above it.
    EXPECT_GT(fever.count(petNow.x - 8.0f, petNow.y - 8.0f, 16.0f, 16.0f, purple), 150);
    // The aura's red rings around the pet, clear of the pet's own picture.
    EXPECT_GT(fever.countInRing(petNow.x, petNow.y, 30.0f, 46.0f, 15.0f, reddish), 40);
    // The trail of light left behind the runner.
    EXPECT_GT(fever.count(trailLeft, kFloorY + 5.0f, 55.0f, 30.0f, bright), 60);

    // The fever ends: the trail goes at once, the aura stays with the magnet.
    runner->changeState(CharacterStateFeverEnd::sharedInstance());
    stepAndDraw();
    EXPECT_TRUE(TWLEffectManager::sharedManager()->objects.empty());
    EXPECT_NE(pet->aura, nullptr);
}

}  // namespace

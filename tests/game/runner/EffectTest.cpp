/*
 * Exercises the shared effect managers (normal, result, batch-node, particle and game-HUD) inside
 * the runner test scene. addEffect builds an effect from a type number, adds it to the manager's
 * objects and puts its node under the manager's node. stepManager advances it by calling the
 * manager's fixedUpdate and then the scheduler, which drives actions and particles. removeEffect
 * and setFinished mark an effect as finished, and the manager deletes finished effects on its next
 * fixedUpdate. An effect that follows an object reports its own removal to that object through
 * onObjectRemoved, and forgets the object when told it is gone. SetUp first puts the action
 * manager back on the director's clock so that effect actions advance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/runner/RunnerTestSupport.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEActionManager.h"
#include "engine/core/GEScheduler.h"
#include "engine/render/GEParticleBatchNode.h"
#include "engine/render/GEParticleSystem.h"
#include "engine/render/GESpriteBatchNode.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/course/JellyBeanObject.h"
#include "game/course/TWLJellyObject.h"
#include "game/runner/EffectCharCorpse.h"
#include "game/runner/EffectHudShieldMovingIcon.h"
#include "game/runner/EffectItemJellyName.h"
#include "game/runner/EffectJellyStar.h"
#include "game/runner/EffectMagnetPetAura.h"
#include "game/runner/EffectResultMovingScoreIcon.h"
#include "game/runner/EffectTestParticle.h"
#include "game/runner/EffectTestParticle2.h"
#include "game/runner/EffectTransformBearBeanLight.h"
#include "game/runner/TWLCourseEffectHooks.h"
#include "game/runner/TWLEffect.h"

using engine::GEPoint;
using namespace VRKLibrary;

namespace {

// An object that keeps what it heard of objects going away.
class Listener : public VRKBaseObject {
public:
    // Both updates are left empty; the listener exists only to be followed and told.
    void fixedUpdate(float) override {}
    void frameUpdate(float) override {}
    // Records each object reported as going, in the order the reports arrive, so tests can count
    // the notifications and compare the pointers.
    void onObjectRemoved(VRKBaseObject* other) override { removed.push_back(other); }

    std::vector<VRKBaseObject*> removed;
};

// The shared effect managers with the shipped effect sheets, in the scene.
class EffectTest : public runnertest::RunnerTest {
protected:
    // Stops if the runner scene failed to build, since every test needs it.
    void SetUp() override {
        RunnerTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Actions run with the director's clock, as in the game (an earlier test's purge unscheduled them).
        director->getScheduler()->scheduleUpdateForTarget(director->getActionManager(),
                                                          engine::GEScheduler::kPrioritySystem, false);
    }
    // Steps the manager n times at 60 Hz, with the actions and particles of each step.
    void stepManager(TWLEffectManager* manager, int steps = 1) {
        // The manager's own step comes first, then the scheduler, so an effect's time and its
        // finished flag are updated before its actions run for that step.
        for (int i = 0; i < steps; ++i) {
            manager->fixedUpdate(runnertest::kStep);
            director->getScheduler()->update(runnertest::kStep);
        }
    }
    // Puts a manager's node into the scene, as the run screen puts it into its layer.
    template <typename Manager>
    Manager* shown(Manager* manager) {
        // Shared managers can already sit in the scene, so a node that already has a parent is not
        // added again.
        if (manager->getNode()->getParent() == nullptr) {
            world->addChild(manager->getNode());
        }
        return manager;
    }
    // Counts plays of the result score sound. The tests check it to see when an icon's ending ran.
    int arrivals() { return played("Result_AdditionalScore"); }
    // Assumes that the effect's node supports opacity. The cast gives null for a node that does
    // not.
    static unsigned char opacityOf(TWLEffect* effect) {
        return dynamic_cast<engine::GERGBAProtocol*>(effect->getNode())->getOpacity();
    }
    static bool inList(TWLEffectManager* manager, TWLEffect* effect) {
        return std::find(manager->objects.begin(), manager->objects.end(), effect) != manager->objects.end();
    }
};

// Types outside the range give nullptr and leave the manager and its node empty. Types inside the
// range are first checked against the class and image they should build, and then all types in the
// range are checked for consistent ids and placement.
TEST_F(EffectTest, EveryTypeFromOneTo34MakesItsEffectAndNoOtherTypeMakesOne) {
    TWLNormalEffectManager* manager = shown(TWLNormalEffectManager::sharedManager());
    engine::GENode* target = engine::GENode::create();
    manager->targetNode = target;
    for (int type : {0, 35, -1, 1000}) {
        EXPECT_EQ(manager->addEffect(type, GEPoint(10.0f, 20.0f), 1.0f), nullptr) << type;
    }
    EXPECT_TRUE(manager->objects.empty());
    EXPECT_EQ(runnertest::childCount(manager->getNode()), 0u);

    const std::vector<std::pair<int, std::function<bool(TWLEffect*)>>> kinds = {
        {1, [](TWLEffect* e) { auto* s = dynamic_cast<EffectJellyStar*>(e); return s && s->imageName == "bq_game_eff_wh_0.png"; }},
        {8, [](TWLEffect* e) { auto* s = dynamic_cast<EffectJellyStar*>(e); return s && s->imageName == "bq_game_eff_pu_0.png"; }},
        {9, [](TWLEffect* e) { auto* b = dynamic_cast<EffectItemJellyName*>(e); return b && b->imageName == "effect01_shield_text.png"; }},
        {15, [](TWLEffect* e) { auto* b = dynamic_cast<EffectItemJellyName*>(e); return b && b->imageName == "effect07_sjelly_text.png"; }},
        {18, [](TWLEffect* e) { return dynamic_cast<EffectMagnetPetAura*>(e) != nullptr; }},
        {20, [](TWLEffect* e) { return dynamic_cast<EffectTransformBearBeanLight*>(e) != nullptr; }},
        {24, [](TWLEffect* e) { return dynamic_cast<EffectHudShieldMovingIcon*>(e) != nullptr; }},
        {27, [](TWLEffect* e) { return dynamic_cast<EffectResultMovingScoreIcon*>(e) != nullptr; }},
        {30, [](TWLEffect* e) { return dynamic_cast<EffectTestParticle*>(e) != nullptr && e->id == TWLEffect::kParticleObjectId; }},
        {31, [](TWLEffect* e) { return dynamic_cast<EffectTestParticle2*>(e) != nullptr; }},
        {34, [](TWLEffect* e) { return dynamic_cast<EffectCharCorpse*>(e) != nullptr && e->id == TWLEffect::kObjectId; }},
    };
    for (const auto& [type, isItsKind] : kinds) {
        SCOPED_TRACE(type);
        TWLEffect* effect = manager->addEffect(type, GEPoint(10.0f, 20.0f), 1.0f);
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(isItsKind(effect));
    }
    // Every effect is made with the same point and duration. Each one is appended at the back of
    // the manager's list, and its node is parented to the manager's node.
    for (int type = TWLEffectManager::kFirstType; type <= TWLEffectManager::kLastType; ++type) {
        SCOPED_TRACE(type);
        TWLEffect* effect = manager->addEffect(type, GEPoint(10.0f, 20.0f), 1.0f);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->typeId, type);
        EXPECT_EQ(effect->getEffectType(), type);
        // Every new effect follows the manager's target node, and nothing else yet.
        EXPECT_EQ(effect->followedNode, target);
        EXPECT_EQ(effect->followedObject, nullptr);
        EXPECT_FALSE(effect->following);
        EXPECT_EQ(effect->getNode()->getParent(), manager->getNode());
        EXPECT_EQ(manager->objects.back(), effect);
    }
}

// The duration is 0.5 s, which is 30 steps of 1/60 s. The target (300, 200) is read when the icon
// is made, so the later target at (-1000, -1000) does not move it.
TEST_F(EffectTest, AHalfSecondIconFinishesOnceAtStepThirtyOneStepShortOfItsCounter) {
    TWLResultEffectManager* manager = shown(TWLResultEffectManager::sharedManager());
    EffectResultMovingScoreIcon::setTargetPosition(GEPoint(300.0f, 200.0f));
    TWLEffect* icon = manager->addEffect(27, GEPoint(0.0f, 50.0f), 0.5f);
    ASSERT_NE(icon, nullptr);
    // A target set later is for later icons only.
    EffectResultMovingScoreIcon::setTargetPosition(GEPoint(-1000.0f, -1000.0f));
    engine::GENode* picture = icon->getNode();
    // The node is retained so it can still be read after the manager deletes the icon; the
    // matching release is at the end.
    picture->retain();
    EXPECT_EQ(opacityOf(icon), 180);

    // After 29 steps the icon is unfinished and no score sound has played. The 30th step finishes
    // it and plays the sound once.
    stepManager(manager, 29);
    EXPECT_FALSE(icon->finished);
    EXPECT_EQ(arrivals(), 0);
    stepManager(manager);
    EXPECT_TRUE(icon->finished);
    EXPECT_EQ(arrivals(), 1);
    // Placed from the time before the step: 29 of 30 steps of the way.
    EXPECT_NEAR(picture->getPositionX(), 300.0f * 29.0f / 30.0f, 0.01f);
    // The icon went from (0, 50) towards (300, 200), so 29/30 of the way is x = 290 and y = 50 +
    // 145 = 195.
    EXPECT_NEAR(picture->getPositionY(), 50.0f + 150.0f * 29.0f / 30.0f, 0.01f);
    EXPECT_EQ(picture->getParent(), manager->getNode());

    // The next step deletes it without stepping it again.
    stepManager(manager);
    // Deletion also takes the node out of the manager's node, and the ending does not play a
    // second time.
    EXPECT_TRUE(manager->objects.empty());
    EXPECT_EQ(picture->getParent(), nullptr);
    EXPECT_NEAR(picture->getPositionX(), 300.0f * 29.0f / 30.0f, 0.01f);
    EXPECT_EQ(arrivals(), 1);
    picture->release();
}

// removeEffect marks the effect finished right away, but its node stays drawn until the next
// manager step deletes it.
TEST_F(EffectTest, ARemovedEffectStaysDrawnUntilTheNextStepAndNeverFinishes) {
    TWLResultEffectManager* manager = shown(TWLResultEffectManager::sharedManager());
    TWLEffect* icon = manager->addEffect(28, GEPoint(0.0f, 0.0f), 0.5f);
    TWLEffect* other = TWLNormalEffectManager::sharedManager()->addEffect(29, GEPoint(0.0f, 0.0f), 0.5f);
    ASSERT_NE(icon, nullptr);
    manager->removeEffect(icon);
    // Not this manager's: ignored.
    manager->removeEffect(other);
    manager->removeEffect(nullptr);
    EXPECT_TRUE(icon->finished);
    EXPECT_FALSE(other->finished);
    EXPECT_EQ(icon->getNode()->getParent(), manager->getNode());
    stepManager(manager);
    EXPECT_TRUE(manager->objects.empty());
    // A removal through the manager does not run the icon's ending, so no score sound plays.
    EXPECT_EQ(arrivals(), 0);

    // An owner's ending runs the effect's own ending, once.
    other->setFinished(true, true);
    other->setFinished(true, true);
    EXPECT_EQ(arrivals(), 1);
    TWLEffect* quiet = manager->addEffect(29, GEPoint(0.0f, 0.0f), 0.5f);
    // Finishing without the ending and then asking again with it still plays nothing. The first
    // call decides, and 40 steps later the count is unchanged.
    quiet->setFinished(true, false);
    quiet->setFinished(true, true);
    stepManager(manager, 40);
    EXPECT_EQ(arrivals(), 1);
}

// kEndless marks the effect endless. After 600 steps (10 s), the effect is still unfinished and
// still in the list.
TEST_F(EffectTest, AnEndlessEffectLastsUntilItsOwnerEndsIt) {
    TWBatchNodeEffectMgr* manager = shown(TWBatchNodeEffectMgr::sharedManager());
    TWLEffect* aura = manager->addEffect(18, GEPoint(0.0f, 0.0f), TWLEffect::kEndless);
    ASSERT_NE(aura, nullptr);
    EXPECT_TRUE(aura->endless);
    stepManager(manager, 600);
    EXPECT_FALSE(aura->finished);
    EXPECT_TRUE(inList(manager, aura));
    // Its animation loops on.
    EXPECT_EQ(aura->getSprite()->animationName, "effect05_magnet0");
    EXPECT_FALSE(aura->getSprite()->finished);
    // Only the owner's call ends it; the next step then deletes it.
    aura->setFinished(true, true);
    stepManager(manager);
    EXPECT_TRUE(manager->objects.empty());
}

// Two trails of type 30 and one effect of type 31 are each a child of the particle manager's node.
TEST_F(EffectTest, TheFeverTrailsGoAtOnceByType) {
    TWLEffectManager* manager = shown(TWLEffectManager::sharedManager());
    TWLEffect* first = manager->addEffect(30, GEPoint(0.0f, 0.0f), TWLEffect::kEndless);
    TWLEffect* second = manager->addEffect(30, GEPoint(50.0f, 0.0f), TWLEffect::kEndless);
    TWLEffect* other = manager->addEffect(31, GEPoint(0.0f, 0.0f), TWLEffect::kEndless);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The trails are particle systems drawn in the manager's particle batch.
    EXPECT_NE(dynamic_cast<engine::GEParticleSystem*>(first->getNode()), nullptr);
    EXPECT_EQ(first->getNode()->getParent(), manager->getNode());
    EXPECT_EQ(runnertest::childCount(manager->getNode()), 3u);
    stepManager(manager, 10);

    // Both type-30 trails go in a single call and the type-31 effect remains. A second call finds
    // no type-30 trails and changes nothing.
    manager->removeEffectsOfType(30);
    EXPECT_EQ(manager->objects.size(), 1u);
    EXPECT_EQ(manager->objects.front(), other);
    EXPECT_EQ(runnertest::childCount(manager->getNode()), 1u);
    manager->removeEffectsOfType(30);
    EXPECT_EQ(manager->objects.size(), 1u);
}

// The trail is placed at an offset of (5, 25) from the target node, not at the point it was made
// with. At (100, 40) that gives (105, 65), and after the node moves to (400, 0) it gives (405,
// 25).
TEST_F(EffectTest, TheTrailKeepsToTheTargetNode) {
    TWLEffectManager* manager = shown(TWLEffectManager::sharedManager());
    engine::GENode* runnerNode = engine::GENode::create();
    runnerNode->setPosition(GEPoint(100.0f, 40.0f));
    manager->targetNode = runnerNode;
    TWLEffect* trail = manager->addEffect(30, GEPoint(200.0f, 40.0f), TWLEffect::kEndless);
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->frameUpdateEnabled);
    stepManager(manager);
    EXPECT_TRUE(trail->getNode()->getPosition().equals(GEPoint(105.0f, 65.0f)));
    runnerNode->setPosition(GEPoint(400.0f, 0.0f));
    stepManager(manager);
    EXPECT_TRUE(trail->getNode()->getPosition().equals(GEPoint(405.0f, 25.0f)));
}

TEST_F(EffectTest, AGoingEffectTellsTheObjectItFollows) {
    TWBatchNodeEffectMgr* manager = shown(TWBatchNodeEffectMgr::sharedManager());
    Listener listener;
    listener.position = std::make_unique<VRKBasePosition>();
    listener.position->point = GEPoint(30.0f, 40.0f);

    // The object that the listener is told about is getEffectObject(), which is kept here for
    // comparison after the puff is gone.
    TWLEffect* puff = manager->addEffect(19, GEPoint(0.0f, 0.0f), 0.1f);
    VRKBaseObject* puffObject = puff->getEffectObject();
    // Following an object clears any followed node. followTarget then places the effect at the
    // object's point.
    puff->setFollowedObject(&listener);
    EXPECT_TRUE(puff->following);
    EXPECT_EQ(puff->followedNode, nullptr);
    puff->followTarget();
    EXPECT_TRUE(puff->getNode()->getPosition().equals(GEPoint(30.0f, 40.0f)));
    // The puff's 0.1 s is about six steps, so eight steps are enough for it to finish and be
    // deleted, which sends exactly one notification.
    stepManager(manager, 8);
    ASSERT_EQ(listener.removed.size(), 1u);
    EXPECT_EQ(listener.removed[0], puffObject);

    // Emptying the manager tells too; an effect that let go tells nobody.
    TWLEffect* shield = manager->addEffect(16, GEPoint(0.0f, 0.0f), 0.5f);
    VRKBaseObject* shieldObject = shield;
    TWLEffect* loose = manager->addEffect(16, GEPoint(0.0f, 0.0f), 0.5f);
    // With an offset of (20, 40), the shield sits at (30 + 20, 40 + 40) = (50, 80).
    shield->setFollowedObject(&listener, GEPoint(20.0f, 40.0f));
    loose->setFollowedObject(&listener, GEPoint(0.0f, 0.0f));
    // Following null lets go of the listener, so when this effect is deleted there is no
    // notification: removeAllObjects brings the count only to 2.
    loose->setFollowedObject(nullptr, GEPoint(0.0f, 0.0f));
    shield->followTarget(0.0f);
    EXPECT_TRUE(shield->getNode()->getPosition().equals(GEPoint(50.0f, 80.0f)));
    manager->removeAllObjects();
    ASSERT_EQ(listener.removed.size(), 2u);
    EXPECT_EQ(listener.removed[1], shieldObject);
    EXPECT_EQ(runnertest::childCount(manager->getNode()), 0u);

    // A followed object that went first is forgotten.
    TWLEffect* last = manager->addEffect(19, GEPoint(0.0f, 0.0f), 0.1f);
    {
        Listener gone;
        last->setFollowedObject(&gone);
        // Telling the effect that its followed object is gone clears followedObject before that
        // object is destroyed. The later deletion therefore reports to nobody.
        last->onObjectRemoved(&gone);
    }
    EXPECT_EQ(last->followedObject, nullptr);
    stepManager(manager, 8);
    EXPECT_TRUE(manager->objects.empty());
}

TEST_F(EffectTest, TheLightOverATurningBeanEndsWithTheBean) {
    // Installs the effect hooks so that turning a bean makes its light effect. The test's usual
    // hooks are put back at the end.
    TWLCourseEffectHooks effects;
    TWLCourseServices::getInstance()->setHooks(&effects);
    TWBatchNodeEffectMgr* manager = shown(TWBatchNodeEffectMgr::sharedManager());

    // The light goes first: the bean forgets it.
    std::unique_ptr<TWLJellyObject> bean(TWLJellyObject::create(TWLJellyObject::kBean, 1, 300.0f, 50.0f));
    // updateTransform makes the bean start turning and create its light, which follows the bean.
    bean->updateTransform(100.0f, 0.0f);
    auto* turning = static_cast<JellyBeanObject*>(bean.get());
    ASSERT_NE(turning->transformEffect, nullptr);
    auto* light = dynamic_cast<EffectTransformBearBeanLight*>(turning->transformEffect);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->followedObject, bean.get());
    // After 31 steps the light has ended on its own. The bean's pointer to it is cleared as it
    // goes.
    stepManager(manager, 31);
    EXPECT_TRUE(manager->objects.empty());
    EXPECT_EQ(turning->transformEffect, nullptr);

    // The bean goes first: the light finishes with it and goes at the next step.
    std::unique_ptr<TWLJellyObject> second(TWLJellyObject::create(TWLJellyObject::kBean, 1, 300.0f, 50.0f));
    second->updateTransform(100.0f, 0.0f);
    TWLCourseEffect* secondLight = static_cast<JellyBeanObject*>(second.get())->transformEffect;
    ASSERT_NE(secondLight, nullptr);
    auto* lightEffect = static_cast<EffectTransformBearBeanLight*>(secondLight);
    stepManager(manager, 2);
    // Destroying the bean finishes the light and clears the light's followed object at once. The
    // light's node is deleted on the next step.
    second.reset();
    EXPECT_TRUE(lightEffect->finished);
    EXPECT_EQ(lightEffect->followedObject, nullptr);
    stepManager(manager);
    EXPECT_TRUE(manager->objects.empty());
    TWLCourseServices::getInstance()->setHooks(&courseHooks);
}

TEST_F(EffectTest, StarsShowTheirColourAndFadeOverTheirLife) {
    TWBatchNodeEffectMgr* manager = shown(TWBatchNodeEffectMgr::sharedManager());
    // Type 2 shows the yellow star frame at the given point and starts at opacity 90.
    TWLEffect* star = manager->addEffect(2, GEPoint(40.0f, 60.0f), 0.7f);
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->getSprite()->isFrameDisplayed(
        engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("bq_game_eff_ye_0.png")));
    EXPECT_TRUE(star->getNode()->getPosition().equals(GEPoint(40.0f, 60.0f)));
    EXPECT_EQ(opacityOf(star), 90);
    // The duration is 0.7 s, which is 42 steps, so 21 steps is half its life.
    stepManager(manager, 21);
    // Half its life gone: half of full opacity.
    EXPECT_NEAR(opacityOf(star), 127, 1);
    stepManager(manager, 20);
    // After 41 of its 42 steps it is almost transparent but not yet finished.
    EXPECT_LE(opacityOf(star), 10);
    EXPECT_FALSE(star->finished);

    // The boost's flame fades the same way from full; the double-jump puff sits a little off.
    TWLEffect* flame = manager->addEffect(17, GEPoint(0.0f, 0.0f), 0.5f);
    TWLEffect* puff = manager->addEffect(21, GEPoint(100.0f, 0.0f), 0.3f);
    EXPECT_EQ(opacityOf(flame), 255);
    // The double-jump puff is placed 10 to the right of and 20 above the point it was asked for.
    EXPECT_TRUE(puff->getNode()->getPosition().equals(GEPoint(110.0f, 20.0f)));
    EXPECT_EQ(puff->getSprite()->animationName, "effect_double_jump0");
    // The flame lasts 0.5 s, which is 30 steps, so after 15 steps it has faded from 255 to about
    // half.
    stepManager(manager, 15);
    EXPECT_NEAR(opacityOf(flame), 127, 1);
}

TEST_F(EffectTest, ABannerNearTheTopOfTheScreenRisesLessSoItStaysOnTheScreen) {
    TWBatchNodeEffectMgr* manager = shown(TWBatchNodeEffectMgr::sharedManager());
    // Both banners are asked for 5 s, but a banner's duration is set to 1 s; it starts at scale
    // 0.5.
    TWLEffect* low = manager->addEffect(13, GEPoint(100.0f, 100.0f), 5.0f);
    TWLEffect* high = manager->addEffect(13, GEPoint(100.0f, 290.0f), 5.0f);
    ASSERT_NE(low, nullptr);
    // A banner lasts one second whatever it was started with.
    EXPECT_FLOAT_EQ(low->duration, 1.0f);
    EXPECT_FLOAT_EQ(low->getNode()->getScale(), 0.5f);
    const float height = high->getNode()->getContentSize().height;
    ASSERT_GT(height, 0.0f);
    stepManager(manager, 20);
    // After 20 steps the low banner has moved from (100, 100) to (300, 170), a rise of 70, and has
    // grown to full scale.
    EXPECT_NEAR(low->getNode()->getPositionX(), 300.0f, 0.01f);
    EXPECT_NEAR(low->getNode()->getPositionY(), 170.0f, 0.01f);
    EXPECT_FLOAT_EQ(low->getNode()->getScale(), 1.0f);
    const float highY = high->getNode()->getPositionY();
    // The high banner starts at 290 and rises less than the low banner's 70.
    EXPECT_GT(highY, 290.0f);
    EXPECT_LT(highY, 360.0f);
    // Measured as at its start, its top ends below the design screen's top.
    EXPECT_LT(highY + height * 0.5f, static_cast<float>(TWLAppConfig::getDesignHeight()) + 1.0f);
    // It fades out in its last half second and is over after one.
    stepManager(manager, 41);
    EXPECT_EQ(opacityOf(low), 0);
    EXPECT_TRUE(low->finished);
}

// Asking twice gives the same manager, and each manager was set up once, with a use count of 1.
TEST_F(EffectTest, SharedManagersAreMadeOnceWithTheirResourcesLoadedOnce) {
    TWBatchNodeEffectMgr* batch = TWBatchNodeEffectMgr::sharedManager();
    EXPECT_EQ(TWBatchNodeEffectMgr::sharedManager(), batch);
    EXPECT_EQ(batch->useCount, 1);
    EXPECT_TRUE(batch->isLoaded());
    EXPECT_TRUE(batch->frameUpdateEnabled);
    EXPECT_NE(dynamic_cast<engine::GESpriteBatchNode*>(batch->getNode()), nullptr);
    const auto& sheets = VRKUtils::getInstance()->loadedSheets;
    EXPECT_EQ(std::count(sheets.begin(), sheets.end(), "effect"), 1);
    for (const char* name : {"effect01_shield0", "effect05_magnet0", "effect06_coin0", "effect07_sjelly0",
                             "effect_double_jump0"}) {
        EXPECT_NE(VRKAnimationManager::getInstance()->findAnimation(name), nullptr) << name;
    }

    TWLGameHudEffectManager* hud = TWLGameHudEffectManager::sharedManager();
    EXPECT_EQ(TWLGameHudEffectManager::sharedManager(), hud);
    EXPECT_EQ(hud->useCount, 1);
    // The HUD manager loads the effect sheet as well, so the sheet is now listed twice, once for
    // each manager that uses it.
    EXPECT_EQ(std::count(sheets.begin(), sheets.end(), "effect"), 2);
    for (const char* name : {"bq_game_eff_bonus_all0", "bq_game_eff_bonus0", "play_restart0", "play_restart20"}) {
        EXPECT_NE(VRKAnimationManager::getInstance()->findAnimation(name), nullptr) << name;
    }
    TWLResultEffectManager* result = TWLResultEffectManager::sharedManager();
    EXPECT_EQ(TWLResultEffectManager::sharedManager(), result);
    EXPECT_EQ(std::count(sheets.begin(), sheets.end(), "result_effect"), 1);

    TWLEffectManager* particles = TWLEffectManager::sharedManager();
    EXPECT_EQ(TWLEffectManager::sharedManager(), particles);
    EXPECT_EQ(particles->useCount, 1);
    EXPECT_TRUE(particles->isLoaded());
    EXPECT_NE(dynamic_cast<engine::GEParticleBatchNode*>(particles->getNode()), nullptr);
    TWLNormalEffectManager* normal = TWLNormalEffectManager::sharedManager();
    EXPECT_EQ(TWLNormalEffectManager::sharedManager(), normal);
    // The normal manager is a distinct instance from the particle manager, and its node is not a
    // particle batch node.
    EXPECT_NE(static_cast<TWLEffectManager*>(normal), particles);
    EXPECT_EQ(dynamic_cast<engine::GEParticleBatchNode*>(normal->getNode()), nullptr);

    // A batch manager that goes takes its animations and its hold on the sheet with it.
    TWBatchNodeEffectMgr::purgeSharedManager();
    EXPECT_EQ(VRKAnimationManager::getInstance()->findAnimation("effect05_magnet0"), nullptr);
    EXPECT_EQ(std::count(sheets.begin(), sheets.end(), "effect"), 1);
    EXPECT_NE(TWBatchNodeEffectMgr::sharedManager(), nullptr);
}

TEST_F(EffectTest, EffectsOfOneManagerDrawInTheOrderTheyWereMade) {
    TWLGameHudEffectManager* manager = shown(TWLGameHudEffectManager::sharedManager());
    // The world is moved to the origin so that scene points match the pixels that pixelAt reads.
    world->setPosition(GEPoint(0.0f, 0.0f));
    // Nodes are children in the order their effects were made, so the later effect draws on top.
    TWLEffect* under = manager->addEffect(22, GEPoint(240.0f, 160.0f), 0.3f);
    TWLEffect* over = manager->addEffect(24, GEPoint(240.0f, 160.0f), 0.2f);
    engine::GEArray* drawn = manager->getNode()->getChildren();
    ASSERT_EQ(drawn->count(), 2u);
    EXPECT_EQ(drawn->objectAtIndex(0), under->getNode());
    EXPECT_EQ(drawn->objectAtIndex(1), over->getNode());
    EXPECT_EQ(under->getSprite()->animationName, "bq_game_eff_bonus0");
    // The shield icon, drawn last, covers the flash where they meet.
    drawFrame();
    // The pixel at the shared centre, with both effects drawn.
    const coursetest::Pixel top = pixelAt(240.0f, 160.0f);
    TWLEffect* alone = manager->addEffect(24, GEPoint(240.0f, 160.0f), 0.2f);
    manager->removeEffect(under);
    manager->removeEffect(over);
    // A zero-length step deletes the two removed effects without advancing the new icon.
    manager->fixedUpdate(0.0f);
    ASSERT_EQ(manager->objects.size(), 1u);
    ASSERT_EQ(manager->objects.front(), alone);
    drawFrame();
    // With the icon alone the centre pixel is nearly the same (within 8), so the icon covered the
    // flash there. The brightness check keeps the comparison from passing on an empty picture.
    EXPECT_TRUE(coursetest::near(pixelAt(240.0f, 160.0f), top, 8)) << pixelAt(240.0f, 160.0f) << " " << top;
    EXPECT_GT(top.brightness(), 60);
}

TEST_F(EffectTest, TheCorpseLiesAsTheCharacterInPlayAndFades) {
    TWLNormalEffectManager* manager = shown(TWLNormalEffectManager::sharedManager());
    TWLEffect* corpse = manager->addEffect(34, GEPoint(80.0f, 0.0f), 5.0f);
    ASSERT_NE(corpse, nullptr);
    // Index 22 of the current character's animation names is the lying animation that the corpse
    // loops.
    const std::string lying = TWLCharAniNameContainerManager::getInstance()->getCurrentContainer()->getName(22);
    EXPECT_EQ(lying, "ch01x2_115");
    EXPECT_EQ(corpse->getSprite()->animationName, lying);
    EXPECT_TRUE(corpse->getSprite()->loop);
    // The anchor is at the bottom centre, so the corpse lies on the given point.
    EXPECT_TRUE(corpse->getNode()->getAnchorPoint().equals(GEPoint(0.5f, 0.0f)));
    EXPECT_EQ(opacityOf(corpse), 255);
    // Over its 5 s life (300 steps) the opacity falls to about half after 150 steps, and the
    // effect is finished after 300.
    stepManager(manager, 150);
    EXPECT_NEAR(opacityOf(corpse), 127, 1);
    stepManager(manager, 150);
    EXPECT_TRUE(corpse->finished);
}

}  // namespace

/*
 * Builds the course's collectable jellies by id and gives them their shared behaviour: placement
 * with the tuning's collision box, the pet's pull and the runner's magnet pull, the pet's
 * transform roll, scoring from the stat table, and collecting. create picks the subclass and then
 * calls setup, which asks the subclass for its sprite; subclasses supply createSprite and
 * onCollected, and finishCollect hides and marks the jelly and plays its effects and sound for a
 * subclass to call. The public flags collected, petState, big and attracted are shared with
 * whoever drives the jellies, and moves here go through moveTo so the position record and the
 * sprite stay together.
 */
#include "game/course/TWLJellyObject.h"

#include <cmath>

#include "game/course/JellyAlphabetObject.h"
#include "game/course/JellyBeanObject.h"
#include "game/course/JellyCoinObject.h"
#include "game/course/JellyFeverComboObject.h"
#include "game/course/JellyGiganticGingerObject.h"
#include "game/course/JellyGoldObject.h"
#include "game/course/JellyInvincibleBoostObject.h"
#include "game/course/JellyLargeEnergyObject.h"
#include "game/course/JellyMagnetObject.h"
#include "game/course/JellyShieldObject.h"
#include "game/course/JellySmallEnergyObject.h"
#include "game/course/JellyTransformBearBeanObject.h"
#include "game/course/JellyTransformSilverObject.h"
#include "game/course/TWLCourseEffect.h"
#include "game/course/TWLCourseHooks.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLGetJellyProtocol.h"
#include "game/course/TWLJellyStatData.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/course/TWLJellyTuning.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKGESprite.h"
#include "game/foundation/VRKProbabilityHelper.h"

namespace VRKLibrary {

namespace {

constexpr float kStarTime = 0.7f;
constexpr float kBannerTime = 1.0f;
constexpr float kShieldIconTime = 0.2f;
constexpr int kTipTypeItem = 3;
// The pet pulls jellies up to this far ahead of it, and this far above or below.
constexpr float kPullReach = 160.0f;
constexpr float kPullHeight = 150.0f;
// In attractTo, a vertical offset smaller than this in either direction leaves y alone, so a jelly
// nearly level with the point moves only along x.
constexpr float kLevelBand = 5.0f;
// setBig multiplies the sprite's scale by this and divides it back, and getScore multiplies the
// score by kBigScoreFactor.
constexpr float kBigScale = 1.5f;
constexpr int kBigScoreFactor = 5;

// Compared as whole numbers, as the steps are: |trunc(a)| <= |trunc(b)|.
bool wholeStepFits(float step, float distance) {
    // Example: step 6.8 and distance -9.5 compare 6 with 9, so the step fits; step 12.0 and
    // distance 11.9 compare 12 with 11, so it does not.
    return std::fabs(std::trunc(step)) <= std::fabs(std::trunc(distance));
}

// The part of a magnet step along one axis: the step with the distance's
// sign, or the whole distance when the step would pass the point.
float magnetStep(float step, float distance) {
    // Example: step 6.8 with distance -30 gives -6.8; step 16 with distance 12 gives 12, so the
    // jelly lands on the point instead of passing it.
    return wholeStepFits(step, distance) ? std::copysign(step, distance) : distance;
}

}  // namespace

// Unknown ids return null before anything is set up. setup runs here, after the subclass is fully
// built, because it calls the pure virtual createSprite, which cannot reach the subclass from
// inside the base constructor.
TWLJellyObject* TWLJellyObject::create(int jellyId, int aux, float x, float y) {
    TWLJellyObject* jelly = nullptr;
    switch (jellyId) {
        case kShield:
            jelly = new JellyShieldObject();
            break;
        case kFeverCombo:
            jelly = new JellyFeverComboObject();
            break;
        case kInvincibleBoost:
            jelly = new JellyInvincibleBoostObject();
            break;
        case kGiganticGinger:
            jelly = new JellyGiganticGingerObject();
            break;
        case kMagnet:
            jelly = new JellyMagnetObject();
            break;
        case kTransformSilver:
            jelly = new JellyTransformSilverObject();
            break;
        case kTransformBearBean:
            jelly = new JellyTransformBearBeanObject();
            break;
        case kSmallEnergy:
            jelly = new JellySmallEnergyObject();
            break;
        case kLargeEnergy:
            jelly = new JellyLargeEnergyObject();
            break;
        case kBean:
        case kPinkBean:
        case kBearBean:
        case kBigBean:
            jelly = new JellyBeanObject(jellyId, aux);
            break;
        case kLetter:
            jelly = new JellyAlphabetObject(aux);
            break;
        case kCoin:
            jelly = new JellyCoinObject();
            break;
        case kGoldCoin:
            jelly = new JellyGoldObject();
            break;
        default:
            return nullptr;
    }
    jelly->setup(jellyId, x, y);
    return jelly;
}

// The sprite node is set here so getSprite works from setup on, and the position record is made
// here so setup can fill it.
TWLJellyObject::TWLJellyObject() : VRKCollisionObject(kObjectId) {
    setNode(VRKGESprite::create());
    position = std::make_unique<VRKBasePosition>();
    collidable = true;
    fixedUpdateEnabled = true;
}

TWLJellyObject::~TWLJellyObject() = default;

void TWLJellyObject::setup(int newJellyId, float x, float y) {
    jellyId = newJellyId;
    position->point = engine::GEPoint(x, y);
    // Copies the tuning's box, so the tuning must be loaded before jellies are made; until then
    // every value in the box is 0.
    position->bounds = TWLJellyTuning::getInstance()->jellyCollisionBox;
    const engine::GERect& box = position->bounds;
    // The collision box is the tuning box scaled by the record's current scale; setBig changes
    // only the sprite's scale, so this box stays as computed here.
    position->collisionBox = engine::GERect(box.origin.x * position->scaleX, box.origin.y * position->scaleY,
                                            box.size.width * position->scaleX, box.size.height * position->scaleY);
    createSprite();
    getSprite()->setPosition(position->point);
}

VRKGESprite* TWLJellyObject::getSprite() const {
    return static_cast<VRKGESprite*>(getNode());
}

void TWLJellyObject::fixedUpdate(float dt) {
    getSprite()->stepAnimation(dt);
}

void TWLJellyObject::frameUpdate(float) {}

void TWLJellyObject::moveTo(float x, float y) {
    position->point = engine::GEPoint(x, y);
    getSprite()->setPosition(position->point);
}

bool TWLJellyObject::isTransformCandidate() {
    return false;
}

bool TWLJellyObject::attractTo(const engine::GEPoint& point, float rate) {
    // A jelly already caught by the magnet is left to pullByMagnetRadius.
    if (attracted) {
        return false;
    }
    const float dx = getX() - point.x;
    const float dy = getY() - point.y;
    // dx must lie in [0, 160), so the jelly is at or ahead of the point. The height test truncates
    // dy, so |dy| up to 149.99 passes and 150 fails.
    if (!(dx >= 0.0f && dx < kPullReach) || !(std::fabs(std::trunc(dy)) <= kPullHeight - 1.0f)) {
        return false;
    }
    float y = getY();
    // The step shrinks with the distance, above the point and below it alike.
    if (dy >= kLevelBand) {
        y -= (kPullHeight - dy) * rate;
    } else if (dy <= -kLevelBand) {
        y += (kPullHeight + dy) * rate;
    }
    // Example: dx 60, dy 50 and rate 0.1 move x back by (160 - 60) x 0.1 = 10 and lower y by (150
    // - 50) x 0.1 = 10; at dx 150 the x step is only 1.
    moveTo(getX() - (kPullReach - dx) * rate, y);
    return true;
}

bool TWLJellyObject::pullByMagnetRadius(const engine::GEPoint& point, float runnerSpeed, float speed, float dt) {
    // With no magnet ability (radius below 1), nothing is pulled, even a jelly already marked
    // attracted.
    const int radius = TWLCourseServices::getInstance()->getAbilityValue(kAbilityMagnetRadius, 0);
    if (radius < 1) {
        return false;
    }
    float dx = point.x - getX();
    float dy = point.y - getY();
    const float reach = static_cast<float>(radius);
    // Once attracted, the radius test is skipped, so a caught jelly keeps following even after it
    // falls outside the radius.
    if (dx * dx + dy * dy > reach * reach && !attracted) {
        return false;
    }
    attracted = true;
    const float runnerStep = std::fabs(std::trunc(runnerSpeed)) * dt;
    // The runner's step is added along x only while the point is ahead (dx > 0), so the jelly
    // keeps up with a moving runner; along y it is always added. Example: speed 300, dt 0.02 and
    // runner speed 500 give 6 + 10 = 16.
    dx = magnetStep(speed * dt + (dx > 0.0f ? runnerStep : 0.0f), dx);
    dy = magnetStep(speed * dt + runnerStep, dy);
    moveTo(getX() + dx, getY() + dy);
    return true;
}

void TWLJellyObject::setAttracted(bool value) {
    attracted = value;
}

bool TWLJellyObject::isAttracted() {
    return attracted;
}

void TWLJellyObject::updateTransform(float, float) {}

int TWLJellyObject::starEffectType() const {
    return 1;
}

int TWLJellyObject::bannerEffectType() const {
    return 0;
}

void TWLJellyObject::playCollectEffect() {
    TWLCourseHooks* hooks = TWLCourseServices::getInstance()->getHooks();
    hooks->addEffect(starEffectType(), position->point, kStarTime);
    // The base class returns 1 and 0, so a plain jelly shows a star and no banner.
    if (const int banner = bannerEffectType(); banner != 0) {
        hooks->addEffect(banner, position->point, kBannerTime);
    }
}

bool TWLJellyObject::rollPetTransform(int abilityId, int chancePerMille, float minX, float maxX) {
    // Only an untouched, uncollected jelly is rolled; after a roll petState is no longer
    // untouched, so each jelly gets at most one roll.
    if (petState != kPetUntouched || collected) {
        return false;
    }
    // The collecting skill accepts any jelly; other skills need isTransformCandidate, which is
    // false in this base class.
    if (abilityId != kPetSkillCollect && !isTransformCandidate()) {
        return false;
    }
    // Outside the window petState stays untouched, so the jelly can still be rolled once it enters
    // the window.
    if (getX() < minX || getX() > maxX) {
        return false;
    }
    if (VRKProbabilityHelper::getInstance()->chance(1000, chancePerMille)) {
        petState = kPetTarget;
        return true;
    }
    petState = kPetPassed;
    return false;
}

TWLJellyStatData* TWLJellyObject::statRecord() const {
    return TWLJellyStatDataManager::getInstance()->find(jellyId);
}

int TWLJellyObject::getScore() {
    TWLJellyStatData* record = statRecord();
    if (record == nullptr) {
        return 0;
    }
    // The stage is chosen by the services' player level; a big jelly scores five times as much, so
    // 20 becomes 100.
    const int score = record->getScoreAt(TWLCourseServices::getInstance()->getPlayerLevel());
    return big ? score * kBigScoreFactor : score;
}

void TWLJellyObject::setBig(bool value) {
    // This guard keeps the scale from compounding: setting big twice would otherwise multiply by
    // 1.5 twice, while true and then false returns the sprite to its first scale.
    if (big == value) {
        return;
    }
    big = value;
    VRKGESprite* sprite = getSprite();
    sprite->setScale(value ? sprite->getScale() * kBigScale : sprite->getScale() / kBigScale);
}

void TWLJellyObject::checkCollect(TWLGetJellyProtocol* collector) {
    // The collected flag stops a second collection of a jelly that is hidden but still checked.
    if (collector == nullptr || collected) {
        return;
    }
    VRKCollisionObject* body = collector->getCollectorObject();
    if (body == nullptr || !intersects(body, false)) {
        return;
    }
    // onCollected is the subclass's report, and the tutorial tip is checked only after a real
    // collection.
    onCollected(collector);
    checkTutorialTip();
}

void TWLJellyObject::checkTutorialTip() {
    if (TWLCourseServices::getInstance()->getHooks()->showTutorialTip(kTipTypeItem, jellyId, 1, this)) {
        // The tip shows the jelly beside its text.
        getSprite()->setVisible(true);
    }
}

int TWLJellyObject::transformByBoost(TWLGetJellyProtocol* collector) {
    TWLCourseServices* services = TWLCourseServices::getInstance();
    int made = -1;
    // The skill comes from the course services, not from the caller; unknown skills leave the
    // jelly as it is.
    switch (services->getPetSkillAbilityId()) {
        case kPetSkillCollect:
            // The collecting skill hands the jelly straight to the collector and leaves marking it
            // to onCollected, so no new id is returned.
            onCollected(collector);
            return -1;
        case kPetSkillBearBean:
            made = kBearBean;
            break;
        case kPetSkillCoin:
            made = kCoin;
            break;
        case kPetSkillLetter:
            made = kLetter;
            break;
        case kPetSkillItem: {
            const int item = services->getPetSkillItemJellyId();
            // Only ids 401 to 407 are accepted; the energy jellies and any other id give -1 and
            // leave the jelly untouched.
            if (item < kShield || item > kTransformBearBean) {
                return -1;
            }
            made = item;
            break;
        }
        default:
            return -1;
    }
    // Only a skill that names a new id gets here: the old jelly is marked collected and hidden,
    // and the caller makes the returned id.
    collected = true;
    getSprite()->setVisible(false);
    return made;
}

void TWLJellyObject::finishCollect(const char* soundKey, bool shieldIcon) {
    VRKGESprite* sprite = getSprite();
    // The jelly is hidden and marked before the effects, so a later checkCollect no longer takes
    // it.
    sprite->setVisible(false);
    collected = true;
    playCollectEffect();
    if (shieldIcon) {
        TWLCourseServices::getInstance()->getHooks()->addHudEffect(
            TWLCourseEffect::kShieldIcon, sprite->convertToWorldSpace(engine::GEPoint(0.0f, 0.0f)), kShieldIconTime);
    }
    TWLSimpleSoundManager::getInstance()->playEffect(soundKey, false);
}

void TWLJellyObject::playLoopingAnimation(const char* name) {
    getSprite()->playAnimation(name, true);
}

}  // namespace VRKLibrary

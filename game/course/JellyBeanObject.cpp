/*
 * Bean jellies: each is drawn and scored by its stage and may turn into a bear bean while ahead of
 * the runner. updateTransform drives the turn, setting transforming, starting a timer and adding a
 * light that follows the bean; when the timer runs out, the id becomes the bear bean and the frame
 * is redrawn. The bean and the light hold pointers to each other without owning them, so each side
 * clears its link when the other is removed.
 */
#include "game/course/JellyBeanObject.h"

#include <string>

#include "engine/render/GESpriteFrameCache.h"
#include "game/course/TWLCourseEffect.h"
#include "game/course/TWLCourseHooks.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLGetJellyProtocol.h"
#include "game/course/TWLJellyStatData.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/foundation/VRKGESprite.h"

namespace VRKLibrary {

JellyBeanObject::JellyBeanObject(int beanId, int aux) {
    if (aux >= 1) {
        // For example, aux 2 sets stage 1 whatever the player's level.
        stage = aux - 1;
    } else if (TWLJellyStatData* record = TWLJellyStatDataManager::getInstance()->find(beanId)) {
        // A player below the first stage's level still sees the first stage.
        const int reached = record->getStageAt(TWLCourseServices::getInstance()->getPlayerLevel());
        stage = reached < 0 ? 0 : reached;
    }
}

JellyBeanObject::~JellyBeanObject() {
    // The light over a bean that goes ends with it; it then lets go of the bean.
    if (transformEffect != nullptr && transformEffect->getEffectType() == TWLCourseEffect::kBearBeanLight) {
        if (VRKBaseObject* light = transformEffect->getEffectObject()) {
            light->onObjectRemoved(this);
        }
    }
    // Without this the light would keep following a freed bean.
    detachTransformEffect();
}

void JellyBeanObject::onObjectRemoved(VRKBaseObject* other) {
    if (transformEffect != nullptr && other != nullptr && transformEffect->getEffectObject() == other) {
        // Only the light this bean points at is dropped; another object's removal leaves the link
        // alone.
        transformEffect = nullptr;
    }
}

bool JellyBeanObject::isTransformCandidate() {
    // A bean already turning is no longer a candidate, so it is never started twice.
    return (jellyId == kBean || jellyId == kPinkBean) && !transforming;
}

void JellyBeanObject::moveTo(float x, float y) {
    TWLJellyObject::moveTo(x, y);
    if (transformEffect != nullptr) {
        // The light is moved after the bean, so it stays over it.
        transformEffect->followTarget();
    }
}

void JellyBeanObject::updateTransform(float runnerX, float dt) {
    if (jellyId != kBean && jellyId != kPinkBean) {
        return;
    }
    if (transforming) {
        transformTimer -= dt;
        // Once the id has become the bear bean, the check at the top returns early on every later
        // call.
        if (transformTimer <= 0.0f) {
            jellyId = transformTargetId;
            createSprite();
        }
        return;
    }
    // With the runner at x 100, a bean at 300 starts to turn (window 270 to 420), but a bean at
    // 250 does not.
    if (getX() < runnerX + kTransformNearest || getX() > runnerX + kTransformFarthest) {
        return;
    }
    transforming = true;
    transformTimer = kTransformTime;
    transformTargetId = kBearBean;
    transformEffect = TWLCourseServices::getInstance()->getHooks()->addEffect(TWLCourseEffect::kBearBeanLight,
                                                                              getPoint(), kLightTime);
    if (transformEffect != nullptr) {
        transformEffect->setFollowedObject(this);
    }
    petState = kPetPassed;
}

void JellyBeanObject::detachTransformEffect() {
    if (transformEffect != nullptr && transformEffect->getEffectType() == TWLCourseEffect::kBearBeanLight) {
        transformEffect->setFollowedObject(nullptr);
        transformEffect = nullptr;
    }
}

int JellyBeanObject::getScore() {
    TWLJellyStatData* record = statRecord();
    // A bean with no stat record scores 0.
    return record == nullptr ? 0 : record->getScoreByStage(stage);
}

void JellyBeanObject::createSprite() {
    TWLJellyStatData* record = statRecord();
    // Without a record the key is "jelly_1", so stage 2 gives "jelly_12.png".
    const std::string name =
        (record != nullptr ? record->resourceKey : std::string("jelly_1")) + std::to_string(stage) + ".png";
    engine::GESpriteFrame* frame =
        engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str());
    if (frame != nullptr) {
        getSprite()->setDisplayFrame(frame);
    }
}

int JellyBeanObject::starEffectType() const {
    switch (jellyId) {
        case kBean:
            return 4;
        case kPinkBean:
            return 3;
        case kBearBean:
            return 2;
        case kBigBean:
            return 5;
        default:
            // Any id other than the four beans gets 1.
            return 1;
    }
}

void JellyBeanObject::onCollected(TWLGetJellyProtocol* collector) {
    // Collected while it turns: it counts as what it turns into.
    if (transforming) {
        jellyId = transformTargetId;
    }
    detachTransformEffect();
    collector->addJellyScore(getScore());
    collector->onJellyCollected(jellyId);
    // Only a plain bean that was not turning plays the plain sound; a turned bean, a bear bean or
    // a big bean plays the bear sound.
    finishCollect(isTransformCandidate() ? "SoundEff_GetJelly" : "SoundEff_GetBearJelly", false);
}

}  // namespace VRKLibrary

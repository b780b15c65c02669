/*
 * Makes effects by type number, keeps them in its object list and their pictures in its node,
 * steps them, and deletes finished ones. A removal made while a step walks the list only marks and
 * hides the effects, and the walk deletes them later. A removal made outside a walk erases and
 * deletes at once. Subclasses supply their own sheets through loadResources and loadSheet. The
 * shared base manager is made lazily, and its node is swapped for a particle batch node.
 */
#include "game/runner/TWLEffectManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/GENode.h"
#include "engine/render/GEParticleBatchNode.h"
#include "game/foundation/VRKAnimationManager.h"
#include "game/foundation/VRKUtils.h"
#include "game/runner/EffectBoostFire.h"
#include "game/runner/EffectCharCorpse.h"
#include "game/runner/EffectDoubleJump.h"
#include "game/runner/EffectFeverEnd.h"
#include "game/runner/EffectFeverEnter.h"
#include "game/runner/EffectHudAlphabetComplete.h"
#include "game/runner/EffectHudAlphabetGetOne.h"
#include "game/runner/EffectHudResumeCount.h"
#include "game/runner/EffectHudResumeCount2.h"
#include "game/runner/EffectHudShieldMovingIcon.h"
#include "game/runner/EffectItemJellyName.h"
#include "game/runner/EffectJellyStar.h"
#include "game/runner/EffectMagnetPetAura.h"
#include "game/runner/EffectResultMovingCoinIcon.h"
#include "game/runner/EffectResultMovingExpIcon.h"
#include "game/runner/EffectResultMovingScoreIcon.h"
#include "game/runner/EffectShieldCrash.h"
#include "game/runner/EffectTestParticle.h"
#include "game/runner/EffectTestParticle2.h"
#include "game/runner/EffectTransformBearBeanLight.h"
#include "game/runner/EffectTransformCoinBoom.h"
#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

namespace {

// Made by the first sharedManager call and deleted only by purgeSharedManager.
TWLEffectManager* s_sharedEffectManager = nullptr;

// The stars of types 1 to 8, by colour.
constexpr const char* kStarImages[] = {"bq_game_eff_wh_0.png", "bq_game_eff_ye_0.png", "bq_game_eff_bl_0.png",
                                       "bq_game_eff_pi_0.png", "bq_game_eff_re_0.png", "bq_game_eff_or_0.png",
                                       "bq_game_eff_gr_0.png", "bq_game_eff_pu_0.png"};
// Type t uses kStarImages[t - 1]: type 1 takes the first entry and type 8 the last.
constexpr int kFirstStar = 1;
constexpr int kLastStar = 8;
// The item banners of types 9 to 15.
constexpr const char* kBannerImages[] = {"effect01_shield_text.png", "effect02_fever_text.png",
                                         "effect03_invincible_text.png", "effect04_biggest_text.png",
                                         "effect05_magnet_text.png", "effect06_coin_text.png",
                                         "effect07_sjelly_text.png"};
// Type t uses kBannerImages[t - 9]: type 9 takes index 0 and type 15 takes index 6.
constexpr int kFirstBanner = 9;
constexpr int kLastBanner = 15;

}  // namespace

TWLEffectManager* TWLEffectManager::sharedManager() {
    if (s_sharedEffectManager == nullptr) {
        s_sharedEffectManager = new TWLEffectManager();
        // Runs after construction, so the virtual loadResources reaches the final class's version.
        s_sharedEffectManager->becomeShared();
        // The particle trails are drawn in one batch of their texture.
        s_sharedEffectManager->setNode(engine::GEParticleBatchNode::create(kParticleTexture, kParticleCapacity));
    }
    return s_sharedEffectManager;
}

void TWLEffectManager::purgeSharedManager() {
    delete s_sharedEffectManager;
    s_sharedEffectManager = nullptr;
}

TWLEffect* TWLEffectManager::createEffect(int type) {
    if (type >= kFirstStar && type <= kLastStar) {
        return new EffectJellyStar(kStarImages[type - kFirstStar]);
    }
    if (type >= kFirstBanner && type <= kLastBanner) {
        return new EffectItemJellyName(kBannerImages[type - kFirstBanner]);
    }
    switch (type) {
        case 16:
            return new EffectShieldCrash();
        case 17:
            return new EffectBoostFire();
        case 18:
            return new EffectMagnetPetAura();
        case 19:
            return new EffectTransformCoinBoom();
        case 20:
            return new EffectTransformBearBeanLight();
        case 21:
            return new EffectDoubleJump();
        case 22:
            return new EffectHudAlphabetGetOne();
        case 23:
            return new EffectHudAlphabetComplete();
        case 24:
            return new EffectHudShieldMovingIcon();
        case 25:
            return new EffectHudResumeCount();
        case 26:
            return new EffectHudResumeCount2();
        case 27:
            return new EffectResultMovingScoreIcon();
        case 28:
            return new EffectResultMovingCoinIcon();
        case 29:
            return new EffectResultMovingExpIcon();
        case 30:
            return new EffectTestParticle();
        case 31:
            return new EffectTestParticle2();
        case 32:
            return new EffectFeverEnter();
        case 33:
            return new EffectFeverEnd();
        case 34:
            return new EffectCharCorpse();
        // Types such as 0 or 35 build nothing, and addEffect then returns null.
        default:
            return nullptr;
    }
}

TWLEffectManager::TWLEffectManager() {
    setNode(engine::GENode::create());
    // Only fixed steps are enabled; this manager's frameUpdate does nothing.
    fixedUpdateEnabled = true;
}

TWLEffectManager::~TWLEffectManager() {
    loaded = false;
    // The qualified call runs this class's version.
    TWLEffectManager::removeAllObjects();
}

void TWLEffectManager::becomeShared() {
    useCount += 1;
    loadResources();
    // Set even when loadResources does nothing, as it does for this base manager, so isLoaded
    // answers true.
    loaded = true;
}

TWLEffect* TWLEffectManager::addEffect(int type, const engine::GEPoint& position, float duration) {
    TWLEffect* effect = createEffect(type);
    if (effect == nullptr) {
        return nullptr;
    }
    effect->typeId = type;
    effect->start(position, duration);
    // Start has already run, so these settings override any follow that a subclass's setup made.
    // The effect gets the target node but does not follow until following is turned on.
    effect->followedNode = targetNode;
    effect->following = false;
    effect->followedObject = nullptr;
    // Appended at the end and added as the last child, so it is stepped last and drawn on top.
    objects.push_back(effect);
    if (engine::GENode* node = getNode()) {
        node->addChild(effect->getNode());
    }
    return effect;
}

void TWLEffectManager::removeEffect(TWLEffect* effect) {
    // Only an effect in this manager's list is marked. It is deleted at the next fixedUpdate, and
    // onFinish does not run.
    if (effect != nullptr && std::find(objects.begin(), objects.end(), effect) != objects.end()) {
        effect->setFinished(true, false);
    }
}

bool TWLEffectManager::isLoaded() {
    return loaded;
}

void TWLEffectManager::loadResources() {}

void TWLEffectManager::unloadResources() {}

void TWLEffectManager::loadSheet(const char* sheet, const char* const* animationFiles, int animationFileCount) {
    // A second load is skipped while the resources are held; unloadSheet clears the flag.
    if (loaded) {
        return;
    }
    VRKUtils::getInstance()->addSpriteFrames(sheet);
    for (int i = 0; i < animationFileCount; ++i) {
        VRKAnimationManager::getInstance()->loadAnimations(animationFiles[i]);
    }
    loaded = true;
}

void TWLEffectManager::unloadSheet(const char* sheet, const char* const* animationFiles, int animationFileCount) {
    if (!loaded) {
        return;
    }
    // Unloading runs in the reverse order of loading: animations first, then the sheet's frames.
    for (int i = 0; i < animationFileCount; ++i) {
        VRKAnimationManager::getInstance()->unloadAnimations(animationFiles[i]);
    }
    VRKUtils::getInstance()->removeSpriteFrames(sheet);
    loaded = false;
}

// The caller must already have taken the effect out of the list. Deleting it runs the effect's
// destructor, which tells its followed object.
void TWLEffectManager::dropEffect(TWLEffect* effect) {
    if (engine::GENode* picture = effect->getNode()) {
        picture->removeFromParent(true);
    }
    delete effect;
}

void TWLEffectManager::removeEffectsOfType(int type) {
    // Erasing here would break the iterator of the step in progress. The effects are only marked
    // and hidden, and the walk drops them because they are finished.
    if (m_walking) {
        for (VRKObject* object : objects) {
            auto* effect = static_cast<TWLEffect*>(object);
            if (effect->typeId == type) {
                effect->setFinished(true, false);
                if (engine::GENode* picture = effect->getNode()) {
                    picture->removeFromParent(true);
                }
            }
        }
        return;
    }
    std::vector<TWLEffect*> doomed;
    for (auto at = objects.begin(); at != objects.end();) {
        auto* effect = static_cast<TWLEffect*>(*at);
        if (effect->typeId == type) {
            doomed.push_back(effect);
            // Entries are erased first and deleted afterwards, so no list entry points to a
            // deleted effect while the objects they followed are told.
            at = objects.erase(at);
        } else {
            ++at;
        }
    }
    for (TWLEffect* effect : doomed) {
        dropEffect(effect);
    }
}

void TWLEffectManager::fixedUpdate(float dt) {
    m_walking = true;
    for (auto at = objects.begin(); at != objects.end();) {
        auto* effect = static_cast<TWLEffect*>(*at);
        // An effect that finishes during its own step stays one more step and is dropped on the
        // next walk.
        if (effect->finished) {
            // Out of the list first: whoever hears of its going finds no dead entry.
            at = objects.erase(at);
            dropEffect(effect);
            continue;
        }
        if (effect->fixedUpdateEnabled) {
            effect->fixedUpdate(dt);
        }
        if (effect->frameUpdateEnabled) {
            effect->frameUpdate(dt);
        }
        ++at;
    }
    m_walking = false;
}

void TWLEffectManager::frameUpdate(float) {}

void TWLEffectManager::removeAllObjects() {
    for (VRKObject* object : objects) {
        static_cast<TWLEffect*>(object)->setFinished(true, false);
    }
    if (engine::GENode* node = getNode()) {
        node->removeAllChildren(true);
    }
    // During a walk the list is left alone; the walk then finds every entry finished.
    if (!m_walking) {
        VRKBaseManager::removeAllObjects();
    }
}

}  // namespace VRKLibrary

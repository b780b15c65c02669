/*
 * Owns the run's jellies as `TWLJellyObject` entries of the base manager's object list. The sprite
 * of each jelly is a child of one batch node. Level layouts are a height text and a kind text.
 * `loadLayout` copies both into fixed buffers, and then `spawnJellyColumns` or
 * `collectBlockPositions` turns columns into jellies or points. Each frame, `frameUpdate` applies
 * the magnet, pet-aura and bear-bean effects, culls jellies left behind, and lets the runner and
 * the pet collect. Every single removal goes through `eraseJelly`, which warns the pet, detaches
 * the sprite, unlinks the jelly and deletes it, in that order.
 */
#include "game/course/TWLJellyManager.h"

#include <algorithm>
#include <cstdlib>

#include "engine/platform/GELog.h"
#include "engine/render/GESpriteBatchNode.h"
#include "game/course/AllToolDataManager.h"
#include "game/course/TWLCourseEffect.h"
#include "game/course/TWLCourseHooks.h"
#include "game/course/TWLCoursePet.h"
#include "game/course/TWLCourseRunner.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLGetJellyProtocol.h"
#include "game/course/TWLJellyObject.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/course/TWLJellyTuning.h"
#include "game/course/TWLJellyTypeSetManager.h"
#include "game/course/TWLPlatform.h"
#include "game/course/TWLPlatformManager.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/VRKAnimationManager.h"
#include "game/foundation/VRKGESprite.h"
#include "game/foundation/VRKUtils.h"

namespace VRKLibrary {

const char* const TWLJellyManager::kAnimationFiles[kAnimationFileCount] = {
    "jelly_coin_aniinfo.plist",      "item01_shield_aniinfo.plist",  "item02_fever_aniinfo.plist",
    "item03_invincible_aniinfo.plist", "item04_biggest_aniinfo.plist", "item05_magnet_aniinfo.plist",
    "item06_coin_aniinfo.plist",     "item07_sjelly_aniinfo.plist"};

namespace {

// Unchecked cast. It relies on every entry of `objects` being a jelly, as `addJelly` puts them
// there.
TWLJellyObject* asJelly(VRKObject* object) {
    return static_cast<TWLJellyObject*>(object);
}

// The centre of an object's box in world coordinates.
engine::GEPoint boxCentre(const VRKCollisionObject& object) {
    // Example: at point (100, 50), with box origin (-10, 0) and size 20×40, the centre is (100,
    // 70).
    const VRKBasePosition& at = *object.position;
    return engine::GEPoint(at.point.x + at.collisionBox.origin.x + at.collisionBox.size.width / 2.0f,
                           at.point.y + at.collisionBox.origin.y + at.collisionBox.size.height / 2.0f);
}

}  // namespace

TWLJellyManager::TWLJellyManager(TWLCourseRunner* courseRunner, TWLCoursePet* coursePet,
                                 TWLPlatformManager* platforms) {
    TWLJellyTuning* tuning = TWLJellyTuning::getInstance();
    tuning->loadJellyTuning(0);
    baseLineY = tuning->jellyLineLowestY;
    loadResources();
    fixedUpdateEnabled = true;
    frameUpdateEnabled = true;
    runner = courseRunner;
    pet = coursePet;
    platformManager = platforms;
    if (platformManager != nullptr) {
        // A back link so that the platform manager can lay and clear jellies through this manager.
        platformManager->jellyManager = this;
    }
    refreshJellyStats();
}

TWLJellyManager::~TWLJellyManager() {
    removeAllObjects();
    // The link is cleared only while it still names this manager, so a newer manager's link
    // survives.
    if (platformManager != nullptr && platformManager->jellyManager == this) {
        platformManager->jellyManager = nullptr;
    }
    unloadResources();
}

void TWLJellyManager::loadResources() {
    VRKUtils::getInstance()->addSpriteFrames(kSheet);
    VRKAnimationManager* animations = VRKAnimationManager::getInstance();
    for (const char* file : kAnimationFiles) {
        animations->loadAnimations(file);
    }
    engine::GESpriteBatchNode* batch = engine::GESpriteBatchNode::create(kTexture, kBatchCapacity);
    if (batch == nullptr) {
        engine::GELog("TWLJellyManager: no texture %s; the jellies are not drawn", kTexture);
    }
    // A null node is stored when the texture is missing; `addJelly` and `eraseJelly` then skip
    // their sprite steps.
    setNode(batch);
}

void TWLJellyManager::unloadResources() {
    // The node and its sprites go before the animations and frames they use are unloaded.
    setNode(nullptr);
    VRKAnimationManager* animations = VRKAnimationManager::getInstance();
    for (const char* file : kAnimationFiles) {
        animations->unloadAnimations(file);
    }
    VRKUtils::getInstance()->removeSpriteFrames(kSheet);
}

void TWLJellyManager::refreshJellyStats() {
    TWLJellyStatDataManager* stats = TWLJellyStatDataManager::getInstance();
    stats->selectLevelForAll(stats->getPlayerLevel());
}

int TWLJellyManager::lineOfHeightCode(char code) {
    if (code >= '0' && code <= '9') {
        return code - '0';
    }
    if (code >= 'a' && code <= 'f') {
        return code - 'a' + 10;
    }
    return -1;
}

void TWLJellyManager::jellyIdForCode(char code, int& jellyId, int& letter) {
    // Cleared first, so only letter jellies carry a nonzero letter.
    letter = 0;
    switch (code) {
        case '1':
            jellyId = TWLJellyObject::kBean;
            return;
        case '2':
            jellyId = TWLJellyObject::kPinkBean;
            return;
        case '3':
            jellyId = TWLJellyObject::kBearBean;
            return;
        case '4':
            jellyId = TWLJellyObject::kCoin;
            return;
        case 'I':
            jellyId = TWLJellyObject::kBigBean;
            return;
        case 'A':
            jellyId = TWLJellyTypeSetManager::getInstance()->chooseItemJellyId();
            return;
        default:
            break;
    }
    if (code >= '5' && code <= '9') {
        jellyId = TWLJellyObject::kLetter;
        // '5' to '9' give letters 1 to 5; for example, '7' gives letter 3.
        letter = code - '5' + 1;
        return;
    }
    if (code >= 'B' && code <= 'H') {
        // An item the player has not unlocked yet shows as a bear bean.
        const int item = TWLJellyObject::kShield + (code - 'B');
        TWLJellyStatDataManager* stats = TWLJellyStatDataManager::getInstance();
        jellyId = stats->hasUpgradeAt(item, stats->getPlayerLevel()) ? item : TWLJellyObject::kBearBean;
        return;
    }
    // Any code not matched above gets an id chosen by the jelly type set.
    jellyId = TWLJellyTypeSetManager::getInstance()->chooseJellyId();
}

bool TWLJellyManager::loadLayout(std::int16_t jellyDataId) {
    const SJellyData* layout = AllToolDataManager::getInstance()->jellyDataList().at(jellyDataId);
    if (layout == nullptr) {
        return false;
    }
    // The loader keeps layouts within the buffers; whatever comes, nothing
    // past them is written or read.
    slotCount = std::min({layout->heights.size(), layout->codes.size(), kSlotCount});
    std::copy_n(layout->heights.begin(), slotCount, heightCodes.begin());
    std::copy_n(layout->codes.begin(), slotCount, kindCodes.begin());
    return true;
}

void TWLJellyManager::spawnJellyColumns(std::int16_t jellyDataId, int firstColumn, int count, float x) {
    if (!loadLayout(jellyDataId)) {
        return;
    }
    const float gap = TWLJellyTuning::getInstance()->jellyLineGapY;
    for (int i = 0; i < count; ++i) {
        const int column = firstColumn + i;
        // Columns outside the layout are skipped, so a call may ask for columns past its end.
        if (column < 0 || static_cast<std::size_t>(column) >= slotCount) {
            continue;
        }
        const int line = lineOfHeightCode(heightCodes[static_cast<std::size_t>(column)]);
        if (line < 0) {
            continue;
        }
        int jellyId = 0;
        int letter = 0;
        jellyIdForCode(kindCodes[static_cast<std::size_t>(column)], jellyId, letter);
        // Slot i of this call goes to x + 30i − 15, whatever its column in the layout. For
        // example, x = 600 and i = 2 give 645. The jelly is not placed if another jelly or a
        // platform already takes the spot.
        addJellyIfFree(jellyId, letter, x + kSlotWidth * static_cast<float>(i) - kSlotWidth / 2.0f,
                       baseLineY + static_cast<float>(line) * gap, true);
    }
}

void TWLJellyManager::collectBlockPositions(std::int16_t jellyDataId, int firstColumn, int count, float x,
                                            std::vector<engine::GEPoint>& positions) {
    if (!loadLayout(jellyDataId)) {
        return;
    }
    const float gap = TWLJellyTuning::getInstance()->jellyLineGapY;
    for (int i = 0; i < count; ++i) {
        const int column = firstColumn + i;
        // Only slots of kind 'o' yield a point; no jelly is created here.
        if (column < 0 || static_cast<std::size_t>(column) >= slotCount ||
            kindCodes[static_cast<std::size_t>(column)] != 'o') {
            continue;
        }
        // Read as a decimal digit, as the level tool writes it for blocks.
        const int line = heightCodes[static_cast<std::size_t>(column)] - '0';
        positions.emplace_back(x + kSlotWidth * static_cast<float>(i) - kSlotWidth / 2.0f,
                               baseLineY + static_cast<float>(line) * gap);
    }
}

TWLJellyObject* TWLJellyManager::addJellyIfFree(int jellyId, int aux, float x, float y, bool check) {
    TWLJellyObject* jelly = TWLJellyObject::create(jellyId, aux, x, y);
    if (jelly == nullptr) {
        return nullptr;
    }
    if (check && isPlaceBlocked(jelly)) {
        // A jelly refused here was never added, so it is freed here rather than by `eraseJelly`.
        delete jelly;
        return nullptr;
    }
    addJelly(jelly);
    return jelly;
}

bool TWLJellyManager::overlapsAnyJelly(TWLJellyObject* jelly) {
    // Compares against every jelly, collected or not.
    for (VRKObject* object : objects) {
        if (jelly->intersects(asJelly(object), false)) {
            return true;
        }
    }
    return false;
}

bool TWLJellyManager::isPlaceBlocked(TWLJellyObject* jelly) {
    return overlapsAnyJelly(jelly) || (platformManager != nullptr && platformManager->anyPlatformIntersects(jelly));
}

void TWLJellyManager::addJelly(TWLJellyObject* jelly) {
    // The list owns the jelly from here on until `eraseJelly` deletes it.
    objects.push_back(jelly);
    if (engine::GENode* batch = getNode()) {
        batch->addChild(jelly->getSprite());
    }
}

void TWLJellyManager::warnPet(TWLJellyObject* jelly) {
    // Only a jelly that was rolled for the skill can have been handed to the pet.
    if (pet != nullptr && jelly->petState != TWLJellyObject::kPetUntouched) {
        if (VRKCollisionObject* petObject = pet->getPetObject()) {
            petObject->onObjectRemoved(jelly);
        }
    }
}

// The pet is warned and the sprite removed while the jelly still exists, and it is deleted only
// after it leaves the list. The returned iterator lets callers erase while walking.
std::list<VRKObject*>::iterator TWLJellyManager::eraseJelly(std::list<VRKObject*>::iterator at) {
    TWLJellyObject* jelly = asJelly(*at);
    warnPet(jelly);
    if (engine::GENode* batch = getNode()) {
        batch->removeChild(jelly->getSprite(), true);
    }
    const auto next = objects.erase(at);
    delete jelly;
    return next;
}

void TWLJellyManager::removeJelly(TWLJellyObject* jelly) {
    const auto at = std::find(objects.begin(), objects.end(), jelly);
    if (at != objects.end()) {
        eraseJelly(at);
    }
}

void TWLJellyManager::removeAllJellies() {
    for (VRKObject* object : objects) {
        asJelly(object)->getSprite()->setVisible(false);
    }
    for (auto at = objects.begin(); at != objects.end();) {
        at = eraseJelly(at);
    }
}

void TWLJellyManager::removeAllObjects() {
    // The node drops every sprite at once, and each jelly is shown to `warnPet`, before the base
    // manager empties the list.
    if (engine::GENode* batch = getNode()) {
        batch->removeAllChildren(true);
    }
    for (VRKObject* object : objects) {
        warnPet(asJelly(object));
    }
    VRKBaseManager::removeAllObjects();
}

void TWLJellyManager::convertPlatformToJellies(int jellyId, int aux, TWLPlatform* platform, float xOffset) {
    if (platform == nullptr) {
        return;
    }
    TWLJellyTuning* tuning = TWLJellyTuning::getInstance();
    TWLCourseHooks* hooks = TWLCourseServices::getInstance()->getHooks();
    float x = platform->getX() + xOffset;
    int columns = 0;
    bool placed = false;
    // Each column tries every jelly line at x. A line gets a jelly only where it meets the
    // platform and no other jelly. The walk moves right 30 at a time and goes on while a column
    // placed anything, for at least two columns. An `xOffset` that starts left of the platform can
    // therefore begin with an empty column.
    do {
        placed = false;
        for (int line = 0; line < tuning->jellyLineCount; ++line) {
            TWLJellyObject* jelly =
                TWLJellyObject::create(jellyId, aux, x, baseLineY + static_cast<float>(line) * tuning->jellyLineGapY);
            if (jelly == nullptr) {
                continue;
            }
            if (jelly->intersects(platform, false) && !overlapsAnyJelly(jelly)) {
                addJelly(jelly);
                // Each new jelly gets a coin-transform burst at its point for `kBurstTime`.
                hooks->addEffect(TWLCourseEffect::kCoinTransformBurst, jelly->getPoint(), kBurstTime);
                placed = true;
            } else {
                delete jelly;
            }
        }
        x += kSlotWidth;
        columns += 1;
    } while (placed || columns < 2);
}

TWLJellyObject* TWLJellyManager::findPetTargetJelly(TWLCourseRunner* forRunner) {
    TWLCourseServices* services = TWLCourseServices::getInstance();
    const int skill = services->getPetSkillAbilityId();
    const int chance = services->getPetSkillChance();
    VRKCollisionObject* body = forRunner != nullptr ? forRunner->getRunnerObject() : nullptr;
    // A chance below 1, or a runner without a placed body, means no target.
    if (chance < 1 || body == nullptr || !body->position) {
        return nullptr;
    }
    const float x = body->position->point.x;
    // Example: with the runner at x = 1000, the collecting skill looks between 920 and 970, and
    // any other skill between 1350 and 1380.
    const float* window = skill == TWLJellyObject::kPetSkillCollect ? kCollectWindow : kTransformWindow;
    for (VRKObject* object : objects) {
        TWLJellyObject* jelly = asJelly(object);
        // Returns the first jelly in list order for which the roll succeeds.
        if (jelly->rollPetTransform(skill, chance, x + window[0], x + window[1])) {
            return jelly;
        }
    }
    return nullptr;
}

void TWLJellyManager::fixedUpdate(float dt) {
    for (VRKObject* object : objects) {
        if (object->fixedUpdateEnabled) {
            object->fixedUpdate(dt);
        }
    }
}

void TWLJellyManager::collectFor(TWLJellyObject* jelly, bool petCollects) {
    // The runner is checked first on every call, so it can take a jelly before the pet does.
    jelly->checkCollect(runner->getJellyCollector());
    TWLGetJellyProtocol* petCollector = pet->getJellyCollector();
    // In magnet mode the pet collects whatever it touches. Otherwise it acts only on its target,
    // and only once the target touches it.
    if (petCollects) {
        jelly->checkCollect(petCollector);
        return;
    }
    if (jelly->petState != TWLJellyObject::kPetTarget || !jelly->intersects(pet->getPetObject(), true)) {
        return;
    }
    // The runner got there first: nothing is left for the pet to take.
    if (jelly->collected) {
        jelly->petState = TWLJellyObject::kPetTaken;
        return;
    }
    // A result other than -1 is the id of a new jelly placed where this one is and made big.
    const int made = jelly->transformByBoost(petCollector);
    if (made != -1) {
        if (TWLJellyObject* bigger = TWLJellyObject::create(made, 0, jelly->getX(), jelly->getY())) {
            addJelly(bigger);
            bigger->setBig(true);
        }
    }
    // The collecting skill has reported the jelly already.
    if (made != -1 || !jelly->collected) {
        jelly->onCollected(petCollector);
    }
    // Marked taken in every path past the touch check, so the target is handled once.
    jelly->petState = TWLJellyObject::kPetTaken;
}

void TWLJellyManager::frameUpdate(float dt) {
    VRKCollisionObject* runnerObject = runner != nullptr ? runner->getRunnerObject() : nullptr;
    // A runner object without a position counts as no runner, which also turns off the magnet and
    // bear-bean effects below.
    if (runnerObject != nullptr && !runnerObject->position) {
        runnerObject = nullptr;
    }
    const bool magnet = runnerObject != nullptr && runner->hasMagnet();
    const bool bearBeans = runnerObject != nullptr && runner->isBearBeanActive();
    VRKCollisionObject* petObject = pet != nullptr ? pet->getPetObject() : nullptr;
    const bool aura = petObject != nullptr && petObject->position && pet->isMagnetAura();
    // The per-jelly pass runs only while at least one of the three effects is on.
    if (magnet || bearBeans || aura) {
        const engine::GEPoint magnetPoint = magnet ? boxCentre(*runnerObject) : engine::GEPoint();
        const float runnerSpeed = magnet ? runner->getForwardSpeed() : 0.0f;
        const float runnerX = runnerObject != nullptr ? runnerObject->position->point.x : 0.0f;
        const engine::GEPoint petPoint = aura ? petObject->position->point : engine::GEPoint();
        for (VRKObject* object : objects) {
            TWLJellyObject* jelly = asJelly(object);
            if (magnet) {
                jelly->pullByMagnetRadius(magnetPoint, runnerSpeed, kMagnetSpeed, dt);
            }
            if (aura) {
                jelly->attractTo(petPoint, kPetPullRate);
            }
            if (bearBeans) {
                jelly->updateTransform(runnerX, dt);
            }
        }
    }

    if (platformManager != nullptr) {
        // Example: a `layoutX` of 3000 and a design width of 960 give a `cullX` of 1560. Without a
        // platform manager, the last `cullX` is kept, starting at -100.
        cullX = platformManager->layoutX - kCullWidths * static_cast<float>(TWLAppConfig::getDesignWidth());
    }
    for (auto at = objects.begin(); at != objects.end();) {
        TWLJellyObject* jelly = asJelly(*at);
        // The pet's target is kept even when behind the line, so that its skill can still take it.
        if (jelly->petState != TWLJellyObject::kPetTarget && jelly->getX() < cullX) {
            at = eraseJelly(at);
        } else {
            ++at;
        }
    }

    // `collectFor` uses both the runner and the pet, so collecting needs both objects.
    if (runnerObject == nullptr || petObject == nullptr) {
        return;
    }
    const bool petCollects = pet->isMagnetMode();
    // Jellies the pet makes are appended and visited in the same pass.
    for (VRKObject* object : objects) {
        collectFor(asJelly(object), petCollects);
    }
}

}  // namespace VRKLibrary

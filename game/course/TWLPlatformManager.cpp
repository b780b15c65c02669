/*
 * Lays the course ahead of the runner and tests it each frame. frameUpdate culls platforms behind
 * the runner, then fills columns of kColumnWidth up to an offset ahead: each new pattern is drawn
 * through the normal or the fever group set, its layout string gives one platform kind per column,
 * and its jelly layouts put jellies, and in fever blocks, over that column. The manager creates
 * every platform it holds, keeping it both in objects and as a sprite in the container node;
 * erasePlatform removes both and deletes the platform, first clearing the runner's ridden mover
 * when it is that one. The query methods answer floor, slide and overlap questions from the live
 * collision boxes.
 */
#include "game/course/TWLPlatformManager.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/GENode.h"
#include "engine/platform/GELog.h"
#include "game/course/AllToolDataManager.h"
#include "game/course/PlatformFeverBlock.h"
#include "game/course/PlatformFireBall.h"
#include "game/course/PlatformFloor.h"
#include "game/course/PlatformLargeSpike.h"
#include "game/course/PlatformRailEnd.h"
#include "game/course/PlatformRailMiddle.h"
#include "game/course/PlatformRailMover.h"
#include "game/course/PlatformRailStart.h"
#include "game/course/PlatformSlide.h"
#include "game/course/PlatformSmallSpike.h"
#include "game/course/TWLCourseRunner.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLFeverPlatformGroupSetManager.h"
#include "game/course/TWLJellyManager.h"
#include "game/course/TWLPlatformGroupSetManager.h"
#include "game/course/TWLPlatformTuning.h"
#include "game/course/TWLThemeData.h"
#include "game/foundation/VRKGESprite.h"

namespace VRKLibrary {

namespace {

// Every object held here was made by createPlatform, which the unchecked cast relies on.
TWLPlatform* asPlatform(VRKObject* object) {
    return static_cast<TWLPlatform*>(object);
}

// left <= x < right and bottom <= y < top of the platform's box.
bool boxHolds(const TWLPlatform& platform, float x, float y) {
    // Half-open, so boxes that touch don't both hold the shared edge; e.g. a box at x 120 of width
    // 60 holds 120 up to but not 180, where the next column starts.
    const VRKBasePosition& at = *platform.position;
    const float left = at.point.x + at.collisionBox.origin.x;
    const float bottom = at.point.y + at.collisionBox.origin.y;
    return left <= x && x < left + at.collisionBox.size.width && bottom <= y && y < bottom + at.collisionBox.size.height;
}

}  // namespace

// The safe pattern replaces any pattern record that is missing, empty or too long for the column
// buffer.
TWLPlatformManager::TWLPlatformManager() : m_safePattern(AllToolDataManager::makeSafePattern()) {}

TWLPlatformManager::~TWLPlatformManager() {
    removeAllObjects();
    // The jelly manager's back pointer is cleared only while it still names this manager, so it is
    // never left pointing at a destroyed one.
    if (jellyManager != nullptr && jellyManager->platformManager == this) {
        jellyManager->platformManager = nullptr;
    }
}

void TWLPlatformManager::setupForRun(TWLThemeData* newTheme) {
    // The platforms go with the old container, so none stays on show.
    removeAllObjects();
    // A fresh container for the run; columnsLeft 0 makes the first laid column start a new group,
    // and laying begins at x 0.
    setNode(engine::GENode::create());
    theme = newTheme;
    runner = nullptr;
    layoutX = 0.0f;
    columnsLeft = 0;
    floorsOnly = false;
    frameUpdateEnabled = true;
    groupId = 1;
}

void TWLPlatformManager::setThemeId(TWLThemeData* newTheme) {
    theme = newTheme;
}

void TWLPlatformManager::resetGroupSet() {
    TWLPlatformGroupSetManager::getInstance()->startRun();
}

void TWLPlatformManager::fixedUpdate(float dt) {
    for (VRKObject* object : objects) {
        if (object->fixedUpdateEnabled) {
            object->fixedUpdate(dt);
        }
    }
}

void TWLPlatformManager::frameUpdate(float dt) {
    // Nothing is culled, laid or tested until a runner whose object has a position is set.
    VRKCollisionObject* body = runner != nullptr ? runner->getRunnerObject() : nullptr;
    if (body == nullptr || !body->position) {
        return;
    }
    const bool fever = TWLCourseServices::getInstance()->isFeverMode();
    const float runnerX = body->position->point.x;

    for (auto at = objects.begin(); at != objects.end();) {
        // A platform left of runner x plus cullOffset is erased and deleted, so the loop moves on
        // with the iterator that erase returns.
        if (asPlatform(*at)->getX() < runnerX + cullOffset) {
            at = erasePlatform(at);
        } else {
            ++at;
        }
    }

    const float limit = runnerX + aheadOffset;
    // Columns are laid until layoutX reaches runner x plus aheadOffset, so a long step of the
    // runner lays several columns in one frame.
    while (layoutX < limit) {
        if (paused) {
            // A pause leaves the column empty.
        } else if (floorsOnly) {
            createPlatformHere(TWLPlatform::kKindFloor);
        } else {
            // When the current pattern is used up a new one starts, drawn from the fever sets
            // during fever.
            if (columnsLeft <= 0) {
                if (fever) {
                    beginNextFeverGroup();
                } else {
                    beginNextGroup();
                }
            }
            createPlatformHere(currentColumnKind());
            // Index of the column being laid, read before columnsLeft drops: with 5 columns and 5
            // left it is 0.
            const int column = static_cast<int>(m_columnCount) - columnsLeft;
            layColumnJellies(column, layoutX, fever);
            columnsLeft -= 1;
        }
        // x advances one column even while paused, which is what leaves the gap.
        layoutX += kColumnWidth;
    }

    // The tests stop at the first platform that took effect, so at most one hit counts per frame
    // and later platforms get no tutorial test that frame.
    for (VRKObject* object : objects) {
        TWLPlatform* platform = asPlatform(object);
        if (platform->checkHit(runner)) {
            break;
        }
        platform->checkTutorialTrigger(runner);
    }

    for (VRKObject* object : objects) {
        if (object->frameUpdateEnabled) {
            object->frameUpdate(dt);
        }
    }
}

void TWLPlatformManager::beginNextGroup() {
    beginPattern(TWLPlatformGroupSetManager::getInstance()->pickGroup());
}

void TWLPlatformManager::beginNextFeverGroup() {
    beginPattern(TWLFeverPlatformGroupSetManager::getInstance()->pickGroup());
}

void TWLPlatformManager::beginPattern(int group) {
    AllToolDataManager* data = AllToolDataManager::getInstance();
    groupId = group;
    // The group picks a pattern id and that id picks the record; startPattern copes with a null
    // record.
    patternId = data->groupDataList().pickFromGroup(static_cast<std::int16_t>(groupId));
    startPattern(data->platformDataList().at(static_cast<std::int16_t>(patternId)));
}

void TWLPlatformManager::startPattern(const SPlatformData* record) {
    layoutRecord = record;
    // A missing, empty or over-long layout falls back to the safe pattern so layoutColumns is
    // never overrun.
    if (layoutRecord == nullptr || layoutRecord->layout.empty() || layoutRecord->layout.size() > kPatternColumns) {
        layoutRecord = m_safePattern.get();
    }
    m_columnCount = layoutRecord->layout.size();
    std::copy_n(layoutRecord->layout.begin(), m_columnCount, layoutColumns.begin());
    columnsLeft = static_cast<int>(m_columnCount);

    // With allJellies set, or no listed layouts, every listed layout is laid, none for an empty
    // list; otherwise one layout is drawn at random and kept for the whole pattern.
    m_allJellies = layoutRecord->allJellies != 0 || layoutRecord->jellyIds.empty();
    if (layoutRecord->allJellies == 0 && layoutRecord->jellyIds.empty() &&
        m_reportedPatterns.insert(layoutRecord->id).second) {
        engine::GELog("pattern %d draws one of its jelly layouts but lists none; it is laid without jellies",
                      static_cast<int>(layoutRecord->id));
    }
    if (m_allJellies) {
        jellyDataId = -1;
    } else {
        jellyDataId = layoutRecord->jellyIds[static_cast<std::size_t>(std::rand()) % layoutRecord->jellyIds.size()];
    }
}

// Maps a layout character to a platform kind; any character not listed, including '5', reads as
// kKindGap.
int TWLPlatformManager::columnKindOf(char column) {
    switch (column) {
        case '1':
            return TWLPlatform::kKindFloor;
        case '2':
            return TWLPlatform::kKindSmallSpike;
        case '3':
            return TWLPlatform::kKindLargeSpike;
        case '4':
            return TWLPlatform::kKindSlide;
        case '6':
            return TWLPlatform::kKindRailStart;
        case '7':
            return TWLPlatform::kKindRailMiddle;
        case '8':
            return TWLPlatform::kKindRailEnd;
        case 'o':
            return TWLPlatform::kKindFeverBlock;
        default:
            return kKindGap;
    }
}

int TWLPlatformManager::currentColumnKind() const {
    // Same index as in frameUpdate; outside the pattern, e.g. with columnsLeft 0 before the first
    // group, it reads as a gap.
    const int index = static_cast<int>(m_columnCount) - columnsLeft;
    if (index < 0 || static_cast<std::size_t>(index) >= m_columnCount) {
        return kKindGap;
    }
    return columnKindOf(layoutColumns[static_cast<std::size_t>(index)]);
}

void TWLPlatformManager::layColumnJellies(int column, float x, bool fever) {
    if (layoutRecord == nullptr) {
        return;
    }
    if (m_allJellies) {
        if (fever) {
            spawnGroupJelliesWithBlocks(-1, column, x);
        }
        spawnGroupJellies(-1, column, x);
        return;
    }
    // A chosen layout is laid alone, whatever its id.
    if (jellyManager == nullptr) {
        return;
    }
    const auto id = static_cast<std::int16_t>(jellyDataId);
    if (fever) {
        std::vector<engine::GEPoint> blocks;
        // Each platform column hands the jelly manager start 2 × column with count 2; e.g. column
        // 3 starts at 6.
        jellyManager->collectBlockPositions(id, 2 * column, 2, x, blocks);
        for (const engine::GEPoint& block : blocks) {
            createPlatform(TWLPlatform::kKindFeverBlock, block.x, block.y);
        }
    }
    // Jellies are laid after the blocks, for the fever and the normal course alike.
    jellyManager->spawnJellyColumns(id, 2 * column, 2, x);
}

void TWLPlatformManager::spawnGroupJellies(int jellyId, int column, float x) {
    if (jellyManager == nullptr || layoutRecord == nullptr) {
        return;
    }
    if (jellyId >= 0) {
        jellyManager->spawnJellyColumns(static_cast<std::int16_t>(jellyId), 2 * column, 2, x);
        return;
    }
    for (std::int16_t id : layoutRecord->jellyIds) {
        jellyManager->spawnJellyColumns(id, 2 * column, 2, x);
    }
}

void TWLPlatformManager::spawnGroupJelliesWithBlocks(int jellyId, int column, float x) {
    if (jellyManager == nullptr || layoutRecord == nullptr) {
        return;
    }
    std::vector<engine::GEPoint> blocks;
    if (jellyId >= 0) {
        jellyManager->collectBlockPositions(static_cast<std::int16_t>(jellyId), 2 * column, 2, x, blocks);
    } else {
        for (std::int16_t id : layoutRecord->jellyIds) {
            jellyManager->collectBlockPositions(id, 2 * column, 2, x, blocks);
        }
    }
    for (const engine::GEPoint& block : blocks) {
        createPlatform(TWLPlatform::kKindFeverBlock, block.x, block.y);
    }
}

engine::GESpriteFrame* TWLPlatformManager::frameAt(int index) const {
    return theme != nullptr ? theme->getFrame(index) : nullptr;
}

engine::GESpriteFrame* TWLPlatformManager::eitherFrame(int first) const {
    return frameAt(std::rand() % 2 == 0 ? first : first + 1);
}

void TWLPlatformManager::createPlatformHere(int kind) {
    createPlatform(kind, layoutX, 0.0f);
}

void TWLPlatformManager::createPlatform(int kind, float x, float y) {
    // Fever blocks belong to the fever course and nothing else does.
    if ((kind == TWLPlatform::kKindFeverBlock) != TWLCourseServices::getInstance()->isFeverMode()) {
        return;
    }
    TWLPlatform* made = nullptr;
    switch (kind) {
        case TWLPlatform::kKindFloor:
            made = new PlatformFloor(frameAt(kFrameFloor), x);
            break;
        case TWLPlatform::kKindSmallSpike:
            // Spikes and the slide stand on a floor of their own, inserted first at the same x.
            createPlatform(TWLPlatform::kKindFloor, x, y);
            // eitherFrame picks the frame at first or first + 1 with even odds.
            made = new PlatformSmallSpike(eitherFrame(kFrameSmallSpike), x);
            break;
        case TWLPlatform::kKindLargeSpike:
            createPlatform(TWLPlatform::kKindFloor, x, y);
            made = new PlatformLargeSpike(eitherFrame(kFrameLargeSpike), x);
            break;
        case TWLPlatform::kKindSlide:
            createPlatform(TWLPlatform::kKindFloor, x, y);
            made = new PlatformSlide(eitherFrame(kFrameSlide), x);
            break;
        case TWLPlatform::kKindRailStart:
            // A rail start lays two platforms: the rail piece, and a rail mover built from the
            // hook, rope and mover frames.
            insertPlatform(new PlatformRailStart(frameAt(kFrameRailStart), x));
            made = new PlatformRailMover(frameAt(kFrameHook), frameAt(kFrameRope), frameAt(kFrameMover), x);
            break;
        case TWLPlatform::kKindRailMiddle:
            made = new PlatformRailMiddle(frameAt(kFrameRailMiddle), x);
            break;
        case TWLPlatform::kKindRailEnd:
            made = new PlatformRailEnd(frameAt(kFrameRailEnd), x);
            break;
        case TWLPlatform::kKindFeverBlock:
            made = new PlatformFeverBlock(frameAt(kFrameBlock), x, y);
            break;
        case kKindFireBall:
            // The fire ball shows the small spike's frame.
            made = new PlatformFireBall(frameAt(kFrameSmallSpike), x);
            break;
        default:
            return;
    }
    insertPlatform(made);
}

void TWLPlatformManager::insertPlatform(TWLPlatform* platform) {
    objects.push_back(platform);
    if (engine::GENode* container = getNode()) {
        // The rail mover goes in at its own z order, every other sprite at the container's
        // default.
        if (platform->id == TWLPlatform::kRailMoverObjectId) {
            container->addChild(platform->getSprite(), PlatformRailMover::kZOrder);
        } else {
            container->addChild(platform->getSprite());
        }
    }
}

std::list<VRKObject*>::iterator TWLPlatformManager::erasePlatform(std::list<VRKObject*>::iterator at) {
    TWLPlatform* platform = asPlatform(*at);
    // A hook the runner rides must not outlive the runner's hold on it.
    if (runner != nullptr && platform->kind == TWLPlatform::kKindRailMover &&
        runner->getRiddenMover() == static_cast<PlatformRailMover*>(platform)) {
        runner->setRiddenMover(nullptr);
    }
    if (engine::GENode* container = getNode()) {
        // The sprite leaves the container before the platform is deleted.
        container->removeChild(platform->getSprite(), true);
    }
    // The next iterator is taken before delete, so callers can keep walking the list.
    const auto next = objects.erase(at);
    delete platform;
    return next;
}

void TWLPlatformManager::removePlatform(TWLPlatform* platform) {
    const auto at = std::find(objects.begin(), objects.end(), platform);
    if (at != objects.end()) {
        erasePlatform(at);
    }
}

void TWLPlatformManager::removeAllObjects() {
    if (engine::GENode* container = getNode()) {
        // Sprites leave the node and the runner lets go of any ridden mover before the base
        // manager handles the list.
        container->removeAllChildren(true);
    }
    if (runner != nullptr && runner->getRiddenMover() != nullptr) {
        runner->setRiddenMover(nullptr);
    }
    VRKBaseManager::removeAllObjects();
}

void TWLPlatformManager::removeAllPlatforms() {
    if (jellyManager != nullptr) {
        jellyManager->removeAllJellies();
    }
    for (VRKObject* object : objects) {
        asPlatform(object)->getSprite()->setVisible(false);
    }
    // Each platform goes through erasePlatform, so sprite removal and the ridden mover check
    // happen for each one.
    for (auto at = objects.begin(); at != objects.end();) {
        at = erasePlatform(at);
    }
}

bool TWLPlatformManager::convertMarkedPlatforms(int jellyId, int aux) {
    // Marked platforms are gathered and removed after the walk, since removing them inside it
    // would break the loop's iteration.
    std::vector<TWLPlatform*> converted;
    for (VRKObject* object : objects) {
        TWLPlatform* platform = asPlatform(object);
        if (!platform->convertible) {
            continue;
        }
        if (jellyManager != nullptr) {
            jellyManager->convertPlatformToJellies(
                jellyId, aux, platform,
                platform->kind == TWLPlatform::kKindFeverBlock ? kBlockConvertOffset : kConvertOffset);
        }
        converted.push_back(platform);
    }
    for (TWLPlatform* platform : converted) {
        removePlatform(platform);
    }
    // True when any platform was removed, even with no jelly manager to make jellies.
    return !converted.empty();
}

bool TWLPlatformManager::isOverFloor(float x1, float x2) {
    for (VRKObject* object : objects) {
        const TWLPlatform* platform = asPlatform(object);
        // Either end of the span counts when it lies over a floor, probed at y -1.
        if (platform->kind == TWLPlatform::kKindFloor && (boxHolds(*platform, x1, -1.0f) || boxHolds(*platform, x2, -1.0f))) {
            return true;
        }
    }
    return false;
}

bool TWLPlatformManager::isUnderSlide(float x1, float x2) {
    // Probed 2 units above the slide height at both ends and the middle, so a slide narrower than
    // the span still counts.
    const float y = TWLPlatformTuning::getInstance()->slideY() + 2.0f;
    const float middle = (x1 + x2) / 2.0f;
    for (VRKObject* object : objects) {
        const TWLPlatform* platform = asPlatform(object);
        if (platform->kind == TWLPlatform::kKindSlide &&
            (boxHolds(*platform, x1, y) || boxHolds(*platform, middle, y) || boxHolds(*platform, x2, y))) {
            return true;
        }
    }
    return false;
}

bool TWLPlatformManager::anyPlatformIntersects(VRKCollisionObject* object) {
    for (VRKObject* platform : objects) {
        if (asPlatform(platform)->intersects(object, false)) {
            return true;
        }
    }
    return false;
}

// The first platform matching both id and tag, e.g. kRailMoverObjectId with kRailMoverTag.
TWLPlatform* TWLPlatformManager::findPlatform(int objectId, int objectTag) const {
    for (VRKObject* object : objects) {
        if (object->id == objectId && object->tag == objectTag) {
            return asPlatform(object);
        }
    }
    return nullptr;
}

}  // namespace VRKLibrary

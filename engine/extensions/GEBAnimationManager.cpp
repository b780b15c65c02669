/*
 * Plays a scene file's timelines on its nodes by turning keyframes into engine actions. addNode
 * and setBaseValue fill two vectors of retained node entries. One maps timeline ids to
 * per-property keyframe lists; the other holds each node's file values, where position and scale
 * pairs carry a type as a third element. playSequenceById stops running actions, sets or tweens
 * each animated property to its first frame, and chains the rest into eased actions. It then
 * restores untouched properties and queues onSequenceCompleted on the root node, which tells the
 * delegate and may start a chained timeline.
 */
#include "engine/extensions/GEBAnimationManager.h"

#include <set>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GENode.h"
#include "engine/extensions/GEBAnimationManagerDelegate.h"
#include "engine/extensions/GEBConversions.h"
#include "engine/extensions/GEBKeyframe.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GEBRotateTo.h"
#include "engine/extensions/GEBSequence.h"
#include "engine/extensions/GEBSequenceProperty.h"
#include "engine/extensions/GEBSetSpriteFrame.h"
#include "engine/extensions/GEBValue.h"
#include "engine/extensions/geColor3BWapper.h"
#include "engine/platform/GELog.h"
#include "engine/render/GECallFunc.h"
#include "engine/render/GEDelayTime.h"
#include "engine/render/GEEaseBackIn.h"
#include "engine/render/GEEaseBackInOut.h"
#include "engine/render/GEEaseBackOut.h"
#include "engine/render/GEEaseBounceIn.h"
#include "engine/render/GEEaseBounceInOut.h"
#include "engine/render/GEEaseBounceOut.h"
#include "engine/render/GEEaseElasticIn.h"
#include "engine/render/GEEaseElasticInOut.h"
#include "engine/render/GEEaseElasticOut.h"
#include "engine/render/GEEaseIn.h"
#include "engine/render/GEEaseInOut.h"
#include "engine/render/GEEaseOut.h"
#include "engine/render/GEFadeTo.h"
#include "engine/render/GEHide.h"
#include "engine/render/GEMoveTo.h"
#include "engine/render/GEProtocols.h"
#include "engine/render/GEScaleTo.h"
#include "engine/render/GESequence.h"
#include "engine/render/GEShow.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GETintTo.h"

namespace engine::extension {

namespace {

// The x and y of a position or scale value: a keyframe's pair or a base
// value's pair with its type.
bool readPair(GEObject* value, float* x, float* y) {
    // Both elements must be GEBValue. A third element, when present, is the type read by
    // storedType.
    auto* pair = dynamic_cast<GEArray*>(value);
    if (pair == nullptr || pair->count() < 2) {
        return false;
    }
    auto* first = dynamic_cast<GEBValue*>(pair->objectAtIndex(0));
    auto* second = dynamic_cast<GEBValue*>(pair->objectAtIndex(1));
    if (first == nullptr || second == nullptr) {
        return false;
    }
    *x = first->getFloat();
    *y = second->getFloat();
    return true;
}

}  // namespace

GEBAnimationManager::GEBAnimationManager()
    : m_sequences(nullptr),
      m_autoPlaySequenceId(0),
      m_rootNode(nullptr),
      m_rootContainerSize(GESize(0, 0)),
      m_delegate(nullptr),
      m_runningSequence(nullptr),
      m_playCount(0) {
    // The sequence array is created here, so every later lookup can iterate it without a null
    // check.
    init();
}

GEBAnimationManager::~GEBAnimationManager() {
    releaseEntries(m_nodeSequences);
    releaseEntries(m_baseValues);
    if (m_sequences != nullptr) {
        m_sequences->release();
    }
    if (m_rootNode != nullptr) {
        m_rootNode->release();
    }
    // The delegate is retained only when it is also a GEObject, and it is released under the same
    // test.
    if (auto* object = dynamic_cast<GEObject*>(m_delegate)) {
        object->release();
    }
}

bool GEBAnimationManager::init() {
    if (m_sequences == nullptr) {
        m_sequences = new GEArray();
        m_sequences->init();
    }
    return true;
}

void GEBAnimationManager::setDelegate(GEBAnimationManagerDelegate* delegate) {
    // Retaining the new delegate before releasing the old one keeps a delegate passed twice alive.
    if (auto* object = dynamic_cast<GEObject*>(delegate)) {
        object->retain();
    }
    if (auto* object = dynamic_cast<GEObject*>(m_delegate)) {
        object->release();
    }
    m_delegate = delegate;
}

void GEBAnimationManager::setRootNode(GENode* rootNode) {
    if (rootNode != nullptr) {
        rootNode->retain();
    }
    if (m_rootNode != nullptr) {
        m_rootNode->release();
    }
    m_rootNode = rootNode;
}

void GEBAnimationManager::setRootContainerSize(const GESize& size) { m_rootContainerSize.setSize(size.width, size.height); }

GESize GEBAnimationManager::getContainerSize(GENode* node) {
    // A null node, such as the parent of a top-level node, gets the root container size.
    return node != nullptr ? GESize(node->getContentSize()) : GESize(m_rootContainerSize);
}

// A linear scan. The returned pointer points into the vector and is valid only until the vector
// next grows.
GEBAnimationManager::NodeEntry* GEBAnimationManager::findEntry(std::vector<NodeEntry>& entries, GENode* node) {
    for (NodeEntry& entry : entries) {
        if (entry.node == node) {
            return &entry;
        }
    }
    return nullptr;
}

void GEBAnimationManager::releaseEntries(std::vector<NodeEntry>& entries) {
    for (NodeEntry& entry : entries) {
        // Each entry holds one reference to its dictionary and one to its node, taken in addNode
        // or setBaseValue.
        entry.dictionary->release();
        entry.node->release();
    }
    entries.clear();
}

void GEBAnimationManager::addNode(GENode* node, GEDictionary* timelines) {
    if (node == nullptr || timelines == nullptr) {
        return;
    }
    // The new dictionary is retained before the old one is released, so passing the same
    // dictionary again keeps it alive. The node is retained only once, when its entry is first
    // created.
    timelines->retain();
    if (NodeEntry* entry = findEntry(m_nodeSequences, node)) {
        entry->dictionary->release();
        entry->dictionary = timelines;
        return;
    }
    node->retain();
    m_nodeSequences.push_back(NodeEntry{node, timelines});
}

void GEBAnimationManager::setBaseValue(GEObject* value, GENode* node, const std::string& propertyName) {
    if (node == nullptr) {
        return;
    }
    NodeEntry* entry = findEntry(m_baseValues, node);
    // A node's first base value creates an entry with a new dictionary, which the entry owns and
    // releaseEntries releases.
    if (entry == nullptr) {
        node->retain();
        auto* values = new GEDictionary();
        m_baseValues.push_back(NodeEntry{node, values});
        entry = &m_baseValues.back();
    }
    entry->dictionary->setObject(value, propertyName);
}

GEObject* GEBAnimationManager::getBaseValue(GENode* node, const std::string& propertyName) {
    NodeEntry* entry = findEntry(m_baseValues, node);
    return entry != nullptr ? entry->dictionary->objectForKey(propertyName) : nullptr;
}

int GEBAnimationManager::getSequenceId(const char* name) {
    // A null name is looked up as the empty string. Every element of the sequence array is taken
    // to be a GEBSequence, and the first match wins.
    const std::string wanted = name != nullptr ? name : "";
    for (GEObject* object : *m_sequences) {
        auto* sequence = static_cast<GEBSequence*>(object);
        if (sequence->getName() == wanted) {
            return sequence->getSequenceId();
        }
    }
    return -1;
}

GEBSequence* GEBAnimationManager::getSequence(int sequenceId) {
    for (GEObject* object : *m_sequences) {
        auto* sequence = static_cast<GEBSequence*>(object);
        if (sequence->getSequenceId() == sequenceId) {
            return sequence;
        }
    }
    return nullptr;
}

void GEBAnimationManager::playSequence(const char* name) {
    const int sequenceId = getSequenceId(name);
    if (sequenceId == -1) {
        GELog("GEBAnimationManager: no timeline named %s", name != nullptr ? name : "(null)");
        return;
    }
    // A timeline started by name begins at once, with no tween.
    playSequenceById(sequenceId, 0.0f);
}

void GEBAnimationManager::playSequenceById(int sequenceId, float tween) {
    GEBSequence* sequence = getSequence(sequenceId);
    // Nothing is played without a root node, since the completion callback runs on it.
    if (sequence == nullptr || m_rootNode == nullptr) {
        GELog("GEBAnimationManager: no timeline %d to play", sequenceId);
        return;
    }
    // Incremented before anything runs, so onSequenceCompleted can tell whether a newer timeline
    // was started during its delegate call.
    ++m_playCount;
    // Clears the actions on the root, where an earlier play ran its completion sequence, before a
    // new one is added at the end.
    m_rootNode->stopAllActions();

    for (NodeEntry& entry : m_nodeSequences) {
        GENode* node = entry.node;
        node->stopAllActions();

        std::set<std::string> animated;
        // Timelines are keyed by id. A node that this timeline does not animate gets only its base
        // values back below.
        if (auto* properties = dynamic_cast<GEDictionary*>(entry.dictionary->objectForKey(sequenceId))) {
            for (GEDictionaryElement* element : *properties) {
                auto* property = static_cast<GEBSequenceProperty*>(element->getObject());
                animated.insert(property->getName());
                // The first frame is applied before the keyframe chain is built. With a tween, the
                // chain's leading delay covers the tween's length.
                applyFirstFrame(node, property, tween);
                runPropertyTimeline(node, property, tween);
            }
        }

        // What this timeline leaves alone goes back to the file's value.
        if (NodeEntry* base = findEntry(m_baseValues, node)) {
            for (GEDictionaryElement* element : *base->dictionary) {
                // Null base values and any property the timeline animates are skipped. For
                // example, a timeline that animates only rotation puts position, scale and the
                // other base values back.
                if (element->getObject() != nullptr && animated.count(element->getStrKey()) == 0) {
                    setAnimatedProperty(element->getStrKey(), node, element->getObject(), tween);
                }
            }
        }
    }

    // For example, a 2-second timeline with a 0.5-second tween calls onSequenceCompleted after 2.5
    // seconds.
    GEFiniteTimeAction* completion = GESequence::createWithTwoActions(
        GEDelayTime::create(sequence->getDuration() + tween),
        GECallFunc::create(this, callfunc_selector(&GEBAnimationManager::onSequenceCompleted)));
    m_rootNode->runAction(completion);
    m_runningSequence = sequence;
}

void GEBAnimationManager::applyFirstFrame(GENode* node, GEBSequenceProperty* property, float tween) {
    GEArray* keyframes = property->getKeyframes();
    // The first keyframe's value is set, or tweened to when tween is positive. A property without
    // keyframes falls back to the node's base value, and without one it is left alone.
    if (keyframes->count() > 0) {
        auto* first = static_cast<GEBKeyframe*>(keyframes->objectAtIndex(0));
        setAnimatedProperty(property->getName(), node, first->getValue(), tween);
    } else if (GEObject* base = getBaseValue(node, property->getName())) {
        setAnimatedProperty(property->getName(), node, base, tween);
    }
}

void GEBAnimationManager::runPropertyTimeline(GENode* node, GEBSequenceProperty* property, float tween) {
    GEArray* keyframes = property->getKeyframes();
    // A single keyframe needs no action, because applyFirstFrame has already set it.
    if (keyframes->count() < 2) {
        return;
    }
    GEArray* actions = GEArray::create();
    // The chain waits for the first keyframe plus the tween. A first keyframe at 0.5 with a 0.25
    // tween waits 0.75 seconds.
    const float delay = static_cast<GEBKeyframe*>(keyframes->objectAtIndex(0))->getTime() + tween;
    if (delay > 0) {
        actions->addObject(GEDelayTime::create(delay));
    }
    for (unsigned int i = 1; i < keyframes->count(); ++i) {
        auto* previous = static_cast<GEBKeyframe*>(keyframes->objectAtIndex(i - 1));
        auto* keyframe = static_cast<GEBKeyframe*>(keyframes->objectAtIndex(i));
        if (GEActionInterval* action = actionForKeyframes(previous, keyframe, property->getName(), node)) {
            // Each segment runs from keyframe i - 1 to keyframe i and uses the easing of its
            // starting keyframe. A segment whose value cannot be read is left out.
            actions->addObject(wrapWithEasing(action, previous->getEasingType(), previous->getEasingParameter()));
        }
    }
    if (actions->count() > 0) {
        node->runAction(GESequence::createWithArray(actions));
    }
}

void GEBAnimationManager::setAnimatedProperty(const std::string& name, GENode* node, GEObject* value, float tween) {
    if (value == nullptr) {
        return;
    }
    // A positive tween builds a one-off keyframe at time tween, so actionForKeyframes, given no
    // previous keyframe, yields an action lasting tween seconds. The easing type is stored on the
    // keyframe, but wrapWithEasing is not applied here.
    if (tween > 0) {
        auto* keyframe = new GEBKeyframe();
        keyframe->autorelease();
        keyframe->setValue(value);
        keyframe->setTime(tween);
        keyframe->setEasingType(1);
        if (GEActionInterval* action = actionForKeyframes(nullptr, keyframe, name, node)) {
            node->runAction(action);
        }
        return;
    }

    float x = 0;
    float y = 0;
    if (name == "position") {
        if (readPair(value, &x, &y)) {
            const int type = storedType(node, name);
            // The stored position type decides how the pair becomes a point relative to the
            // parent's content size, or to the root container size when there is no parent.
            node->setPosition(gebResolvePosition(GEPoint(x, y), type, getContainerSize(node->getParent())));
        }
    } else if (name == "scale") {
        if (readPair(value, &x, &y)) {
            gebApplyScale(node, x, y, storedType(node, name));
        }
    } else if (name == "rotation") {
        if (auto* degrees = dynamic_cast<GEBValue*>(value)) {
            node->setRotation(degrees->getFloat());
        }
    } else if (name == "opacity") {
        // Opacity and color reach only nodes that implement GERGBAProtocol; other nodes are left
        // unchanged and nothing is logged.
        auto* rgba = dynamic_cast<GERGBAProtocol*>(node);
        auto* opacity = dynamic_cast<GEBValue*>(value);
        if (rgba != nullptr && opacity != nullptr) {
            rgba->setOpacity(opacity->getByte());
        }
    } else if (name == "color") {
        auto* rgba = dynamic_cast<GERGBAProtocol*>(node);
        auto* color = dynamic_cast<geColor3BWapper*>(value);
        if (rgba != nullptr && color != nullptr) {
            rgba->setColor(color->getColor());
        }
    } else if (name == "visible") {
        if (auto* visible = dynamic_cast<GEBValue*>(value)) {
            node->setVisible(visible->getBool());
        }
    } else if (name == "displayFrame") {
        auto* sprite = dynamic_cast<GESprite*>(node);
        auto* frame = dynamic_cast<GESpriteFrame*>(value);
        if (sprite != nullptr && frame != nullptr) {
            sprite->setDisplayFrame(frame);
        }
    } else {
        GELog("unsupported property name is %s", name.c_str());
    }
}

GEActionInterval* GEBAnimationManager::actionForKeyframes(GEBKeyframe* previous, GEBKeyframe* keyframe,
                                                          const std::string& name, GENode* node) {
    // A segment's length is the gap between keyframe times, e.g. 1.5 - 0.5 = 1 second. With no
    // previous keyframe it is the keyframe's own time.
    const float duration = keyframe->getTime() - (previous != nullptr ? previous->getTime() : 0.0f);
    GEObject* value = keyframe->getValue();
    float x = 0;
    float y = 0;
    // Each branch returns null when the value has the wrong type, and the caller then adds
    // nothing.
    if (name == "rotation") {
        auto* degrees = dynamic_cast<GEBValue*>(value);
        return degrees != nullptr ? GEBRotateTo::create(duration, degrees->getFloat()) : nullptr;
    }
    if (name == "opacity") {
        auto* opacity = dynamic_cast<GEBValue*>(value);
        return opacity != nullptr ? GEFadeTo::create(duration, opacity->getByte()) : nullptr;
    }
    if (name == "color") {
        auto* color = dynamic_cast<geColor3BWapper*>(value);
        if (color == nullptr) {
            return nullptr;
        }
        const Color3B& c = color->getColor();
        return GETintTo::create(duration, c.r, c.g, c.b);
    }
    if (name == "visible") {
        auto* visible = dynamic_cast<GEBValue*>(value);
        if (visible == nullptr) {
            return nullptr;
        }
        GEFiniteTimeAction* change = visible->getBool() ? static_cast<GEFiniteTimeAction*>(GEShow::create())
                                                        : static_cast<GEFiniteTimeAction*>(GEHide::create());
        // Visibility and frame changes do not interpolate: they wait out the segment and switch at
        // its end.
        return GESequence::createWithTwoActions(GEDelayTime::create(duration), change);
    }
    if (name == "displayFrame") {
        auto* frame = dynamic_cast<GESpriteFrame*>(value);
        if (frame == nullptr) {
            return nullptr;
        }
        return GESequence::createWithTwoActions(GEDelayTime::create(duration), GEBSetSpriteFrame::create(frame));
    }
    if (name == "position") {
        if (!readPair(value, &x, &y)) {
            return nullptr;
        }
        // The target is resolved against the parent's size when the action is built, not when it
        // runs.
        const GEPoint target =
            gebResolvePosition(GEPoint(x, y), storedType(node, name), getContainerSize(node->getParent()));
        return GEMoveTo::create(duration, target);
    }
    if (name == "scale") {
        if (!readPair(value, &x, &y)) {
            return nullptr;
        }
        // Only the layout-scaled type changes the target here, multiplying both axes by the
        // reader's layout scale. For example, a pair of 2, 1 at layout scale 1.5 scales to 3, 1.5.
        const float scale = storedType(node, name) == kGEBScaleTypeLayoutScaled ? GEBReader::layoutScale() : 1.0f;
        return GEScaleTo::create(duration, x * scale, y * scale);
    }
    GELog("GEBReader: Failed to create animation for property: %s", name.c_str());
    return nullptr;
}

GEActionInterval* GEBAnimationManager::wrapWithEasing(GEActionInterval* action, int easingType, float easingParameter) {
    // Types 0 and 1, and any unknown type, return the action unwrapped. Types 2 to 7 pass the
    // easing parameter; types 8 to 13 take none.
    switch (easingType) {
        case 0:
        case 1:
            return action;
        case 2:
            return GEEaseIn::create(action, easingParameter);
        case 3:
            return GEEaseOut::create(action, easingParameter);
        case 4:
            return GEEaseInOut::create(action, easingParameter);
        case 5:
            return GEEaseElasticIn::create(action, easingParameter);
        case 6:
            return GEEaseElasticOut::create(action, easingParameter);
        case 7:
            return GEEaseElasticInOut::create(action, easingParameter);
        case 8:
            return GEEaseBounceIn::create(action);
        case 9:
            return GEEaseBounceOut::create(action);
        case 10:
            return GEEaseBounceInOut::create(action);
        case 11:
            return GEEaseBackIn::create(action);
        case 12:
            return GEEaseBackOut::create(action);
        case 13:
            return GEEaseBackInOut::create(action);
        default:
            GELog("GEBReader: Unkown easing type %d", easingType);
            return action;
    }
}

int GEBAnimationManager::storedType(GENode* node, const std::string& name) {
    auto* stored = dynamic_cast<GEArray*>(getBaseValue(node, name));
    // The type is the third element of a base-value array. A missing base value, a shorter array
    // or a non-value element gives type 0.
    if (stored == nullptr || stored->count() < 3) {
        return 0;
    }
    auto* type = dynamic_cast<GEBValue*>(stored->objectAtIndex(2));
    return type != nullptr ? type->getInt() : 0;
}

void GEBAnimationManager::onSequenceCompleted() {
    // Both values are copied before the delegate runs, because the delegate may play another
    // timeline and replace them.
    GEBSequence* finished = m_runningSequence;
    const unsigned int playCount = m_playCount;
    if (m_delegate != nullptr && finished != nullptr) {
        m_delegate->onSequenceFinished(finished->getName().c_str());
    }
    // A delegate that started a timeline of its own has the last word.
    if (m_playCount != playCount) {
        return;
    }
    // Cleared before chaining, so that playSequenceById sets it afresh. A chained id of -1 means
    // no follow-up timeline.
    m_runningSequence = nullptr;
    if (finished != nullptr && finished->getChainedSequenceId() != -1) {
        playSequenceById(finished->getChainedSequenceId(), 0.0f);
    }
}

}  // namespace engine::extension

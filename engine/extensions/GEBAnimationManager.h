#pragma once

#include <string>
#include <vector>

#include "engine/core/GEObject.h"
#include "engine/core/GESize.h"

namespace engine {
class GEActionInterval;
class GEArray;
class GEDictionary;
class GENode;
}  // namespace engine

namespace engine::extension {

class GEBAnimationManagerDelegate;
class GEBKeyframe;
class GEBSequence;
class GEBSequenceProperty;

// Keeps one scene file's timelines and plays one of them on request: first
// frames set (or tweened to), keyframes turned into eased actions, properties
// the timeline leaves alone put back to the file's values, the delegate told
// at the end and the chained timeline started.
class GEBAnimationManager : public GEObject {
public:
    GEBAnimationManager();
    ~GEBAnimationManager() override;

    virtual bool init();

    // Timelines by name; a name the file does not hold is logged and ignored.
    void playSequence(const char* name);
    void playSequenceById(int sequenceId, float tween);

    void setDelegate(GEBAnimationManagerDelegate* delegate);

    GEArray* getSequences() { return m_sequences; }
    int getAutoPlaySequenceId() const { return m_autoPlaySequenceId; }
    void setAutoPlaySequenceId(int sequenceId) { m_autoPlaySequenceId = sequenceId; }
    GENode* getRootNode() { return m_rootNode; }
    void setRootNode(GENode* rootNode);
    void setRootContainerSize(const GESize& size);
    // The node's content size; the root container size for a null node.
    GESize getContainerSize(GENode* node);
    // The node's timelines: a dictionary by timeline id of dictionaries by
    // property name of sequence properties. Retains the node.
    void addNode(GENode* node, GEDictionary* timelines);
    void setBaseValue(GEObject* value, GENode* node, const std::string& propertyName);
    GEObject* getBaseValue(GENode* node, const std::string& propertyName);
    // The first timeline of that name or id; -1 or null when none.
    int getSequenceId(const char* name);
    GEBSequence* getSequence(int sequenceId);
    // The timeline last started and not yet finished, or null.
    GEBSequence* getRunningSequence() { return m_runningSequence; }

    GEActionInterval* actionForKeyframes(GEBKeyframe* previous, GEBKeyframe* keyframe, const std::string& name,
                                         GENode* node);
    GEActionInterval* wrapWithEasing(GEActionInterval* action, int easingType, float easingParameter);

    GEBAnimationManager(const GEBAnimationManager&) = delete;
    GEBAnimationManager& operator=(const GEBAnimationManager&) = delete;

protected:
    void applyFirstFrame(GENode* node, GEBSequenceProperty* property, float tween);
    void runPropertyTimeline(GENode* node, GEBSequenceProperty* property, float tween);
    void setAnimatedProperty(const std::string& name, GENode* node, GEObject* value, float tween);
    void onSequenceCompleted();

private:
    // A node and the dictionary kept for it; the node is retained.
    struct NodeEntry {
        GENode* node;
        GEDictionary* dictionary;
    };
    static NodeEntry* findEntry(std::vector<NodeEntry>& entries, GENode* node);
    static void releaseEntries(std::vector<NodeEntry>& entries);
    // The position or scale type kept with a node's base value of that name.
    int storedType(GENode* node, const std::string& name);

    GEArray* m_sequences;
    std::vector<NodeEntry> m_nodeSequences;
    std::vector<NodeEntry> m_baseValues;
    int m_autoPlaySequenceId;
    GENode* m_rootNode;
    GESize m_rootContainerSize;
    GEBAnimationManagerDelegate* m_delegate;
    GEBSequence* m_runningSequence;
    // Counts started timelines, so a completion can tell whether its delegate started another.
    unsigned int m_playCount;
};

}  // namespace engine::extension

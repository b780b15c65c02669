/*
 * Holds one timeline's duration, name and id, and the id of the timeline chained after it. These
 * are plain values set by whatever builds the timelines.
 */
#pragma once

#include <string>

#include "engine/core/GEObject.h"

namespace engine::extension {

// One timeline of a scene file.
class GEBSequence : public GEObject {
public:
    GEBSequence();
    ~GEBSequence() override;

    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    int getSequenceId() const { return m_sequenceId; }
    void setSequenceId(int sequenceId) { m_sequenceId = sequenceId; }
    // -1 when nothing follows.
    int getChainedSequenceId() const { return m_chainedSequenceId; }
    // Takes any id; nothing here checks that a timeline with that id exists.
    void setChainedSequenceId(int sequenceId) { m_chainedSequenceId = sequenceId; }

private:
    float m_duration;
    std::string m_name;
    int m_sequenceId;
    int m_chainedSequenceId;
};

}  // namespace engine::extension

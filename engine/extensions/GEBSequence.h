#pragma once

#include <string>

#include "engine/core/GEObject.h"

namespace engine::extension {

// One timeline of a scene file.
class GEBSequence : public GEObject {
public:
    GEBSequence();
    ~GEBSequence() override;

    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }
    const std::string& getName() const { return m_sName; }
    void setName(const std::string& name) { m_sName = name; }
    int getSequenceId() const { return m_nSequenceId; }
    void setSequenceId(int sequenceId) { m_nSequenceId = sequenceId; }
    // -1 when nothing follows.
    int getChainedSequenceId() const { return m_nChainedSequenceId; }
    void setChainedSequenceId(int sequenceId) { m_nChainedSequenceId = sequenceId; }

private:
    float m_fDuration;
    std::string m_sName;
    int m_nSequenceId;
    int m_nChainedSequenceId;
};

}  // namespace engine::extension

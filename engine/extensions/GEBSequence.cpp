#include "engine/extensions/GEBSequence.h"

namespace engine::extension {

GEBSequence::GEBSequence() : m_fDuration(0.0f), m_nSequenceId(0), m_nChainedSequenceId(0) {}

GEBSequence::~GEBSequence() = default;

}  // namespace engine::extension

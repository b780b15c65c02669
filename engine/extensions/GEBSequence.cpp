/*
 * Starts every timeline at zero duration, with id and chained id 0.
 */
#include "engine/extensions/GEBSequence.h"

namespace engine::extension {

GEBSequence::GEBSequence() : m_duration(0.0f), m_sequenceId(0), m_chainedSequenceId(0) {}

GEBSequence::~GEBSequence() = default;

}  // namespace engine::extension

/*
 * The rate stays 0 until a subclass's create sets it.
 */
#include "engine/render/GEEaseRateAction.h"

namespace engine {

GEEaseRateAction::GEEaseRateAction() : m_rate(0.0f) {}

}  // namespace engine

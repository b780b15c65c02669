#include "engine/render/GEEaseRateAction.h"

namespace engine {

GEEaseRateAction::GEEaseRateAction() : m_fRate(0.0f) {}

}  // namespace engine

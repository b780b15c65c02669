#include "engine/render/GEEaseElastic.h"

namespace engine {

GEEaseElastic::GEEaseElastic() : m_fPeriod(0.0f) {}

}  // namespace engine

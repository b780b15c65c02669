/*
 * Starts the shared period at zero; each subclass's create sets it.
 */
#include "engine/render/GEEaseElastic.h"

namespace engine {

GEEaseElastic::GEEaseElastic() : m_period(0.0f) {}

}  // namespace engine

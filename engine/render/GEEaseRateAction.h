#pragma once

#include "engine/render/GEActionEase.h"

namespace engine {

// Base of the eases shaped by a rate.
class GEEaseRateAction : public GEActionEase {
public:
    GEEaseRateAction();

    float getRate() const { return m_rate; }

protected:
    float m_rate;
};

}  // namespace engine

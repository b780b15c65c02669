#pragma once

#include "engine/core/GEDirector.h"

namespace engine {

// The director driven by the display link: one mainLoop call per tick.
class GEDisplayLinkDirector : public GEDirector {
public:
    GEDisplayLinkDirector();

    void mainLoop() override;
    void setAnimationInterval(double interval) override;
    void stopAnimation() override;
    void startAnimation() override;

    bool isInvalid() const { return m_invalid; }

private:
    bool m_invalid;
};

}  // namespace engine

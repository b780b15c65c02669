/*
 * Blends a node's RGB colour over an interval. startWithTarget records the target's current
 * colour. Each update then sets every channel a fraction time of the way from that colour to the
 * requested one. Targets that are not a GERGBAProtocol are neither read nor changed, and a
 * non-colour target leaves m_from at its last value.
 */
#include "engine/render/GETintTo.h"

#include "engine/core/GECreate.h"
#include "engine/core/GENode.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEProtocols.h"

namespace engine {

namespace {

// Linear step from from to to, worked in float so a falling channel gives a negative difference
// rather than unsigned wrap: from 200 to 0 at time 0.25 gives 150 before byteFromFloat turns it
// back into a byte.
unsigned char channelAt(unsigned char from, unsigned char to, float time) {
    float start = from;
    return byteFromFloat(start + (static_cast<float>(to) - start) * time);
}

}  // namespace

GETintTo::GETintTo() : m_to{0, 0, 0}, m_from{0, 0, 0} {}

GETintTo* GETintTo::create(float duration, unsigned char red, unsigned char green, unsigned char blue) {
    return createInitialised<GETintTo>([&](GETintTo* action) {
        return action->initWithDuration(duration, red, green, blue);
    });
}

bool GETintTo::initWithDuration(float duration, unsigned char red, unsigned char green,
                                unsigned char blue) {
    GEActionInterval::initWithDuration(duration);
    m_to = Color3B{red, green, blue};
    return true;
}

GEObject* GETintTo::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GETintTo>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    copy->initWithDuration(m_duration, m_to.r, m_to.g, m_to.b);
    return copy;
}

void GETintTo::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    auto* rgba = dynamic_cast<GERGBAProtocol*>(target);
    if (rgba != nullptr) {
        m_from = rgba->getColor();
    }
}

void GETintTo::update(float time) {
    auto* rgba = dynamic_cast<GERGBAProtocol*>(m_target);
    if (rgba != nullptr) {
        rgba->setColor(Color3B{channelAt(m_from.r, m_to.r, time), channelAt(m_from.g, m_to.g, time),
                               channelAt(m_from.b, m_to.b, time)});
    }
}

}  // namespace engine

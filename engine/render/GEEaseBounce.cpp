#include "engine/render/GEEaseBounce.h"

namespace engine {

float GEEaseBounce::bounceTime(float time) {
    // The branch points are compared in double precision; the parabolas are float.
    const double t = time;
    if (t < 4.0 / 11.0) {
        return 7.5625f * time * time;
    }
    if (t < 8.0 / 11.0) {
        float u = time - 0.54545456f;
        return 7.5625f * u * u + 0.75f;
    }
    if (t < 10.0 / 11.0) {
        float u = time - 0.8181818f;
        return 7.5625f * u * u + 0.9375f;
    }
    float u = time - 0.95454544f;
    return 7.5625f * u * u + 0.984375f;
}

}  // namespace engine

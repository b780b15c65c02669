#pragma once

namespace engine {

// Receives the values of a tween action running on it.
class GEActionTweenDelegate {
public:
    virtual ~GEActionTweenDelegate() = default;
    virtual void updateTweenAction(float value, const char* key) = 0;
};

}  // namespace engine

#pragma once

namespace engine {

// Wants the back and menu keys. Implementers are GEObjects too, so the keypad
// dispatcher can keep them alive while they are registered.
class GEKeypadDelegate {
public:
    virtual ~GEKeypadDelegate() = default;

    virtual void backKeyPressed() {}
    virtual void menuKeyPressed() {}
};

}  // namespace engine

#pragma once

namespace engine {

// The smallest power of two that is at least x; 0 stays 0 (the wrap-around
// of x - 1 is undone by the final + 1).
constexpr unsigned int nextPowerOfTwo(unsigned int x) {
    x = x - 1;
    x = x | (x >> 1);
    x = x | (x >> 2);
    x = x | (x >> 4);
    x = x | (x >> 8);
    x = x | (x >> 16);
    return x + 1;
}

}  // namespace engine

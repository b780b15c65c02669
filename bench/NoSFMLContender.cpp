#include "bench/SpriteContender.h"

// This build has no SFML: its peer reports that it cannot set up.
std::unique_ptr<SpriteContender> makeSFMLContender() {
    return nullptr;
}

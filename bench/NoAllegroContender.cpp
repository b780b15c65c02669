#include "bench/SpriteContender.h"

// This build has no Allegro 5: its peer reports that it cannot set up.
std::unique_ptr<SpriteContender> makeAllegroContender() {
    return nullptr;
}

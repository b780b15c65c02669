#include "game/shop/TWLShopStuffCatalogue.h"

#include "game/shop/TWLShopStuffManager.h"

namespace VRKLibrary {

std::optional<TWLStuffEntry> TWLShopStuffCatalogue::findStuff(int seq, int stuffType) {
    const TWLShopStuff* stuff = m_manager->findStuff(seq, stuffType);
    if (stuff == nullptr) {
        return std::nullopt;
    }
    return TWLStuffEntry{stuff->seq, stuff->qty};
}

}  // namespace VRKLibrary

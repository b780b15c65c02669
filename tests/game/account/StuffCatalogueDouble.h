#pragma once

#include <map>
#include <optional>
#include <utility>

#include "game/account/TWLStuffCatalogue.h"

namespace accounttest {

// The shop's catalogue until the shop is built: entries by (seq, stuff type).
class StuffCatalogueDouble : public VRKLibrary::TWLStuffCatalogue {
public:
    std::optional<VRKLibrary::TWLStuffEntry> findStuff(int seq, int stuffType) override {
        const auto found = entries.find({seq, stuffType});
        if (found == entries.end()) {
            return std::nullopt;
        }
        return VRKLibrary::TWLStuffEntry{seq, found->second};
    }

    // (seq, stuff type) -> qty.
    std::map<std::pair<int, int>, int> entries;
};

}  // namespace accounttest

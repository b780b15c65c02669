/*
 * Stores one choice under kStoreKey as text: keep overwrites it, find parses it back and checks
 * the account name, and forget blanks it only when it belongs to that account. Because there is a
 * single key, keeping a choice for one account drops any other account's choice.
 */
#include "game/account/KeptEquipmentChoice.h"

#include <sstream>

#include "engine/platform/GEUserDefault.h"

namespace VRKLibrary {

// Stored as one text: the account's name, the runner's and the pet's seq, blank-separated.
void KeptEquipmentChoice::keep(const std::string& account, const Choice& choice) {
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    store->setStringForKey(kStoreKey,
                           account + " " + std::to_string(choice.characterSeq) + " " + std::to_string(choice.petSeq));
    store->flush();
}

std::optional<KeptEquipmentChoice::Choice> KeptEquipmentChoice::find(const std::string& account) {
    // A missing key reads as "", which fails the parse below.
    std::istringstream fields(engine::GEUserDefault::sharedUserDefault()->getStringForKey(kStoreKey, ""));
    std::string kept;
    Choice choice;
    // For example, "alice 12 3" read for "alice" gives characterSeq 12 and petSeq 3.
    if (!(fields >> kept >> choice.characterSeq >> choice.petSeq) || kept != account) {
        return std::nullopt;
    }
    return choice;
}

void KeptEquipmentChoice::forget(const std::string& account) {
    // The entry is erased only when it parses and names this account; anything else is left alone.
    if (find(account)) {
        engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
        store->setStringForKey(kStoreKey, "");
        store->flush();
    }
}

}  // namespace VRKLibrary

/*
 * Resolves a key through the shared table, loading the strings file whenever the table is empty; a
 * null key gives an empty string.
 */
#include "game/screens/localizedString.h"

#include "game/screens/VRKLocalizedStringTable.h"

namespace VRKLibrary {

const char* localizedString(const char* key, const char* /*comment*/) {
    if (key == nullptr) {
        return "";
    }
    VRKLocalizedStringTable* table = VRKLocalizedStringTable::sharedTable();
    table->loadIfEmpty();
    const char* text = table->find(key);
    return text != nullptr ? text : key;
}

}  // namespace VRKLibrary

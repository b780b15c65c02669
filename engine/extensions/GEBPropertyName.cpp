/*
 * Maps a property name such as prefix + "|2" to a control state flag, checking length, prefix and
 * separator before looking at the digit.
 */
#include "engine/extensions/GEBPropertyName.h"

#include <cstring>

#include "engine/extensions/GEControl.h"

namespace engine::extension {

int controlStateOfPropertyName(const GEString* propertyName, const char* prefix) {
    if (propertyName == nullptr) {
        return 0;
    }
    const std::string& name = propertyName->getString();
    const std::size_t prefixLength = std::strlen(prefix);
    // For prefix "title", "title|2" passes: length 5 + 2, prefix matches, character 5 is '|';
    // "title|12" fails on length and "title-2" on the separator.
    if (name.size() != prefixLength + 2 || name.compare(0, prefixLength, prefix) != 0 || name[prefixLength] != '|') {
        return 0;
    }
    switch (name[prefixLength + 1]) {
        case '1':
            return kControlStateNormal;
        case '2':
            return kControlStateHighlighted;
        case '3':
            return kControlStateDisabled;
        default:
            return 0;
    }
}

}  // namespace engine::extension

// The list of local players ("UserList") and the high-score keys are read
// back from the user-defaults file, which anything may have changed: every
// text decodes without a crash, each name comes back as it was written, and
// no name makes a key that is no XML element name.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/account/LocalPlayerNames.h"

using VRKLibrary::LocalPlayerNames;

namespace {

bool isKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

void checkKey(const std::string& key) {
    if (key.empty() || !(std::isalpha(static_cast<unsigned char>(key[0])) || key[0] == '_')) {
        std::abort();
    }
    for (char c : key) {
        if (!isKeyCharacter(c)) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> names = LocalPlayerNames::decodeList(text);
    const std::string written = LocalPlayerNames::encodeList(names);
    for (char c : written) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != ' ') || byte >= 0x7F) {
            std::abort();
        }
    }
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (const std::string& name : names) {
        if (!name.empty() && seen.insert(name).second) {
            unique.push_back(name);
        }
    }
    if (LocalPlayerNames::decodeList(written) != unique) {
        std::abort();
    }
    // The whole input as one name.
    if (LocalPlayerNames::unescapeName(LocalPlayerNames::escapeName(text)) != text) {
        std::abort();
    }
    checkKey(LocalPlayerNames::highScoreKey(text, LocalPlayerNames::kCurrentScoreSuffix));
    checkKey(LocalPlayerNames::highScoreKey(text, LocalPlayerNames::kAllTimeScoreSuffix));
    return 0;
}

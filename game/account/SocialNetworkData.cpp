/*
 * Reads and writes the social network's JSON file through the Json node functions. parse rejects
 * text holding a NUL byte or whose root is not an object; after that, problems never fail it. It
 * fills data only from members that are present and usable, so absent or broken ones keep whatever
 * data already held, and each skipped entry becomes a warning. Friends are capped at kMaxFriends
 * kept entries. toJson builds a tree of the same shape, writing every value as a string node,
 * which parse reads back through readText.
 */
#include "game/account/SocialNetworkData.h"

#include <string>

#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/JsonNode.h"

namespace VRKLibrary {

namespace {

// ASCII only: a byte with the high bit set fails every test, so UTF-8 letters never appear in an
// id.
bool isIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

// A text member (a number counts as its text); nothing for other kinds.
bool readText(JsonHandle* node, std::string& text) {
    // A number is taken by its text, so an unquoted id is accepted the same as a quoted one.
    const int kind = jsonNodeKind(node);
    if (kind != kJsonString && kind != kJsonNumber) {
        return false;
    }
    text = jsonNodeText(node);
    return true;
}

// Warnings are optional; with a null list each one is dropped.
void warn(std::vector<std::string>* warnings, const std::string& text) {
    if (warnings != nullptr) {
        warnings->push_back(text);
    }
}

// Well-formed UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool isUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned int codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The lead byte fixes the length: 110xxxxx takes one continuation byte, 1110xxxx two,
        // 11110xxx three. A stray continuation byte (10xxxxxx) or an 11111xxx lead is rejected.
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // The sequence's last byte sits at i + extra, so a lone "\xC3" at the end (i 0, extra 1,
        // size 1) is cut short and rejected.
        if (i + extra >= text.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Indexed by extra, this rejects overlong forms: C0 80 decodes to 0, below 0x80. Leads F5
        // to F7 pass the mask but decode above 0x10FFFF, so the range test rejects them.
        static constexpr unsigned int kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[extra] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// A name: a short text of well-formed UTF-8.
bool readName(JsonHandle* node, std::string& name) {
    // The 256 limit counts bytes, not characters, and is checked before the UTF-8 walk.
    return readText(node, name) && name.size() <= SocialNetworkData::kMaxNameLength && isUtf8(name);
}

// A friend is kept only when the entry is an object with a valid id. A bad name leaves the friend
// without a name, and each bad device is dropped on its own.
void readFriend(JsonHandle* entry, int index, SocialNetworkData& data, std::vector<std::string>* warnings) {
    const std::string where = "friend " + std::to_string(index);
    if (jsonNodeKind(entry) != kJsonObject) {
        warn(warnings, where + " is not an object");
        return;
    }
    SocialNetworkFriend person;
    if (!readText(jsonChildNamed(entry, "id"), person.id) || !SocialNetworkData::isValidId(person.id)) {
        warn(warnings, where + " has no usable id");
        return;
    }
    JsonHandle* name = jsonChildNamed(entry, "name");
    if (name != nullptr && !readName(name, person.name)) {
        warn(warnings, where + " has a name that is no short text; it goes without one");
        person.name.clear();
    }
    JsonHandle* installed = jsonChildNamed(entry, "installed");
    // Only a value whose text is exactly "true" marks the friend installed; "yes" or 1 leaves it
    // false.
    person.installed = std::string(jsonNodeText(installed)) == "true";
    JsonHandle* devices = jsonChildNamed(entry, "devices");
    // Because the array kind is tested in the loop condition, a "devices" that is not an array
    // gives no devices and no warning.
    for (int i = 0; i < jsonChildCount(devices) && jsonNodeKind(devices) == kJsonArray; ++i) {
        std::string hardware;
        if (readName(jsonChildAt(devices, i), hardware)) {
            person.devices.push_back(hardware);
        } else {
            warn(warnings, where + ": device " + std::to_string(i) + " is no short text");
        }
    }
    data.friends.push_back(person);
}

// Even score and installed go out as strings, and readText accepts strings for ids and names.
JsonHandle* textNode(const char* name, const std::string& value) {
    return jsonNewString(name, value.c_str());
}

// A null name keeps the name the node was made with; objects and arrays are made unnamed and get
// theirs here.
void append(JsonHandle* parent, JsonHandle* child, const char* name) {
    if (name != nullptr) {
        jsonSetName(child, name);
    }
    jsonPushBack(parent, child);
}

}  // namespace

// An id with '/' or a space is rejected, so it cannot add a segment to a graph path. Empty ids and
// ids over 64 bytes fail too.
bool SocialNetworkData::isValidId(const std::string& id) {
    if (id.empty() || id.size() > kMaxIdLength) {
        return false;
    }
    for (char c : id) {
        if (!isIdCharacter(c)) {
            return false;
        }
    }
    return true;
}

bool SocialNetworkData::parse(const std::string& text, SocialNetworkData& data, std::string& error,
                              std::vector<std::string>* warnings) {
    // The parser gets c_str(), which would stop at the first NUL and silently drop the rest, so
    // that case becomes an error here.
    if (text.find('\0') != std::string::npos) {
        error = "the file holds a NUL byte";
        return false;
    }
    JsonDocument document = JsonDocument::parse(text.c_str());
    JsonHandle* root = document.get();
    // No member of data has been touched when either early failure returns.
    if (jsonNodeKind(root) != kJsonObject) {
        error = "the file is not one JSON object";
        return false;
    }
    // The player's id and name fall back independently: a bad id does not discard a good name.
    if (JsonHandle* me = jsonChildNamed(root, "me")) {
        std::string id;
        if (readText(jsonChildNamed(me, "id"), id) && isValidId(id)) {
            data.userId = id;
        } else {
            warn(warnings, "the player has no usable id; the default one is used");
        }
        std::string name;
        if (readName(jsonChildNamed(me, "name"), name)) {
            data.userName = name;
        } else {
            warn(warnings, "the player has no usable name; the default one is used");
        }
    }
    JsonHandle* friends = jsonChildNamed(root, "friends");
    // The warning is given once, and the kind test in the loop then skips the member.
    if (friends != nullptr && jsonNodeKind(friends) != kJsonArray) {
        warn(warnings, "\"friends\" is not a list");
    }
    for (int i = 0; jsonNodeKind(friends) == kJsonArray && i < jsonChildCount(friends); ++i) {
        // The cap counts friends kept, not entries read: skipped entries do not use up the 5000.
        // With 5000 kept, any further entry triggers the warning, even one that would have been
        // rejected.
        if (data.friends.size() >= kMaxFriends) {
            warn(warnings, "friends beyond the first " + std::to_string(kMaxFriends) + " are left out");
            break;
        }
        readFriend(jsonChildAt(friends, i), i, data, warnings);
    }
    JsonHandle* requests = jsonChildNamed(root, "appRequests");
    // Unlike "friends", an "appRequests" that is not a list is ignored without a warning.
    for (int i = 0; jsonNodeKind(requests) == kJsonArray && i < jsonChildCount(requests); ++i) {
        std::string id;
        if (readText(jsonChildAt(requests, i), id) && isValidId(id)) {
            data.appRequests.push_back(id);
        } else {
            warn(warnings, "app request " + std::to_string(i) + " has no usable id");
        }
    }
    if (JsonHandle* score = jsonChildNamed(root, "score")) {
        data.score = jsonNodeInt(score);
    }
    if (JsonHandle* allowed = jsonChildNamed(root, "publishAllowed")) {
        // Only the exact text "false" turns publishing off; any other value leaves it allowed.
        data.publishAllowed = std::string(jsonNodeText(allowed)) != "false";
    }
    // True even with warnings; the two checks above are the only ways to fail.
    return true;
}

// "me", "friends", "appRequests" and "score" are always written. "publishAllowed" is written only
// when false, since parse reads its absence as true.
std::string SocialNetworkData::toJson() const {
    JsonDocument root(jsonNewNode(kJsonObject));
    JsonHandle* me = jsonNewNode(kJsonObject);
    append(me, textNode("id", userId), nullptr);
    append(me, textNode("name", userName), nullptr);
    append(root.get(), me, "me");
    JsonHandle* list = jsonNewNode(kJsonArray);
    for (const SocialNetworkFriend& person : friends) {
        JsonHandle* entry = jsonNewNode(kJsonObject);
        append(entry, textNode("id", person.id), nullptr);
        append(entry, textNode("name", person.name), nullptr);
        append(entry, textNode("installed", person.installed ? "true" : "false"), nullptr);
        JsonHandle* devices = jsonNewNode(kJsonArray);
        for (const std::string& hardware : person.devices) {
            append(devices, textNode(nullptr, hardware), nullptr);
        }
        append(entry, devices, "devices");
        append(list, entry, nullptr);
    }
    append(root.get(), list, "friends");
    JsonHandle* requests = jsonNewNode(kJsonArray);
    for (const std::string& id : appRequests) {
        append(requests, textNode(nullptr, id), nullptr);
    }
    append(root.get(), requests, "appRequests");
    append(root.get(), textNode("score", std::to_string(score)), nullptr);
    if (!publishAllowed) {
        append(root.get(), textNode("publishAllowed", "false"), nullptr);
    }
    return jsonWriteFormatted(root.get());
}

}  // namespace VRKLibrary

/*
 * Maps animation codes to names by filling each code's format with the current resource name, and
 * caches the results until the name changes. setName chooses the new name, falling back to the
 * default, and asks beforeNameChange whether to go ahead. It then stores the name, clears the
 * cache, builds formats if there are none and calls afterNameChange.
 */
#include "game/runner/VRKAniNameContainer.h"

namespace VRKLibrary {

VRKAniNameContainer::VRKAniNameContainer() = default;

VRKAniNameContainer::~VRKAniNameContainer() = default;

void VRKAniNameContainer::setName(const char* name) {
    // A null or empty name falls back to the default name, which may itself be empty.
    const std::string candidate = name != nullptr && name[0] != '\0' ? std::string(name) : m_defaultName;
    if (candidate == m_currentName) {
        return;
    }
    // A refusal leaves the old name, the cache and the formats untouched.
    if (!beforeNameChange(candidate.c_str())) {
        return;
    }
    m_currentName = candidate;
    clearNameCache();
    // Formats are built here if none exist yet, so afterNameChange can already resolve names.
    if (m_formats.empty()) {
        buildFormats();
    }
    afterNameChange();
}

void VRKAniNameContainer::setDefaultName(const char* name) {
    m_defaultName = name != nullptr ? name : "";
    // A copy: setName may replace the current name.
    const std::string current = m_currentName;
    setName(current.c_str());
}

std::string VRKAniNameContainer::formatName(const std::string& format) {
    return fill(format, m_currentName);
}

bool VRKAniNameContainer::beforeNameChange(const char*) {
    return true;
}

void VRKAniNameContainer::afterNameChange() {}

void VRKAniNameContainer::setFormat(int code, const char* format) {
    m_formats[code] = format != nullptr ? format : "";
}

std::string VRKAniNameContainer::getName(int code) {
    // operator[] inserts an empty entry for a code not seen before. An empty entry counts as
    // unresolved, so a code whose format is empty is looked up again on every call.
    std::string& name = m_names[code];
    if (!name.empty()) {
        return name;
    }
    const std::string& format = m_formats[code];
    if (format.empty()) {
        return std::string();
    }
    name = formatName(format);
    return name;
}

void VRKAniNameContainer::clearNameCache() {
    m_names.clear();
}

std::string VRKAniNameContainer::fill(const std::string& format, const std::string& text) {
    const std::size_t at = format.find("%s");
    if (at == std::string::npos) {
        return format;
    }
    // For example, format "%s3" with text "pet01" gives "pet013". A format without "%s" is
    // returned unchanged.
    return format.substr(0, at) + text + format.substr(at + 2);
}

}  // namespace VRKLibrary

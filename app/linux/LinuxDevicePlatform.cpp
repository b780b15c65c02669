#include "app/linux/LinuxDevicePlatform.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>

#include "engine/platform/linux/EAGLView.h"

namespace {

struct LocaleParts {
    std::string language;
    std::string region;
};

bool allOf(const std::string& text, int (*test)(int)) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

// "ll[_CC][.encoding][@modifier]", or with '-' for '_'.
LocaleParts partsOf(const std::string& identifier) {
    std::string name = identifier.substr(0, identifier.find_first_of(".@"));
    if (name == "C" || name == "POSIX") {
        return {};
    }
    const std::size_t separator = name.find_first_of("_-");
    LocaleParts parts;
    parts.language = name.substr(0, separator);
    if (parts.language.size() < 2 || parts.language.size() > 3 || !allOf(parts.language, &isalpha)) {
        return {};
    }
    std::transform(parts.language.begin(), parts.language.end(), parts.language.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    if (separator != std::string::npos) {
        std::string region = name.substr(separator + 1);
        // Only a two-letter region is a country; a script ("Hans") is not.
        if (region.size() == 2 && allOf(region, &isalpha)) {
            std::transform(region.begin(), region.end(), region.begin(),
                           [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
            parts.region = region;
        }
    }
    return parts;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The locale the player's messages are in, as the C library would choose it.
std::string messagesLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = environment(variable);
        if (!value.empty()) {
            return value;
        }
    }
    return "";
}

utsname systemNames() {
    utsname names{};
    if (uname(&names) != 0) {
        names = utsname{};
    }
    return names;
}

}  // namespace

LinuxDevicePlatform::LinuxDevicePlatform() = default;

LinuxDevicePlatform::LinuxDevicePlatform(VendorIdentifierStore store) : m_store(std::move(store)) {}

std::string LinuxDevicePlatform::vendorIdentifier() {
    return m_store.identifier();
}

std::string LinuxDevicePlatform::componentDeviceIdentifier() {
    return m_store.identifier();
}

std::string LinuxDevicePlatform::deviceModel() {
    return kDeviceModel;
}

std::string LinuxDevicePlatform::systemName() {
    return systemNames().sysname;
}

std::string LinuxDevicePlatform::systemVersion() {
    return systemNames().release;
}

std::string LinuxDevicePlatform::countryCode() {
    return countryOfLocale(messagesLocale());
}

std::vector<std::string> LinuxDevicePlatform::preferredLanguages() {
    std::vector<std::string> candidates;
    // LANGUAGE is the player's list of preferences, favourite first.
    const std::string list = environment("LANGUAGE");
    for (std::size_t start = 0; !list.empty();) {
        const std::size_t colon = list.find(':', start);
        candidates.push_back(list.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) {
            break;
        }
        start = colon + 1;
    }
    candidates.push_back(messagesLocale());

    std::vector<std::string> languages;
    for (const std::string& candidate : candidates) {
        const std::string tag = languageTagOfLocale(candidate);
        if (!tag.empty() && std::find(languages.begin(), languages.end(), tag) == languages.end()) {
            languages.push_back(tag);
        }
    }
    // The C locale speaks English.
    if (languages.empty()) {
        languages.push_back("en");
    }
    return languages;
}

std::string LinuxDevicePlatform::platformName() {
    return std::string("Linux ") + systemNames().machine;
}

bool LinuxDevicePlatform::mainScreen(float* width, float* height, float* scale) {
    engine::EAGLView* view = engine::EAGLView::sharedEGLView();
    if (view == nullptr) {
        return false;
    }
    *width = view->getFrame().size.width;
    *height = view->getFrame().size.height;
    *scale = view->getScreenScale();
    return true;
}

void LinuxDevicePlatform::setMultipleTouchEnabled(bool on) {
    if (engine::EAGLView* view = engine::EAGLView::sharedEGLView()) {
        view->setMultipleTouchEnabled(on);
    }
}

std::string LinuxDevicePlatform::countryOfLocale(const std::string& identifier) {
    return partsOf(identifier).region;
}

std::string LinuxDevicePlatform::languageTagOfLocale(const std::string& identifier) {
    const LocaleParts parts = partsOf(identifier);
    if (parts.language.empty()) {
        return "";
    }
    return parts.region.empty() ? parts.language : parts.language + "-" + parts.region;
}

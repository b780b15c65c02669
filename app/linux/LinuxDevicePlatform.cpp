/*
 * Answers the game's device questions on Linux: a kept random identifier, uname's names, the
 * player's country and languages from locale variables, the GL view's screen and the network
 * addresses. vendorIdentifier caches its value after reading or creating it in the shared
 * NSUserDefaults; isIdentifier checks a stored value and makeRandomIdentifier makes a new one.
 * Every locale answer goes through partsOf, which splits a POSIX locale name into a lower-case
 * language and an upper-case two-letter region.
 */
#include "app/linux/LinuxDevicePlatform.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <random>

#include "engine/platform/linux/EAGLView.h"
#include "engine/platform/GELog.h"
#include "game/foundation/NSUserDefaults.h"

namespace {

// Thirty-two hex digits in groups of 8-4-4-4-12, plus four hyphens.
constexpr std::size_t kIdentifierLength = 36;

// Each group of four after the first eight adds five characters to the text, giving hyphens at 8,
// 13, 18 and 23.
bool isHyphenPosition(std::size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

struct LocaleParts {
    std::string language;
    std::string region;
};

// An empty text fails, so an empty language or region is never accepted.
bool allOf(const std::string& text, int (*test)(int)) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

// "ll[_CC][.encoding][@modifier]", or with '-' for '_'.
LocaleParts partsOf(const std::string& identifier) {
    // Cuts at the first '.' or '@': "de_DE.UTF-8@euro" gives "de_DE"; with neither, find gives
    // npos and the whole text is kept.
    std::string name = identifier.substr(0, identifier.find_first_of(".@"));
    if (name == "C" || name == "POSIX") {
        return {};
    }
    const std::size_t separator = name.find_first_of("_-");
    LocaleParts parts;
    parts.language = name.substr(0, separator);
    // The language must be two or three letters: "english", "e1" or an empty text (from "" or
    // "_GB") gives empty parts.
    if (parts.language.size() < 2 || parts.language.size() > 3 || !allOf(parts.language, &isalpha)) {
        return {};
    }
    std::transform(parts.language.begin(), parts.language.end(), parts.language.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    if (separator != std::string::npos) {
        // E.g. "pt-br" gives region "BR"; "zh_Hans" keeps language "zh" with no region.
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
    // The first non-empty variable wins, in the order listed; when all are empty the result is the
    // empty text.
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

// After the first call m_identifier always holds 36 characters, so the defaults are consulted only
// once per object.
std::string LinuxDevicePlatform::vendorIdentifier() {
    if (!m_identifier.empty()) {
        return m_identifier;
    }
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    const std::string stored = trimmed(defaults->stringForKey(kVendorIdentifierKey));
    if (isIdentifier(stored)) {
        m_identifier = stored;
        return m_identifier;
    }
    // Only a present but invalid value is logged; a missing key leads silently to a new
    // identifier.
    if (defaults->hasObjectForKey(kVendorIdentifierKey)) {
        engine::GELog("the kept vendor identifier is damaged; a new one replaces it");
    }
    m_identifier = makeRandomIdentifier();
    // m_identifier is set before storing, so a failed synchronize still leaves this object giving
    // the same value for the whole run.
    defaults->setObject(m_identifier, kVendorIdentifierKey);
    if (!defaults->synchronize()) {
        engine::GELog("the vendor identifier could not be kept; it serves this run only");
    }
    return m_identifier;
}

std::string LinuxDevicePlatform::componentDeviceIdentifier() {
    return vendorIdentifier();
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
    // E.g. LC_ALL=C with LANG=en_GB.UTF-8: "C" has no parts, so LANG's "GB" is returned.
    const std::string country = countryOfLocale(messagesLocale());
    // LC_ALL=C (as scripts set it) says nothing about where the player is;
    // the region of LANG still does.
    return country.empty() ? countryOfLocale(environment("LANG")) : country;
}

// LANGUAGE="pt_BR:pt:en" with LANG=pt_BR.UTF-8 gives "pt-BR", "pt", "en": later duplicates and
// pieces without a tag, such as empty ones, are dropped.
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

// Returns false without writing the outputs when no shared view exists; all three pointers are
// dereferenced, so none may be null.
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

// Each random_device draw supplies four bytes, low byte first; the 16 bytes then get their version
// and variant bits and print as upper-case hex.
std::string LinuxDevicePlatform::makeRandomIdentifier() {
    std::random_device device;
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const unsigned int word = device();
        for (std::size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<unsigned char>(word >> (8 * j));
        }
    }
    // Version 4 (random) and the RFC 4122 variant.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    // E.g. 0xFF becomes 0x4F in byte 6 and 0xBF in byte 8.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);

    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(kIdentifierLength);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The test uses the text's length so far: after four bytes the text holds 8 characters, so
        // a hyphen precedes the fifth byte.
        if (isHyphenPosition(text.size())) {
            text += '-';
        }
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0f];
    }
    return text;
}

// Lower-case hex digits fail, so an identifier stored in lower case is treated as damaged and
// replaced.
bool LinuxDevicePlatform::isIdentifier(const std::string& text) {
    if (text.size() != kIdentifierLength) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (isHyphenPosition(i) ? c != '-' : !(std::isdigit(c) || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

// Copies each IPv4 and IPv6 address into text before freeing the list; an interface appears once
// per address, and a listing failure gives an empty vector.
std::vector<VRKLibrary::VRKDevicePlatform::NetworkAddress> LinuxDevicePlatform::networkAddresses() {
    std::vector<NetworkAddress> addresses;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        engine::GELog("the network interfaces cannot be listed");
        return addresses;
    }
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_name == nullptr) {
            continue;
        }
        char text[INET6_ADDRSTRLEN] = {};
        NetworkAddress address;
        address.interfaceName = entry->ifa_name;
        if (entry->ifa_addr->sa_family == AF_INET) {
            const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            ::inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text);
        } else if (entry->ifa_addr->sa_family == AF_INET6) {
            const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            ::inet_ntop(AF_INET6, &ipv6->sin6_addr, text, sizeof text);
            address.ipv6 = true;
        } else {
            continue;
        }
        address.text = text;
        addresses.push_back(address);
    }
    ::freeifaddrs(list);
    return addresses;
}

// Walks a fresh listing in getifaddrs order and returns the first non-IPv6 entry not named "lo";
// every entry networkAddresses gives is IPv4 or IPv6.
std::string LinuxDevicePlatform::primaryInterfaceName() {
    for (const NetworkAddress& address : networkAddresses()) {
        if (!address.ipv6 && address.interfaceName != "lo") {
            return address.interfaceName;
        }
    }
    return std::string();
}

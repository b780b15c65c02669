#pragma once

#include <string>
#include <vector>

#include "game/foundation/VRKDevicePlatform.h"

// The device as Linux describes it: a random vendor identifier made once and
// kept in the platform user defaults (it also stands in for the
// hardware-derived one), uname, the locale from LANGUAGE, LC_ALL, LC_MESSAGES
// and LANG, and the GL view as the main screen.
class LinuxDevicePlatform : public VRKLibrary::VRKDevicePlatform {
public:
    // Generic model of a desktop, in the place of the phone's "iPhone" or "iPad".
    static constexpr const char* kDeviceModel = "PC";
    // The platform user defaults' key of the kept identifier.
    static constexpr const char* kVendorIdentifierKey = "VendorIdentifier";

    // The kept identifier. The first call reads the platform user defaults;
    // when they hold no identifier (missing, damaged) a new one is made and
    // stored. Should the store fail, the new identifier still serves this run.
    std::string vendorIdentifier() override;
    // The same kept random identifier: a machine-derived one would track the player.
    std::string componentDeviceIdentifier() override;
    std::string deviceModel() override;
    std::string systemName() override;
    std::string systemVersion() override;
    std::string countryCode() override;
    std::vector<std::string> preferredLanguages() override;
    // "Linux " and the machine's hardware name, such as "Linux x86_64".
    std::string platformName() override;
    // The game's GL view: the window's size in windowed play, the --size of a headless run.
    bool mainScreen(float* width, float* height, float* scale) override;
    void setMultipleTouchEnabled(bool on) override;
    // The interfaces' addresses as getifaddrs lists them.
    std::vector<NetworkAddress> networkAddresses() override;
    // Linux has no "en0": the first interface other than loopback that has an
    // IPv4 address; the empty text when there is none.
    std::string primaryInterfaceName() override;

    // The upper-case region of a locale identifier ("en_GB.UTF-8" gives
    // "GB"), or the empty text when it names none.
    static std::string countryOfLocale(const std::string& identifier);
    // The language tag of a locale identifier ("pt_BR.UTF-8" gives "pt-BR",
    // "de" gives "de"), or the empty text for "C", "POSIX" and malformed ones.
    static std::string languageTagOfLocale(const std::string& identifier);

    // A random version-4 UUID in its upper-case text form.
    static std::string makeRandomIdentifier();
    // The text is a UUID in that form (36 characters, hyphens at 8, 13, 18 and 23).
    static bool isIdentifier(const std::string& text);

private:
    std::string m_identifier;
};

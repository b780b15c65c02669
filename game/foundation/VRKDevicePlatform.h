#pragma once

#include <string>
#include <vector>

namespace VRKLibrary {

// What the platform tells the game about the device it runs on. The app
// installs its platform's answers at start-up; tests install their own.
class VRKDevicePlatform {
public:
    // One address of a network interface, in its text form.
    struct NetworkAddress {
        std::string interfaceName;
        bool ipv6 = false;
        std::string text;
    };

    virtual ~VRKDevicePlatform() = default;

    // The platform's per-vendor identifier, or the empty text when it has none.
    virtual std::string vendorIdentifier() = 0;
    // The identifier component's device identifier, for systems without a
    // vendor identifier (and older system versions).
    virtual std::string componentDeviceIdentifier() = 0;
    // The device model, the system's name and its version.
    virtual std::string deviceModel() = 0;
    virtual std::string systemName() = 0;
    virtual std::string systemVersion() = 0;
    // The current locale's country code, such as KR or US.
    virtual std::string countryCode() = 0;
    // The user's preferred languages, the favourite first.
    virtual std::vector<std::string> preferredLanguages() = 0;
    // The hardware-name component's readable platform name.
    virtual std::string platformName() = 0;
    // The main screen's bounds in points and its scale; false when there is no main screen.
    virtual bool mainScreen(float* width, float* height, float* scale) = 0;
    // Switches multi-touch of the game's view.
    virtual void setMultipleTouchEnabled(bool on) = 0;
    // The IPv4 and IPv6 addresses of the network interfaces, in the system's
    // order; none by default.
    virtual std::vector<NetworkAddress> networkAddresses() { return {}; }
    // The interface the device's own network goes through (the phone's
    // Wi-Fi, "en0"); the empty text where the system names none.
    virtual std::string primaryInterfaceName() { return "en0"; }

    // The installed platform, or null before the app installed one.
    static VRKDevicePlatform* current();
    // Not owned; it must outlive every use (null uninstalls).
    static void install(VRKDevicePlatform* platform);
};

}  // namespace VRKLibrary

/*
 * Stands in for the device platform in tests: every query returns a public field the test may set
 * beforehand, and calls that would change the device are recorded instead. The object installs
 * itself as the platform when constructed and installs null when destroyed, so the scripted device
 * exists exactly as long as the object.
 */
#pragma once

#include <string>
#include <vector>

#include "game/foundation/VRKDevicePlatform.h"

namespace gametest {

// A device of the test's choosing: every answer is a field. Installed for
// the life of the object.
class ScriptedDevicePlatform : public VRKLibrary::VRKDevicePlatform {
public:
    ScriptedDevicePlatform() { install(this); }
    ~ScriptedDevicePlatform() override { install(nullptr); }
    // Copies are refused because each instance installs itself and installs null on destruction.
    ScriptedDevicePlatform(const ScriptedDevicePlatform&) = delete;
    ScriptedDevicePlatform& operator=(const ScriptedDevicePlatform&) = delete;

    std::string vendorIdentifier() override { return vendor; }
    std::string componentDeviceIdentifier() override { return component; }
    std::string deviceModel() override { return model; }
    std::string systemName() override { return system; }
    std::string systemVersion() override { return version; }
    std::string countryCode() override { return country; }
    std::vector<std::string> preferredLanguages() override { return languages; }
    std::string platformName() override { return platform; }
    // All three outputs are written even when hasScreen is false, so callers must pass valid
    // pointers.
    bool mainScreen(float* width, float* height, float* scale) override {
        *width = screenWidth;
        *height = screenHeight;
        *scale = screenScale;
        return hasScreen;
    }
    // Each call is appended, keeping the order and the count of switches.
    void setMultipleTouchEnabled(bool on) override { multipleTouch.push_back(on); }
    std::vector<NetworkAddress> networkAddresses() override { return addresses; }

    std::string vendor = "VENDOR-UUID";
    std::string component = "component-hash";
    std::string model = "iPhone";
    std::string system = "iPhone OS";
    std::string version = "7.1";
    std::string country = "KR";
    std::vector<std::string> languages{"ko", "en"};
    std::string platform = "iPhone 5";
    bool hasScreen = true;
    float screenWidth = 568;
    float screenHeight = 320;
    float screenScale = 2;
    std::vector<bool> multipleTouch;
    std::vector<NetworkAddress> addresses;
};

}  // namespace gametest

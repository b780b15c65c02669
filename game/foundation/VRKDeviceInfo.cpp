/*
 * Answers device questions by asking the installed VRKDevicePlatform on every call. When no
 * platform is installed, the answers are empty text, zero sizes or scale 1. Screen answers go
 * through mainScreen(), which starts from no screen and scale 1 and lets the platform fill the
 * fields. wholePoints then truncates the sizes to ints. Identifiers prefer the vendor identifier
 * and fall back to the identifier component's device identifier.
 */
#include "game/foundation/VRKDeviceInfo.h"

#include <cstdlib>

#include "game/foundation/VRKDevicePlatform.h"

namespace VRKLibrary {

namespace {

constexpr double kFirstVendorIdSystemVersion = 7.0;
constexpr float kPlainScreenScale = 1.0f;

struct MainScreen {
    bool exists = false;
    float width = 0.0f;
    float height = 0.0f;
    float scale = kPlainScreenScale;
};

MainScreen mainScreen() {
    MainScreen screen;
    if (VRKDevicePlatform* platform = VRKDevicePlatform::current()) {
        screen.exists = platform->mainScreen(&screen.width, &screen.height, &screen.scale);
    }
    return screen;
}

// Truncated toward zero; a size no int holds (or not a number) counts as no screen.
int wholePoints(float value) {
    // The negated form also rejects NaN, because every comparison with NaN is false. Only values
    // strictly inside the int range reach the cast. For example, 320.9 gives 320 and -0.5 gives 0.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) {
        return 0;
    }
    return static_cast<int>(value);
}

}  // namespace

std::string getVendorId() {
    VRKDevicePlatform* platform = VRKDevicePlatform::current();
    if (platform == nullptr) {
        return "";
    }
    std::string vendor = platform->vendorIdentifier();
    // An empty vendor identifier counts as none and falls through to the component's identifier.
    return !vendor.empty() ? vendor : platform->componentDeviceIdentifier();
}

std::string getDeviceId() {
    VRKDevicePlatform* platform = VRKDevicePlatform::current();
    if (platform == nullptr) {
        return "";
    }
    // atof reads only the leading number, so "7.1.2" gives 7.1 and passes. Text with no leading
    // number gives 0 and takes the component identifier.
    const double version = std::atof(platform->systemVersion().c_str());
    return version >= kFirstVendorIdSystemVersion ? getVendorId() : platform->componentDeviceIdentifier();
}

std::string getDeviceDescription() {
    VRKDevicePlatform* platform = VRKDevicePlatform::current();
    if (platform == nullptr) {
        return "";
    }
    return platform->deviceModel() + "-" + platform->systemName() + "-" + platform->systemVersion();
}

std::string getCountryCode() {
    VRKDevicePlatform* platform = VRKDevicePlatform::current();
    return platform != nullptr ? platform->countryCode() : "";
}

std::string getPreferredLanguage() {
    VRKDevicePlatform* platform = VRKDevicePlatform::current();
    if (platform == nullptr) {
        return "";
    }
    const std::vector<std::string> languages = platform->preferredLanguages();
    // An empty language list gives empty text instead of calling front() on an empty vector.
    return languages.empty() ? "" : languages.front();
}

std::string getPlatformString() {
    VRKDevicePlatform* platform = VRKDevicePlatform::current();
    return platform != nullptr ? platform->platformName() : "";
}

int getScreenWidth() {
    const MainScreen screen = mainScreen();
    return screen.exists ? wholePoints(screen.width) : 0;
}

int getScreenHeight() {
    const MainScreen screen = mainScreen();
    return screen.exists ? wholePoints(screen.height) : 0;
}

float getScreenScale() {
    const MainScreen screen = mainScreen();
    // With no main screen the scale is 1, not 0.
    return screen.exists ? screen.scale : kPlainScreenScale;
}

void setMultipleTouchEnabled(bool on) {
    if (VRKDevicePlatform* platform = VRKDevicePlatform::current()) {
        platform->setMultipleTouchEnabled(on);
    }
}

}  // namespace VRKLibrary

/*
 * Caches device facts in a singleton. The constructor runs once, when VRKSingleton first hands out
 * the instance, and copies each answer from the VRKDeviceInfo functions into fields. The getters
 * return those stored copies. Anything gathered before a platform is installed stays empty or zero
 * for the rest of the process, because nothing refreshes it.
 */
#pragma once

#include <string>

#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// What the game tells its server and its own configuration about the device,
// gathered once when first used and never refreshed.
class VRKDeviceInfoManager : public VRKSingleton<VRKDeviceInfoManager> {
public:
    const std::string& getVendorIdentifier() const { return m_vendorIdentifier; }
    const std::string& getDeviceIdentifier() const { return m_deviceIdentifier; }
    const std::string& getDeviceDescription() const { return m_deviceDescription; }
    const std::string& getCountryCode() const { return m_countryCode; }
    const std::string& getLanguage() const { return m_language; }
    const std::string& getPlatformName() const { return m_platformName; }
    int getScreenWidth() const { return m_nScreenWidth; }
    int getScreenHeight() const { return m_nScreenHeight; }
    float getScreenScale() const { return m_fScreenScale; }

private:
    // Lets the singleton base call the private constructor, so no other code can create an
    // instance.
    friend class VRKSingleton<VRKDeviceInfoManager>;
    VRKDeviceInfoManager();

    std::string m_vendorIdentifier;
    std::string m_deviceIdentifier;
    std::string m_deviceDescription;
    std::string m_countryCode;
    std::string m_language;
    std::string m_platformName;
    int m_nScreenWidth;
    int m_nScreenHeight;
    float m_fScreenScale;
};

}  // namespace VRKLibrary

#include "game/foundation/VRKDeviceInfoManager.h"

#include "game/foundation/VRKDeviceInfo.h"

namespace VRKLibrary {

// Filled in this order, each value asked of the platform once.
VRKDeviceInfoManager::VRKDeviceInfoManager()
    : m_vendorIdentifier(getVendorId()),
      m_deviceIdentifier(getDeviceId()),
      m_deviceDescription(VRKLibrary::getDeviceDescription()),
      m_countryCode(VRKLibrary::getCountryCode()),
      m_language(getPreferredLanguage()),
      m_platformName(getPlatformString()),
      m_nScreenWidth(VRKLibrary::getScreenWidth()),
      m_nScreenHeight(VRKLibrary::getScreenHeight()),
      m_fScreenScale(VRKLibrary::getScreenScale()) {}

}  // namespace VRKLibrary

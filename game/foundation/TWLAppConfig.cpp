/*
 * Sets the app's static configuration at start: the edition from the settings, fixed login, store
 * and platform modes, then the screen's design size, content scale and resource directories.
 * configureScreen reads the device's screen, picks a design width by aspect ratio and one of three
 * scale setups, and each setup ends by adding the directories for standard or high resolution.
 */
#include "game/foundation/TWLAppConfig.h"

#include <algorithm>

#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/platform/GELog.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/VRKDeviceInfoManager.h"

using engine::GEDirector;
using engine::GEEGLView;
using engine::GELog;

namespace {

constexpr int kLoginPlatformMode = 1;
constexpr int kStoreMode = 1;
constexpr float kRetinaScale = 2.0f;
constexpr float kPlainScale = 1.0f;

// Devices that name themselves so get the standard-resolution set up whatever their scale.
constexpr const char* kStandardResolutionPlatforms[] = {"iPad 1G", "iPod touch 4G", "iPhone 4"};

bool isStandardResolutionPlatform(const std::string& name) {
    return std::find(std::begin(kStandardResolutionPlatforms), std::end(kStandardResolutionPlatforms), name) !=
           std::end(kStandardResolutionPlatforms);
}

}  // namespace

void TWLAppConfig::setUp() {
    s_nEdition = kEditionThisGame;
    const std::string edition = GameSettings::getInstance()->value(GameSettings::kEditionName);
    // "2" picks the other edition; an empty setting or "1" keeps this game's, and any other value
    // is logged and also keeps it.
    if (edition == "2") {
        s_nEdition = kEditionOther;
    } else if (!edition.empty() && edition != "1") {
        GELog("setting %s must be 1 or 2; this game's edition is started", GameSettings::kEditionName);
    }
    s_nLoginPlatformMode = kLoginPlatformMode;
    s_nStoreMode = kStoreMode;
    s_nDevicePlatformMode = kDevicePlatformModeLinux;
    // The screen is configured last, after the edition is known, since addResourceDirectories
    // reads s_nEdition.
    configureScreen();
}

void TWLAppConfig::configureScreen() {
    VRKLibrary::VRKDeviceInfoManager* device = VRKLibrary::VRKDeviceInfoManager::getInstance();
    const int width = device->getScreenWidth();
    const int height = device->getScreenHeight();
    const float scale = device->getScreenScale();
    // Width and height are sorted into long and short sides, so either orientation gives the same
    // result.
    const int longSide = std::max(width, height);
    const int shortSide = std::min(width, height);
    // Without a screen there is no ratio; the narrow design then applies.
    const float rate = shortSide > 0 ? static_cast<float>(longSide) / static_cast<float>(shortSide) : 0.0f;
    GELog("ScreenWidth : %d, ScreenHeight : %d, ScreenRate : %f, ScreenScale : %f", longSide, shortSide,
          static_cast<double>(rate), static_cast<double>(scale));

    // Only a rate strictly above kWideScreenRate picks the wide design width; the design height is
    // the same for both.
    s_nDesignWidth = rate > kWideScreenRate ? kWideDesignWidth : kNarrowDesignWidth;
    s_nDesignHeight = kDesignHeight;
    // fit means the long side equals the design width or the short side equals the design height.
    const bool fit = longSide == s_nDesignWidth || shortSide == kDesignHeight;

    // The listed devices skip both high-resolution branches and take the plain setup.
    if (!isStandardResolutionPlatform(device->getPlatformName())) {
        if (scale >= kRetinaScale) {
            GELog("Use Retina Display & Use Retina Resources");
            setEnableRetinaDisplay(true, fit, false);
            addResourceDirectories(true);
            return;
        }
        // A screen of scale below 2 whose long side is at least twice the design width still gets
        // the high-resolution resources, with the scale factor forced to 2.
        if (longSide >= 2 * s_nDesignWidth) {
            GELog("Not Use Retina Display & Use Retina Resources");
            setEnableRetinaDisplay(false, fit, true);
            addResourceDirectories(true);
            return;
        }
    }
    GELog("Not Use Retina Display & Not Use Retina Resources");
    setEnableRetinaDisplay(false, fit, false);
    addResourceDirectories(false);
}

void TWLAppConfig::setEnableRetinaDisplay(bool bValue, bool bScreenRateFit, bool bForceUseRetinaResource) {
    GEDirector* director = GEDirector::sharedDirector();
    GEEGLView* view = GEEGLView::sharedOpenGLView();
    const float designWidth = static_cast<float>(s_nDesignWidth);
    const float designHeight = static_cast<float>(s_nDesignHeight);

    // When the screen fits the design, no design resolution is set; only the factor 2 is, and only
    // if the view allows it.
    if (bValue && bScreenRateFit) {
        GELog("TWLAppConfig::setEnableRetinaDisplay bValue == true && bScreenRateFit == true");
        if (view->canSetContentScaleFactor()) {
            s_fContentScale = kRetinaScale;
            director->setContentScaleFactor(kRetinaScale);
        }
        return;
    }
    if (bValue) {
        GELog("TWLAppConfig::setEnableRetinaDisplay bValue == true && bScreenRateFit == false");
        // If the view refuses a content scale, nothing is changed at all.
        if (!view->canSetContentScaleFactor()) {
            return;
        }
        view->setDesignResolutionSize(designWidth, designHeight, engine::kResolutionShowAll);
        s_fContentScale = kRetinaScale;
        director->setContentScaleFactor(kRetinaScale);
        return;
    }
    // Unlike the branches above, this one sets factor 2 without asking the view.
    if (bForceUseRetinaResource) {
        GELog("TWLAppConfig::setEnableRetinaDisplay bForceUseRetinaResource == true");
        view->setDesignResolutionSize(designWidth, designHeight, engine::kResolutionShowAll);
        s_fContentScale = kRetinaScale;
        director->setContentScaleFactor(kRetinaScale);
        return;
    }
    GELog("TWLAppConfig::setEnableRetinaDisplay else");
    view->setDesignResolutionSize(designWidth, designHeight, engine::kResolutionShowAll);
    s_fContentScale = kPlainScale;
    director->setContentScaleFactor(kPlainScale);
}

std::vector<std::string> TWLAppConfig::resourceDirectoryOrder(int edition, bool highResolution) {
    // The other edition's lists use the messenger directories and add messenger_BalanceData just
    // before "default".
    if (edition == kEditionOther) {
        if (highResolution) {
            // High resolution lists the HD directories first and the SD ones after them; each test
            // directory comes before its plain counterpart, and "default" is last.
            return {"iphone_HD_Test", "messenger_HD", "iphone_SD_Test", "messenger_SD", "messenger_BalanceData",
                    "default"};
        }
        return {"iphone_SD_Test", "messenger_SD", "iphone_HD_Test", "messenger_HD", "messenger_BalanceData",
                "default"};
    }
    if (highResolution) {
        return {"iphone_HD_Test", "iphone_HD", "iphone_SD_Test", "iphone_SD", "default"};
    }
    return {"iphone_SD_Test", "iphone_SD", "iphone_HD_Test", "iphone_HD", "default"};
}

void TWLAppConfig::addResourceDirectories(bool highResolution) {
    engine::ResourceDirectoryList* list = engine::ResourceDirectoryList::getInstance();
    for (const std::string& directory : resourceDirectoryOrder(s_nEdition, highResolution)) {
        list->add(directory);
    }
}

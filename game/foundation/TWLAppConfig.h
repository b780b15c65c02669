#pragma once

#include <string>
#include <vector>

// What kind of build and device the game runs as, fixed once at launch: the
// mode globals, the design resolution, the content scale and the resource
// directories every file lookup searches.
class TWLAppConfig {
public:
    // Values of the mode globals.
    static constexpr int kEditionThisGame = 1;
    static constexpr int kEditionOther = 2;
    // The social-platform mode in which friend records are the messenger platform's.
    static constexpr int kSocialPlatformModeMessenger = 2;
    // Device-platform mode 2, this platform's: the ".ogg" sound table with its
    // effects preloaded, and the game pauses and resumes its music itself on
    // background and foreground. Mode 1 plays the ".m4a" table.
    static constexpr int kDevicePlatformModeLinux = 2;
    static constexpr int kDesignHeight = 320;
    static constexpr int kWideDesignWidth = 568;
    static constexpr int kNarrowDesignWidth = 480;
    // Above this long-to-short side ratio the wide design is used (568 / 320 = 1.775).
    static constexpr float kWideScreenRate = 1.774f;

    // Sets the mode globals, then configureScreen. Called once by the launch.
    // The edition is this game's unless the installation's "edition" setting
    // says 2 (developers and tests start the other edition so).
    static void setUp();
    // Chooses the design resolution, content scale and resource directories
    // from the device's screen and platform name.
    static void configureScreen();
    // Installs the GL view's design resolution and the content scale.
    static void setEnableRetinaDisplay(bool bValue, bool bScreenRateFit, bool bForceUseRetinaResource);

    // The resource directories searched, in order, by edition and resolution.
    static std::vector<std::string> resourceDirectoryOrder(int edition, bool highResolution);

    static int getEdition() { return s_nEdition; }
    // Tests choose an edition without a launch.
    static void setEdition(int edition) { s_nEdition = edition; }
    static int getLoginPlatformMode() { return s_nLoginPlatformMode; }
    // The same mode under the name the account records use: 2 reads friend
    // records of the messenger platform.
    static int socialPlatformMode() { return s_nLoginPlatformMode; }
    // Tests read friend records of the other platform without a launch.
    static void setLoginPlatformMode(int mode) { s_nLoginPlatformMode = mode; }
    static int getStoreMode() { return s_nStoreMode; }
    static int getDevicePlatformMode() { return s_nDevicePlatformMode; }
    // The launch sets it through setUp; tests choose the other platform's table.
    static void setDevicePlatformMode(int mode) { s_nDevicePlatformMode = mode; }
    static int getDesignWidth() { return s_nDesignWidth; }
    static int getDesignHeight() { return s_nDesignHeight; }
    static float getContentScale() { return s_fContentScale; }

    TWLAppConfig() = delete;

private:
    static void addResourceDirectories(bool highResolution);

    static inline int s_nEdition = kEditionThisGame;
    static inline int s_nLoginPlatformMode = 1;
    static inline int s_nStoreMode = 1;
    // This platform's value before setUp too, so the sound table agrees from the start.
    static inline int s_nDevicePlatformMode = kDevicePlatformModeLinux;
    static inline int s_nDesignWidth = kNarrowDesignWidth;
    static inline int s_nDesignHeight = kDesignHeight;
    static inline float s_fContentScale = 1.0f;
};

#pragma once

// The device-platform mode, one of the modes the application configuration
// fixes at launch: 1 plays the ".m4a" sound table; 2, this platform's value,
// plays the ".ogg" table with its effects preloaded, and the game pauses and
// resumes its music itself on background and foreground.
extern int g_devicePlatformMode;

constexpr int kDevicePlatformModeLinux = 2;

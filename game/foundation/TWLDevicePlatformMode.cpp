/*
 * Defines the device-platform mode global, starting at this platform's value 2.
 */
#include "game/foundation/TWLDevicePlatformMode.h"

int g_devicePlatformMode = kDevicePlatformModeLinux;

/*
 * C-style wrappers over the shared NSUserDefaults that read a null key as the empty text.
 */
#include "game/foundation/PlatformUserDefaults.h"

#include <string>

#include "game/foundation/NSUserDefaults.h"

namespace {

// An empty key makes the setters refuse with a log line, and the getters find nothing and return
// the default.
std::string keyText(const char* key) {
    return key != nullptr ? key : "";
}

}  // namespace

void userDefaultsSetInt(const char* key, int value) {
    NSUserDefaults::standardUserDefaults()->setInteger(value, keyText(key));
}

void userDefaultsSetDouble(const char* key, double value) {
    NSUserDefaults::standardUserDefaults()->setDouble(value, keyText(key));
}

int userDefaultsGetInt(const char* key, int defaultValue) {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    // hasObjectForKey is checked first, so an absent key gives the caller's default rather than 0.
    return defaults->hasObjectForKey(keyText(key)) ? defaults->integerForKey(keyText(key)) : defaultValue;
}

double userDefaultsGetDouble(const char* key, double defaultValue) {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    return defaults->hasObjectForKey(keyText(key)) ? defaults->doubleForKey(keyText(key)) : defaultValue;
}

// synchronize's result is dropped; a failure shows only in its log line.
void userDefaultsSynchronize() {
    NSUserDefaults::standardUserDefaults()->synchronize();
}

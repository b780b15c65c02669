#pragma once

// Numbers in the platform's own user defaults (NSUserDefaults), for the values
// that live outside the engine's store. The setters change memory only:
// callers write the defaults with userDefaultsSynchronize.

void userDefaultsSetInt(const char* key, int value);
void userDefaultsSetDouble(const char* key, double value);
// The stored value as an int (a double gives its integer part), or the
// default when nothing is stored under the key.
int userDefaultsGetInt(const char* key, int defaultValue);
double userDefaultsGetDouble(const char* key, double defaultValue);
// Writes the defaults to storage now.
void userDefaultsSynchronize();

/*
 * Keeps the one installed set of render hooks in a file-local pointer that stays null until
 * install is called.
 */
#include "engine/core/GERenderHooks.h"

namespace engine {

namespace {

GERenderHooks* s_installedHooks = nullptr;

}  // namespace

GERenderHooks* GERenderHooks::installed() { return s_installedHooks; }

void GERenderHooks::install(GERenderHooks* hooks) { s_installedHooks = hooks; }

}  // namespace engine

#pragma once

#include "engine/core/GEPoolManager.h"
#include "engine/core/GERenderHooks.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "engine/render/GLRenderHooks.h"

// The engine's shared state put back as a new process finds it, written once
// for every fixture: nothing a test leaves may reach the next one.
namespace testsupport {

// The pictures and programs the renderer keeps (bitmap-font configurations,
// animations, sprite frames, textures, shader programs) and the GL state it
// remembers, forgotten as the director's own purge forgets them. Run while
// the test's GL context is current: the textures are deleted in it.
inline void forgetDrawingCaches() {
    engine::GLRenderHooks::install();
    engine::GERenderHooks* renderer = engine::GERenderHooks::installed();
    renderer->purgeSharedCaches();
    renderer->invalidateState();
}

// The user-defaults store as the next start of the program finds it: read
// from its file again, whatever this one held without writing.
inline engine::GEUserDefault* reopenedUserDefault() {
    engine::GEUserDefault::purgeSharedUserDefault();
    return engine::GEUserDefault::sharedUserDefault();
}

// Where the engine looks for files: the resource folders and root, the data
// home and the file resolver.
inline void forgetFileFolders() {
    engine::ResourceDirectoryList::getInstance()->clear();
    engine::PlatformDirectories::setResourceRoot("");
    engine::PlatformDirectories::setDataHome("");
    engine::GEFileUtils::setFileResolver(nullptr);
}

// Where the engine reads and keeps files: the user-defaults store (read
// from its file again at the next use), the folders (forgetFileFolders) and
// the file utils, and what the autorelease pool still holds.
inline void forgetFilesAndStores() {
    engine::GEUserDefault::purgeSharedUserDefault();
    forgetFileFolders();
    engine::GEFileUtils::setPopupNotify(true);
    engine::GEFileUtils::purgeFileUtils();
    engine::GEPoolManager::purgePoolManager();
}

}  // namespace testsupport

/*
 * Builds the documents path from the engine's writable path and creates the folder. EEXIST counts
 * as success; any other mkdir failure is only logged, and the path is still returned.
 */
#include "game/foundation/iOSPathFinder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"

namespace VRKLibrary {

std::string iOSPathFinder::getDocumentsDirectory() {
    const std::string documents = engine::GEFileUtils::sharedFileUtils()->getWritablePath() + "Documents";
    if (::mkdir(documents.c_str(), 0777) != 0 && errno != EEXIST) {
        engine::GELog("cannot create the documents folder %s: %s", documents.c_str(), std::strerror(errno));
    }
    return documents;
}

}  // namespace VRKLibrary

#pragma once

#include <string>

#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// Where the player's documents live: "Documents" under the engine's writable
// data home, so a test that moves the data home moves the documents too.
class iOSPathFinder : public VRKSingleton<iOSPathFinder> {
public:
    // The documents folder without a final '/', created when missing.
    std::string getDocumentsDirectory();

private:
    friend class VRKSingleton<iOSPathFinder>;
    iOSPathFinder() = default;
};

}  // namespace VRKLibrary

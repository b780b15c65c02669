#include "game/foundation/TWLTutorialManager.h"

namespace VRKLibrary {

void TWLTutorialManager::reset(bool saveEnabled) {
    m_resets.push_back(saveEnabled);
}

}  // namespace VRKLibrary

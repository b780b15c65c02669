#include "game/foundation/VRKBaseManager.h"

namespace VRKLibrary {

VRKBaseManager::VRKBaseManager() : VRKObject(-1) {}

VRKBaseManager::~VRKBaseManager() {
    VRKBaseManager::removeAllObjects();
}

void VRKBaseManager::fixedUpdate(float) {}

void VRKBaseManager::frameUpdate(float) {}

void VRKBaseManager::removeAllObjects() {
    // Taken out first, so a destructor that looks at the manager finds no dead entries.
    std::list<VRKObject*> doomed;
    doomed.swap(objects);
    for (VRKObject* object : doomed) {
        delete object;
    }
}

int VRKBaseManager::compare(VRKObject*, VRKObject*) {
    return 0;
}

}  // namespace VRKLibrary

/*
 * Keeps every camera in a map keyed by id and reuses free cameras before it makes a new id.
 */
#include "game/foundation/VRKCameraManager.h"

#include "game/foundation/VRKCamera.h"

namespace VRKLibrary {

VRKCameraManager::VRKCameraManager() = default;

VRKCameraManager::~VRKCameraManager() = default;

VRKCamera* VRKCameraManager::getCamera() {
    // The map is ordered by id, so the first free camera found has the lowest id.
    for (auto& entry : m_cameras) {
        VRKCamera* camera = entry.second.get();
        if (camera->useCount >= 1) {
            continue;
        }
        camera->finishAllEffects();
        camera->target = nullptr;
        camera->position = engine::GEPoint(0.0f, 0.0f);
        camera->offset = engine::GEPoint(0.0f, 0.0f);
        // A reused camera comes back with use count 0, like a new one, even if its count had gone
        // negative, so the caller's increment gives 1 either way.
        camera->useCount = 0;
        return camera;
    }
    // Ids start at 0 and are never handed out twice, since the manager removes no camera.
    const int id = m_nNextCameraId++;
    auto camera = std::make_unique<VRKCamera>(id);
    VRKCamera* made = camera.get();
    m_cameras[id] = std::move(camera);
    return made;
}

void VRKCameraManager::selectCamera(int cameraId) {
    m_pCurrentCamera = findCamera(cameraId);
}

VRKCamera* VRKCameraManager::findCamera(int cameraId) const {
    auto found = m_cameras.find(cameraId);
    return found != m_cameras.end() ? found->second.get() : nullptr;
}

}  // namespace VRKLibrary

#pragma once

#include <map>
#include <memory>

#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

class VRKCamera;

// The pool of cameras: hands out a free one, reset, or makes a new one with
// the next id. The cameras live as long as the manager.
class VRKCameraManager : public VRKSingleton<VRKCameraManager> {
public:
    ~VRKCameraManager() override;

    // The free camera (use count below 1) with the lowest id, its effects
    // finished and its target, position, offset and use count reset (its
    // state kept); else a new camera. The caller adds 1 to its use count.
    VRKCamera* getCamera();
    // The camera with the id becomes current; null when no camera has it.
    void selectCamera(int cameraId);

    VRKCamera* getCurrentCamera() const { return m_pCurrentCamera; }
    // The camera with the id, or null.
    VRKCamera* findCamera(int cameraId) const;
    std::size_t getCameraCount() const { return m_cameras.size(); }

private:
    friend class VRKSingleton<VRKCameraManager>;
    VRKCameraManager();

    std::map<int, std::unique_ptr<VRKCamera>> m_cameras;
    int m_nNextCameraId = 0;
    VRKCamera* m_pCurrentCamera = nullptr;
};

}  // namespace VRKLibrary

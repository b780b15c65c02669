#pragma once

#include <map>
#include <memory>

#include "engine/core/GEPoint.h"
#include "game/course/TWLBackgroundContainer.h"
#include "game/foundation/VRKObject.h"

namespace VRKLibrary {

class TWLThemeData;
class VRKCamera;

// The run's scrolling backgrounds: one container per theme shown so far,
// kept for the life of the manager. A theme change darkens the current
// container to black, then fades the new one in; an immediate change shows
// the new one at once. Its node goes into a layer that does not follow the
// camera; the layers scroll by the camera's travel themselves.
class TWLBackgroundManager : public VRKObject {
public:
    static constexpr int kIncomingZOrder = 10;

    TWLBackgroundManager();
    // Deletes every container and lets the camera go.
    ~TWLBackgroundManager() override;

    void fixedUpdate(float) override {}
    // Scrolls and fades the current and incoming containers.
    void frameUpdate(float dt) override;

    // Holds the camera with one use; the previous one is let go.
    void setCamera(VRKCamera* camera);
    // Brings in the theme's backgrounds, placed at start (the camera's
    // position when null). immediate 1 shows them at once; otherwise the
    // current ones darken first. A theme already current or already coming
    // in changes nothing.
    void changeTheme(const TWLThemeData* theme, int immediate, const engine::GEPoint* start);

    TWLBackgroundContainer* getCurrentContainer() const { return m_current; }
    TWLBackgroundContainer* getIncomingContainer() const { return m_incoming; }
    // Null for a theme never shown.
    TWLBackgroundContainer* findContainer(int themeId) const;

private:
    TWLBackgroundContainer* getOrCreateContainer(const TWLThemeData& theme);
    void finishTransition();
    engine::GEPoint cameraPosition() const;

    TWLBackgroundContainer* m_current = nullptr;
    TWLBackgroundContainer* m_incoming = nullptr;
    std::map<int, std::unique_ptr<TWLBackgroundContainer>> m_containers;
    VRKCamera* m_camera = nullptr;
};

}  // namespace VRKLibrary

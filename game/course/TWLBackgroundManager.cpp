/*
 * Switches theme backgrounds with at most one current and one incoming container. changeTheme
 * hides the theme's container and puts it at z order 10 above the current one, which starts fading
 * out. frameUpdate fades the current one down; once its alpha truncates to 0, finishTransition
 * removes it and promotes the incoming one to z order 0 with a fade in. m_containers owns every
 * container; m_current and m_incoming only borrow them.
 */
#include "game/course/TWLBackgroundManager.h"

#include "engine/core/GENode.h"
#include "game/course/TWLThemeData.h"
#include "game/foundation/VRKCamera.h"

namespace VRKLibrary {

namespace {

constexpr float kHidden = 0.0f;
// A fade in starts from just above hidden, so that the first frame ends it
// only once it is done.
constexpr float kFadeInStart = 1.0f;
constexpr float kShown = 255.0f;

}  // namespace

TWLBackgroundManager::TWLBackgroundManager() { setNode(engine::GENode::create()); }

TWLBackgroundManager::~TWLBackgroundManager() {
    m_current = nullptr;
    m_incoming = nullptr;
    m_containers.clear();
    setCamera(nullptr);
}

void TWLBackgroundManager::setCamera(VRKCamera* camera) {
    if (camera == m_camera) {
        return;
    }
    if (m_camera != nullptr) {
        --m_camera->useCount;
    }
    m_camera = camera;
    if (m_camera != nullptr) {
        ++m_camera->useCount;
    }
}

engine::GEPoint TWLBackgroundManager::cameraPosition() const {
    return m_camera != nullptr ? m_camera->position : engine::GEPoint(0.0f, 0.0f);
}

TWLBackgroundContainer* TWLBackgroundManager::findContainer(int themeId) const {
    const auto found = m_containers.find(themeId);
    return found != m_containers.end() ? found->second.get() : nullptr;
}

TWLBackgroundContainer* TWLBackgroundManager::getOrCreateContainer(const TWLThemeData& theme) {
    std::unique_ptr<TWLBackgroundContainer>& container = m_containers[theme.themeId];
    if (!container) {
        container = std::make_unique<TWLBackgroundContainer>();
        container->build(theme);
    }
    return container.get();
}

void TWLBackgroundManager::changeTheme(const TWLThemeData* theme, int immediate, const engine::GEPoint* start) {
    if (theme == nullptr) {
        return;
    }
    if (m_incoming != nullptr) {
        if (m_incoming->getThemeId() == theme->themeId) {
            return;
        }
        // A theme arriving during a transition ends that transition first, so the old incoming
        // container becomes current and then fades out in its turn.
        finishTransition();
    } else if (m_current != nullptr && m_current->getThemeId() == theme->themeId) {
        return;
    }
    TWLBackgroundContainer* container = getOrCreateContainer(*theme);
    container->setPosition(start != nullptr ? *start : cameraPosition());
    m_incoming = container;
    // A reused container may keep a stale alpha and fading flag; setAlpha resets both.
    container->setAlpha(kHidden);
    // A container that finishTransition took off has no parent and is added again; one still
    // attached is only moved on top.
    if (container->getNode()->getParent() == nullptr) {
        getNode()->addChild(container->getNode(), kIncomingZOrder);
    } else {
        getNode()->reorderChild(container->getNode(), kIncomingZOrder);
    }
    if (m_current != nullptr) {
        m_current->fadeTo(kHidden);
    }
    if (immediate == 1) {
        finishTransition();
        // finishTransition started a fade in from 1; the immediate path overrides it with full
        // alpha and no fade.
        m_current->setAlpha(kShown);
    }
}

void TWLBackgroundManager::finishTransition() {
    if (m_current != nullptr) {
        // setAlpha also clears m_fadingOut, so the cover is clear if this container comes back
        // later.
        m_current->setAlpha(kHidden);
        m_current->getNode()->removeFromParent(true);
    }
    if (m_incoming != nullptr) {
        m_incoming->setAlpha(kFadeInStart);
        m_incoming->fadeTo(kShown);
        m_current = m_incoming;
        m_incoming = nullptr;
        getNode()->reorderChild(m_current->getNode(), 0);
    } else {
        m_current = nullptr;
        m_incoming = nullptr;
    }
}

void TWLBackgroundManager::frameUpdate(float dt) {
    const engine::GEPoint camera = cameraPosition();
    if (m_current != nullptr) {
        m_current->scroll(camera);
        m_current->updateFade(dt);
        // The cast truncates, so any alpha below 1 counts as gone, for example 0.9 after a
        // fade-out step.
        if (static_cast<int>(m_current->getAlpha()) <= 0) {
            finishTransition();
        }
    } else if (m_incoming != nullptr) {
        // With no current container, an incoming one is promoted at once.
        finishTransition();
    }
    // An incoming container waits at alpha 0 with target 0, so updateFade leaves it hidden while
    // it still scrolls with the camera.
    if (m_incoming != nullptr) {
        m_incoming->scroll(camera);
        m_incoming->updateFade(dt);
    }
}

}  // namespace VRKLibrary

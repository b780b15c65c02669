#pragma once

#include "game/foundation/SceneBoundNode.h"
#include "game/foundation/VRKEventTarget.h"

namespace engine {
class GELabelTTF;
}

namespace VRKLibrary {

// A modal one-message popup: a title, a description and OK, laid out in
// "c_popup_default.gebi". It keeps no texts of its own: they go straight to
// the labels, so they can be set only while its content exists (after it has
// entered the running scene). OK closes it without a sound.
class TWLDefaultPopupEventTarget : public SceneBoundNode<VRKEventTarget> {
public:
    static constexpr const char* kLayoutFile = "c_popup_default.gebi";
    static constexpr float kUpdateInterval = 1.0f / 60.0f;

    TWLDefaultPopupEventTarget();
    ~TWLDefaultPopupEventTarget() override;

    // Every screen below takes no input while the popup is up.
    bool blocksInputBelow() override;
    void buildUI() override;
    void releaseUI() override;

    // Ignored while no label is bound.
    void setTitle(const char* text);
    void setDescription(const char* text);
    // Takes the popup off the screen manager's stack.
    void close();

    // Bound from the scene file; each holds a reference while bound.
    engine::GELabelTTF* m_pTitleLabelTTF = nullptr;
    engine::GELabelTTF* m_pDescriptionLabelTTF = nullptr;

protected:
    // Reads the layout with this popup as owner onto child layer 1.
    void loadLayout();
    void actionOkButtonDidClick(engine::GEObject* sender);

private:
    SceneBindingTable bindings() override;
};

}  // namespace VRKLibrary

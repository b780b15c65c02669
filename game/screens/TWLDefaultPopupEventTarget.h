#pragma once

#include "game/foundation/PopupScreen.h"

namespace engine {
class GELabelTTF;
}

namespace VRKLibrary {

// A modal one-message popup: a title, a description and OK, laid out in
// "c_popup_default.gebi". It keeps no texts of its own: they go straight to
// the labels, so they can be set only while its content exists (after it has
// entered the running scene). OK closes it without a sound.
class TWLDefaultPopupEventTarget : public PopupScreen {
public:
    static constexpr const char* kLayoutFile = "c_popup_default.gebi";

    TWLDefaultPopupEventTarget();
    ~TWLDefaultPopupEventTarget() override;

    void buildUI() override;
    void releaseUI() override;

    // Ignored while no label is bound.
    void setTitle(const char* text);
    void setDescription(const char* text);
    // Takes the popup off the screen manager's stack, once per showing.
    void close();

    // Bound from the scene file; each holds a reference while bound.
    engine::GELabelTTF* m_pTitleLabelTTF = nullptr;
    engine::GELabelTTF* m_pDescriptionLabelTTF = nullptr;

protected:
    // Reads the layout with this popup as owner onto child layer 1.
    void loadLayout() override;
    void actionOkButtonDidClick(engine::GEObject* sender);

private:
    SceneBindingTable bindings() override;
};

}  // namespace VRKLibrary

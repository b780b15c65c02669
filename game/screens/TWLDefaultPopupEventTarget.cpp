/*
 * Builds the one-message popup from its layout file and passes the title and description straight
 * to the labels that the layout binds. A build first begins a showing and then loads the layout
 * onto the world layer. OK goes through close, which uses closeOnce, so repeated presses take the
 * popup off only once per showing.
 */
#include "game/screens/TWLDefaultPopupEventTarget.h"

#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/VRKObject.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

// A label that no layout has bound yet is null, and setting it does nothing.
void setLabelText(engine::GELabelTTF* label, const char* text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

}  // namespace

TWLDefaultPopupEventTarget::TWLDefaultPopupEventTarget() {
    // Only its button takes touches; the layer's own stay off.
    setTouchEnabled(false);
}

TWLDefaultPopupEventTarget::~TWLDefaultPopupEventTarget() {
    // Drops the references that the bound labels and the button action hold. These are the same
    // members that the binding table lists for the layout.
    bindings().releaseMembers();
}

void TWLDefaultPopupEventTarget::buildUI() {
    beginShowing();
    loadLayout();
}

void TWLDefaultPopupEventTarget::loadLayout() {
    SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the popup stays empty");
}

void TWLDefaultPopupEventTarget::releaseUI() {
    // The labels stay bound until the next build binds new ones.
    releaseAllObjects();
}

SceneBindingTable TWLDefaultPopupEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pTitleLabelTTF", m_pTitleLabelTTF)
        .retainedMember("m_pDescriptionLabelTTF", m_pDescriptionLabelTTF)
        .menuItem("actionOkButtonDidClick:", &TWLDefaultPopupEventTarget::actionOkButtonDidClick);
}

void TWLDefaultPopupEventTarget::setTitle(const char* text) {
    setLabelText(m_pTitleLabelTTF, text);
}

void TWLDefaultPopupEventTarget::setDescription(const char* text) {
    setLabelText(m_pDescriptionLabelTTF, text);
}

void TWLDefaultPopupEventTarget::close() {
    closeOnce();
}

void TWLDefaultPopupEventTarget::actionOkButtonDidClick(GEObject*) {
    close();
}

}  // namespace VRKLibrary

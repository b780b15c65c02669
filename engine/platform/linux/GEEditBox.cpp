/*
 * Detaches the edit box from its implementation when the box is destroyed, and reads its text
 * through the implementation's text field.
 */
#include "engine/platform/linux/GEEditBox.h"

#include "engine/platform/linux/CustomUITextField.h"
#include "engine/platform/linux/EditBoxImplIOS.h"

namespace engine {
namespace extension {

GEEditBox::~GEEditBox() {
    // Clears the back-pointer only when the implementation still refers to this box.
    if (m_editBoxImpl != nullptr && m_editBoxImpl->editBox() == this) {
        m_editBoxImpl->setEditBox(nullptr);
    }
}

const char* GEEditBox::getText() const {
    if (m_editBoxImpl == nullptr || m_editBoxImpl->textField() == nullptr) {
        // Returns an empty string when there is no implementation or text field.
        return "";
    }
    return m_editBoxImpl->textField()->text().c_str();
}

}  // namespace extension
}  // namespace engine

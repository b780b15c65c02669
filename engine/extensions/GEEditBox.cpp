/*
 * Returns the text of the platform text field, or an empty string when the field or the
 * implementation is missing.
 */
#include "GEEditBox.h"

#include "CustomUITextField.h"
#include "EditBoxImplIOS.h"

namespace engine {
namespace extension {

const char* GEEditBox::getText() const {
    if (m_pEditBoxImpl == nullptr || m_pEditBoxImpl->textField() == nullptr) {
        return "";
    }
    return m_pEditBoxImpl->textField()->text().c_str();
}

}  // namespace extension
}  // namespace engine

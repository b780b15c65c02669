#include "engine/platform/linux/GEEditBox.h"

#include "engine/platform/linux/CustomUITextField.h"
#include "engine/platform/linux/EditBoxImplIOS.h"

namespace engine {
namespace extension {

GEEditBox::~GEEditBox() {
    if (m_pEditBoxImpl != nullptr && m_pEditBoxImpl->editBox() == this) {
        m_pEditBoxImpl->setEditBox(nullptr);
    }
}

const char* GEEditBox::getText() const {
    if (m_pEditBoxImpl == nullptr || m_pEditBoxImpl->textField() == nullptr) {
        return "";
    }
    return m_pEditBoxImpl->textField()->text().c_str();
}

}  // namespace extension
}  // namespace engine

/*
 * Backs an engine edit box with a platform text field laid over the shared GL view. It creates and
 * styles the field, forwards keyboard opening, closing and position to it, and as the field's
 * delegate reports begin, end, return and text changes to the edit box's delegate. The edit state
 * is true from should-begin until should-end. A length limit is checked by counting UTF-8
 * characters in each replacement. Keyboard shifting goes to the shared EAGLView when one exists.
 */
#include "engine/platform/linux/EditBoxImplIOS.h"

#include <new>

#include "engine/platform/linux/CADisplayLink.h"
#include "engine/platform/linux/CustomUITextField.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/platform/linux/GEEditBox.h"
#include "engine/platform/linux/GEEditBoxDelegate.h"

namespace engine {
namespace extension {

namespace {

constexpr Color4F kTextColor = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color4F kClearColor = {0.0f, 0.0f, 0.0f, 0.0f};
// Font size is two thirds of the frame height: a 30-point field gets a 20-point font.
constexpr float kFontSizeOfHeight = 2.0f / 3.0f;

// A null edit box gives a null delegate, so every callback below skips its report.
GEEditBoxDelegate* delegateOf(GEEditBox* editBox) {
    return editBox != nullptr ? editBox->getDelegate() : nullptr;
}

}  // namespace

EditBoxImplIOS::~EditBoxImplIOS() {
    // The field gives up the keyboard and leaves the view before the unique_ptr destroys it.
    if (m_textField != nullptr) {
        m_textField->resignFirstResponder();
        m_textField->removeFromSuperview();
    }
    // The box reads its text through us; from now on it has none.
    if (m_editBox != nullptr && m_editBox->getEditBoxImpl() == this) {
        // Only when the box still points at this object; a box already given another
        // implementation keeps it.
        m_editBox->setEditBoxImpl(nullptr);
    }
}

bool EditBoxImplIOS::initWithFrame(const GERect& frame, GEEditBox* editBox) {
    m_editState = false;
    // nothrow new, so an allocation failure returns false instead of throwing.
    std::unique_ptr<CustomUITextField> field(new (std::nothrow) CustomUITextField(frame));
    if (field == nullptr) {
        return false;
    }
    field->setTextColor(kTextColor);
    field->setFont(UIFont::systemFontOfSize(frame.size.height * kFontSizeOfHeight));
    field->setBackgroundColor(kClearColor);
    field->setBorderStyle(UITextBorderStyle::None);
    field->setDelegate(this);
    field->setReturnKeyType(UIReturnKeyType::Default);
    // The action captures this; the field is owned through m_textField and is destroyed with this
    // object.
    field->addEditingChangedAction([this] { textChanged(); });
    m_textField = std::move(field);
    m_editBox = editBox;
    // Without a shared view the field is made but not shown, and init still succeeds.
    if (EAGLView* view = EAGLView::sharedEGLView()) {
        view->addSubview(m_textField.get());
    }
    return true;
}

void EditBoxImplIOS::setTextField(std::unique_ptr<CustomUITextField> textField) {
    // Replaces the owned field; the old one is destroyed here.
    m_textField = std::move(textField);
}

void EditBoxImplIOS::openKeyboard() {
    if (m_textField != nullptr) {
        m_textField->becomeFirstResponder();
    }
}

void EditBoxImplIOS::closeKeyboard() {
    if (m_textField != nullptr) {
        m_textField->resignFirstResponder();
        m_textField->removeFromSuperview();
    }
}

void EditBoxImplIOS::setPosition(const GEPoint& position) {
    if (m_textField != nullptr) {
        GERect frame = m_textField->frame();
        // Only the origin changes; the field keeps its size.
        frame.origin = position;
        m_textField->setFrame(frame);
    }
}

void EditBoxImplIOS::doAnimationWhenKeyboardMoveWithDuration(float duration, float distance) {
    if (EAGLView* view = EAGLView::sharedEGLView()) {
        view->doAnimationWhenKeyboardMoveWithDuration(duration, distance);
    }
}

void EditBoxImplIOS::animationSelector() {
    if (EAGLView* view = EAGLView::sharedEGLView()) {
        view->doAnimationWhenAnotherEditBeClicked();
    }
}

bool EditBoxImplIOS::textFieldShouldBeginEditing(UITextField* /*textField*/) {
    // Set before the delegate hears, so isEditState is already true inside editBoxEditingDidBegin.
    m_editState = true;
    EAGLView* view = EAGLView::sharedEGLView();
    // Only when a keyboard is already up, i.e. it is moving over from another field.
    if (view != nullptr && view->isKeyboardShown()) {
        // Once the keyboard has moved over to this field; the task needs no
        // glue object, which may be gone by then.
        DisplayRunLoop::mainRunLoop().performAfterZeroDelay([] {
            // The shared view is looked up again when the task runs, since it may be gone by then.
            if (EAGLView* shared = EAGLView::sharedEGLView()) {
                shared->doAnimationWhenAnotherEditBeClicked();
            }
        });
    }
    if (GEEditBoxDelegate* delegate = delegateOf(m_editBox)) {
        delegate->editBoxEditingDidBegin(m_editBox);
    }
    return true;
}

bool EditBoxImplIOS::textFieldShouldEndEditing(UITextField* /*textField*/) {
    m_editState = false;
    if (GEEditBoxDelegate* delegate = delegateOf(m_editBox)) {
        // Ending editing always reports both end and return, in that order.
        delegate->editBoxEditingDidEnd(m_editBox);
        delegate->editBoxReturn(m_editBox);
    }
    return true;
}

bool EditBoxImplIOS::textFieldShouldReturn(UITextField* textField) {
    if (textField != nullptr) {
        textField->resignFirstResponder();
    }
    // False: return is not handled by the field itself; resigning is done here.
    return false;
}

bool EditBoxImplIOS::textFieldShouldChangeCharactersInRange(UITextField* textField, NSRange range,
                                                            const std::string& replacement) {
    // A missing edit box or a negative max length means no limit.
    if (m_editBox == nullptr || m_editBox->getMaxLength() < 0) {
        return true;
    }
    const auto maxLength = static_cast<long long>(m_editBox->getMaxLength());
    const auto current = static_cast<long long>(textField != nullptr ? textField->textLength() : 0);
    long long replacementLength = 0;
    for (char byte : replacement) {
        // Counts every byte that is not a 10xxxxxx continuation byte, so "é" (0xC3 0xA9) counts as
        // one.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++replacementLength;
        }
    }
    // The length after replacing range: max 10, current 9, a two-character replacement over a
    // range of 1 gives 10, which is allowed.
    return maxLength >= current + replacementLength - static_cast<long long>(range.length);
}

void EditBoxImplIOS::textChanged() {
    if (GEEditBoxDelegate* delegate = delegateOf(m_editBox)) {
        // The delegate gets the edit box's getText, not the field's text directly.
        delegate->editBoxTextChanged(m_editBox, m_editBox->getText());
    }
}

}  // namespace extension
}  // namespace engine

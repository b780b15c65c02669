#pragma once

#include <memory>

#include "engine/core/GEPoint.h"
#include "engine/core/GERect.h"
#include "engine/core/GESize.h"
#include "engine/platform/linux/UITextFieldDelegate.h"

namespace engine {

class CustomUITextField;

namespace extension {

class GEEditBox;

// The platform half of an edit box: a text field over the GL view, whose
// editing it reports to the edit box's delegate and whose length it holds to
// the edit box's limit.
class EditBoxImplIOS : public UITextFieldDelegate {
public:
    EditBoxImplIOS() = default;
    // The field gives up the keyboard and leaves the view; an edit box that
    // read its text here has none from then on.
    ~EditBoxImplIOS() override;

    // A white, borderless field on a clear background, with a system font
    // two thirds of its height, laid over the shared GL view. False when no
    // field can be made.
    bool initWithFrame(const GERect& frame, GEEditBox* editBox);

    void openKeyboard();
    // The field also leaves the view.
    void closeKeyboard();

    // Moves the field, keeping its size.
    void setPosition(const GEPoint& position);
    // The field keeps its own size, and the platform draws it.
    void setContentSize(const GESize& /*size*/) {}
    void visit() {}

    // Both pass on to the shared GL view's keyboard shifting.
    void doAnimationWhenKeyboardMoveWithDuration(float duration, float distance);
    void animationSelector();

    bool textFieldShouldBeginEditing(UITextField* textField) override;
    bool textFieldShouldEndEditing(UITextField* textField) override;
    bool textFieldShouldReturn(UITextField* textField) override;
    bool textFieldShouldChangeCharactersInRange(UITextField* textField, NSRange range,
                                                const std::string& replacement) override;
    // The field's text changed: the delegate hears the edit box's text.
    void textChanged();

    CustomUITextField* textField() const { return m_textField.get(); }
    void setTextField(std::unique_ptr<CustomUITextField> textField);
    bool isEditState() const { return m_editState; }
    GEEditBox* editBox() const { return m_editBox; }
    void setEditBox(GEEditBox* editBox) { m_editBox = editBox; }

    EditBoxImplIOS(const EditBoxImplIOS&) = delete;
    EditBoxImplIOS& operator=(const EditBoxImplIOS&) = delete;

private:
    std::unique_ptr<CustomUITextField> m_textField;
    bool m_editState = false;
    GEEditBox* m_editBox = nullptr;
};

}  // namespace extension
}  // namespace engine

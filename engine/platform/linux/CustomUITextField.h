#pragma once

#include "engine/platform/linux/UITextField.h"

namespace engine {

// The text field of the edit box: its text keeps a margin from the edges.
class CustomUITextField : public UITextField {
public:
    static constexpr float kTextInset = 5.0f;

    explicit CustomUITextField(const GERect& frame) : UITextField(frame) {}

    const char* className() const override { return "CustomUITextField"; }

    GERect textRectForBounds(const GERect& bounds) const override;
    GERect editingRectForBounds(const GERect& bounds) const override;
};

}  // namespace engine

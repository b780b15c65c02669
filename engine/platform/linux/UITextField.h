#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GETypes.h"
#include "engine/platform/linux/UITextFieldDelegate.h"
#include "engine/platform/linux/UIView.h"

namespace engine {

enum class UITextBorderStyle { None, Line, Bezel, RoundedRect };
enum class UIReturnKeyType { Default, Go, Next, Done };

// A font as a text field is told to use it.
struct UIFont {
    static constexpr const char* kSystemFontName = "System";
    static UIFont systemFontOfSize(float size) { return UIFont{kSystemFontName, size}; }

    std::string name;
    float size;
};

// A one-line text field over the GL view. While it is first responder (which
// it can only be while it is in a view) it takes the typed text: the delegate
// may refuse each change, Return asks the delegate and inserts nothing, and
// every change that happens tells the editing-changed actions.
class UITextField : public UIView {
public:
    explicit UITextField(const GERect& frame);

    const char* className() const override { return "UITextField"; }

    const std::string& text() const { return m_text; }
    void setText(const std::string& text) { m_text = text; }
    // Characters of the text (UTF-8 sequences).
    std::size_t textLength() const;

    const Color4F& textColor() const { return m_textColor; }
    void setTextColor(const Color4F& color) { m_textColor = color; }
    const Color4F& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const Color4F& color) { m_backgroundColor = color; }
    const UIFont& font() const { return m_font; }
    void setFont(const UIFont& font) { m_font = font; }
    UITextBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(UITextBorderStyle style) { m_borderStyle = style; }
    UIReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(UIReturnKeyType type) { m_returnKeyType = type; }

    // Not owned.
    UITextFieldDelegate* delegate() const { return m_delegate; }
    void setDelegate(UITextFieldDelegate* delegate) { m_delegate = delegate; }
    // Called after every change of the text made by typing.
    void addEditingChangedAction(std::function<void()> action);

    // Where the text is shown, and where it is edited, within the bounds.
    virtual GERect textRectForBounds(const GERect& bounds) const { return bounds; }
    virtual GERect editingRectForBounds(const GERect& bounds) const { return bounds; }

    bool canBecomeFirstResponder() override { return superview() != nullptr; }
    // Each asks the delegate first.
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    void insertText(const char* text, std::size_t length) override;
    void deleteBackward() override;
    bool hasText() override { return !m_text.empty(); }

private:
    void replace(NSRange range, const std::string& replacement);

    std::string m_text;
    Color4F m_textColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color4F m_backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    UIFont m_font = UIFont::systemFontOfSize(17.0f);
    UITextBorderStyle m_borderStyle = UITextBorderStyle::None;
    UIReturnKeyType m_returnKeyType = UIReturnKeyType::Default;
    UITextFieldDelegate* m_delegate = nullptr;
    std::vector<std::function<void()>> m_editingChangedActions;
};

}  // namespace engine

/*
 * Edits UTF-8 text held as bytes while counting characters by lead bytes, so character ranges
 * become byte ranges before each std::string replace. Typing appends at the end and deletion
 * removes the last character. Both go through replace, where the delegate may veto and the
 * editing-changed actions run after the change.
 */
#include "engine/platform/linux/UITextField.h"

namespace engine {

namespace {

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Byte offset of the character at index, or the end of the text.
std::size_t byteOffsetOfCharacter(const std::string& text, std::size_t index) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isContinuationByte(text[i])) {
            if (characters == index) {
                return i;
            }
            ++characters;
        }
    }
    return text.size();
}

}  // namespace

UITextField::UITextField(const GERect& frame) : UIView(frame) {}

std::size_t UITextField::textLength() const {
    std::size_t characters = 0;
    for (char byte : m_text) {
        if (!isContinuationByte(byte)) {
            ++characters;
        }
    }
    return characters;
}

void UITextField::addEditingChangedAction(std::function<void()> action) {
    if (action) {
        m_editingChangedActions.push_back(std::move(action));
    }
}

bool UITextField::becomeFirstResponder() {
    if (isFirstResponder()) {
        return true;
    }
    // Checked before the delegate, so a field outside a view never asks it.
    if (!canBecomeFirstResponder()) {
        return false;
    }
    if (m_delegate != nullptr && !m_delegate->textFieldShouldBeginEditing(this)) {
        return false;
    }
    return UIView::becomeFirstResponder();
}

bool UITextField::resignFirstResponder() {
    if (!isFirstResponder()) {
        return true;
    }
    if (m_delegate != nullptr && !m_delegate->textFieldShouldEndEditing(this)) {
        return false;
    }
    return UIView::resignFirstResponder();
}

void UITextField::insertText(const char* text, std::size_t length) {
    if (text == nullptr || length == 0) {
        return;
    }
    const std::string typed(text, length);
    std::size_t start = 0;
    for (;;) {
        const std::size_t lineFeed = typed.find('\n', start);
        // Example: "ab\ncd" appends "ab", asks the delegate, then appends "cd"; a trailing line
        // feed leaves an empty piece, which is skipped.
        const std::string piece = typed.substr(start, lineFeed == std::string::npos ? std::string::npos : lineFeed - start);
        if (!piece.empty()) {
            replace(NSRange{textLength(), 0}, piece);
        }
        if (lineFeed == std::string::npos) {
            return;
        }
        // A one-line field inserts no line feed: Return goes to the delegate.
        if (m_delegate != nullptr) {
            m_delegate->textFieldShouldReturn(this);
        }
        // Checked after the delegate call, since the delegate may end editing there.
        if (!isFirstResponder()) {
            return;  // the editing ended; the rest of the text goes nowhere
        }
        start = lineFeed + 1;
    }
}

void UITextField::deleteBackward() {
    const std::size_t characters = textLength();
    if (characters == 0) {
        return;
    }
    // Removes the last character with all of its bytes, as one range of length 1.
    replace(NSRange{characters - 1, 1}, std::string());
}

void UITextField::replace(NSRange range, const std::string& replacement) {
    if (m_delegate != nullptr && !m_delegate->textFieldShouldChangeCharactersInRange(this, range, replacement)) {
        return;
    }
    // Ranges past the end clamp to the text's end, so an out-of-range insertion appends.
    const std::size_t begin = byteOffsetOfCharacter(m_text, range.location);
    const std::size_t end = byteOffsetOfCharacter(m_text, range.location + range.length);
    // Actions run only after an accepted change; setText never reaches here.
    m_text.replace(begin, end - begin, replacement);
    // An action may add or remove actions.
    const std::vector<std::function<void()>> actions = m_editingChangedActions;
    for (const std::function<void()>& action : actions) {
        action();
    }
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <string>

namespace engine {

class UITextField;

// A run of characters of a text: where it starts and how many.
struct NSRange {
    std::size_t location;
    std::size_t length;
};

// Told of a text field's editing, and may refuse it.
class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;

    virtual bool textFieldShouldBeginEditing(UITextField* /*textField*/) { return true; }
    virtual bool textFieldShouldEndEditing(UITextField* /*textField*/) { return true; }
    // Return was pressed.
    virtual bool textFieldShouldReturn(UITextField* /*textField*/) { return true; }
    // range is in characters of the current text; replacement is UTF-8.
    virtual bool textFieldShouldChangeCharactersInRange(UITextField* /*textField*/, NSRange /*range*/,
                                                        const std::string& /*replacement*/) {
        return true;
    }
};

}  // namespace engine

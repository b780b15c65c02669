#pragma once

namespace engine {

class GETextFieldTTF;

// Lets a text field's owner take over or refuse what the field is about to
// do: an answer of true means the field leaves it alone.
class GETextFieldDelegate {
public:
    virtual ~GETextFieldDelegate() = default;

    virtual bool onAttachWithIME(GETextFieldTTF* /*sender*/) { return false; }
    virtual bool onDetachWithIME(GETextFieldTTF* /*sender*/) { return false; }
    // text holds length bytes, not terminated.
    virtual bool onInsertText(GETextFieldTTF* /*sender*/, const char* /*text*/, int /*length*/) { return false; }
    // The last length bytes of the field's text, about to go.
    virtual bool onDeleteBackward(GETextFieldTTF* /*sender*/, const char* /*deleted*/, int /*length*/) {
        return false;
    }
    virtual bool onDraw(GETextFieldTTF* /*sender*/) { return false; }
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/core/GEIMEDelegate.h"
#include "engine/core/GETypes.h"
#include "engine/render/GELabelTTF.h"

namespace engine {

class GETextFieldDelegate;

// An editable label: it takes the keyboard's text while attached, edits it
// as UTF-8 and shows a placeholder, in its own colour, while the text is empty.
class GETextFieldTTF : public GELabelTTF, public GEIMEDelegate {
public:
    static constexpr Color3B kDefaultPlaceHolderColor = {127, 127, 127};

    GETextFieldTTF();
    ~GETextFieldTTF() override;

    // Null when the label cannot be made.
    static GETextFieldTTF* createWithPlaceHolder(const char* placeholder, const GESize& dimensions, int alignment,
                                                 const char* fontName, float fontSize);
    bool initWithPlaceHolder(const char* placeholder, const GESize& dimensions, int alignment,
                             const char* fontName, float fontSize);

    // Attaching brings the keyboard up and detaching takes it down.
    bool attachWithIME() override;
    bool detachWithIME() override;

    virtual GETextFieldDelegate* getDelegate() { return m_delegate; }
    virtual void setDelegate(GETextFieldDelegate* delegate) { m_delegate = delegate; }
    // UTF-8 characters in the text.
    virtual int getCharCount() { return m_charCount; }
    virtual const Color3B& getPlaceHolderColor() { return m_colorSpaceHolder; }
    virtual void setPlaceHolderColor(const Color3B& color) { m_colorSpaceHolder = color; }
    // Null means empty.
    virtual void setPlaceHolder(const char* text);
    virtual const char* getPlaceHolder() { return m_placeHolder.c_str(); }

    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    // A line feed ends the editing: what follows it is dropped.
    void insertText(const char* text, int length) override;
    // Removes the last whole character.
    void deleteBackward() override;
    const char* getContentText() override;

    // The edited text (not the placeholder); null means empty.
    void setString(const char* text) override;
    const char* getString() override;

    void draw() override;
    // It draws its text or its placeholder, not as a sprite.
    void addOccluder(GEOccluders&) override {}
    void addDrawState(GEFrameSketch& sketch) override;

private:
    // The label shows the text, or the placeholder while the text is empty.
    void showText();

    GETextFieldDelegate* m_delegate;
    int m_charCount;
    Color3B m_colorSpaceHolder;
    std::string m_inputText;
    std::string m_placeHolder;
};

}  // namespace engine

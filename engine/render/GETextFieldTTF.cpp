/*
 * Turns a TTF label into an editable field. Keyboard input arrives through insertText and
 * deleteBackward and is kept as UTF-8 in m_inputText with a character count beside it. The label
 * shows either that text or the placeholder. Each edit is offered first to the optional delegate,
 * which vetoes it by returning true. Attaching and detaching likewise ask the delegate, then show
 * or hide the keyboard. Drawing swaps in the placeholder colour while the text is empty and
 * records that state in the frame signature.
 */
#include "engine/render/GETextFieldTTF.h"

#include "engine/core/GECreate.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GEFrameSketch.h"
#include "engine/render/GETextFieldDelegate.h"

namespace engine {

namespace {

constexpr char kLineFeed = '\n';

bool isContinuationByte(char byte) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character rather than start one.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Counts characters by counting the bytes that start one: "héllo" is six bytes and five
// characters.
int countCharacters(const char* text, std::size_t length) {
    int count = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (!isContinuationByte(text[i])) {
            ++count;
        }
    }
    return count;
}

void setKeyboardShown(bool open) {
    if (GEEGLView* view = GEDirector::sharedDirector()->getOpenGLView()) {
        view->setIMEKeyboardState(open);
    }
}

}  // namespace

GETextFieldTTF::GETextFieldTTF()
    : m_delegate(nullptr), m_charCount(0), m_colorSpaceHolder(kDefaultPlaceHolderColor) {}

GETextFieldTTF::~GETextFieldTTF() = default;

GETextFieldTTF* GETextFieldTTF::createWithPlaceHolder(const char* placeholder, const GESize& dimensions,
                                                      int alignment, const char* fontName, float fontSize) {
    // The label is made with an empty placeholder and the real one is set afterwards;
    // setPlaceHolder shows it because the new field's text is empty.
    GETextFieldTTF* field = createInitialised<GETextFieldTTF>([&](GETextFieldTTF* made) {
        return made->initWithPlaceHolder("", dimensions, alignment, fontName, fontSize);
    });
    if (field != nullptr && placeholder != nullptr) {
        field->setPlaceHolder(placeholder);
    }
    return field;
}

bool GETextFieldTTF::initWithPlaceHolder(const char* placeholder, const GESize& dimensions, int alignment,
                                         const char* fontName, float fontSize) {
    if (placeholder != nullptr) {
        m_placeHolder = placeholder;
    }
    if (!GELabelTTF::initWithString(m_placeHolder.c_str(), fontName, fontSize, dimensions, alignment)) {
        return false;
    }
    // The label set its first text through our setString, which would have
    // taken the placeholder for typed text; the field starts empty.
    m_inputText.clear();
    m_charCount = 0;
    return true;
}

bool GETextFieldTTF::attachWithIME() {
    // The keyboard is shown only when the base class actually attached, so a vetoed attach leaves
    // it as it was.
    const bool attached = GEIMEDelegate::attachWithIME();
    if (attached) {
        setKeyboardShown(true);
    }
    return attached;
}

bool GETextFieldTTF::detachWithIME() {
    const bool detached = GEIMEDelegate::detachWithIME();
    if (detached) {
        setKeyboardShown(false);
    }
    return detached;
}

bool GETextFieldTTF::canAttachWithIME() {
    // A delegate answering true refuses the attach; with no delegate it is always allowed.
    return m_delegate == nullptr || !m_delegate->onAttachWithIME(this);
}

bool GETextFieldTTF::canDetachWithIME() {
    return m_delegate == nullptr || !m_delegate->onDetachWithIME(this);
}

void GETextFieldTTF::insertText(const char* text, int length) {
    if (text == nullptr || length <= 0) {
        return;
    }
    // Only the bytes before the first line feed are inserted: "ab\ncd" appends "ab", drops "cd"
    // and then ends editing.
    std::string inserted(text, static_cast<std::size_t>(length));
    const std::size_t lineFeed = inserted.find(kLineFeed);
    if (lineFeed != std::string::npos) {
        inserted.resize(lineFeed);
    }
    if (!inserted.empty()) {
        // A delegate veto of the text returns here, before the line feed is looked at, so the
        // field also stays attached.
        if (m_delegate != nullptr &&
            m_delegate->onInsertText(this, inserted.data(), static_cast<int>(inserted.size()))) {
            return;
        }
        // Counted before setString, which recounts the whole text anyway.
        m_charCount += countCharacters(inserted.data(), inserted.size());
        setString((m_inputText + inserted).c_str());
    }
    if (lineFeed == std::string::npos) {
        return;
    }
    // The line feed is offered to the delegate on its own; unless refused, it detaches the field.
    if (m_delegate != nullptr && m_delegate->onInsertText(this, "\n", 1)) {
        return;
    }
    detachWithIME();
}

void GETextFieldTTF::deleteBackward() {
    const std::size_t length = m_inputText.size();
    if (length == 0) {
        return;
    }
    // One whole character: the last byte and the continuation bytes before it,
    // never more than the text holds even when it starts mid-character.
    std::size_t deleteLength = 1;
    // Example: "aé" is bytes 61 C3 A9. Byte 2 is a continuation, so the length grows to 2; byte 1
    // starts a character, so it stops, and "a" remains.
    while (deleteLength < length && isContinuationByte(m_inputText[length - deleteLength])) {
        ++deleteLength;
    }
    if (m_delegate != nullptr &&
        m_delegate->onDeleteBackward(this, m_inputText.data() + (length - deleteLength),
                                      static_cast<int>(deleteLength))) {
        return;
    }
    if (length > deleteLength) {
        setString(m_inputText.substr(0, length - deleteLength).c_str());
        return;
    }
    // Removing everything clears the text directly and brings back the placeholder.
    m_inputText.clear();
    m_charCount = 0;
    showText();
}

const char* GETextFieldTTF::getContentText() {
    return m_inputText.c_str();
}

void GETextFieldTTF::setString(const char* text) {
    m_inputText = text != nullptr ? text : "";
    showText();
    // The count is recomputed from the stored text, so it always matches whatever setString
    // received.
    m_charCount = countCharacters(m_inputText.data(), m_inputText.size());
}

const char* GETextFieldTTF::getString() {
    return m_inputText.c_str();
}

void GETextFieldTTF::setPlaceHolder(const char* text) {
    m_placeHolder = text != nullptr ? text : "";
    // While there is typed text, the new placeholder is stored but not shown.
    if (m_inputText.empty()) {
        showText();
    }
}

void GETextFieldTTF::showText() {
    // Calls the label's setString directly rather than this class's override, which would store
    // the placeholder as typed text.
    GELabelTTF::setString(m_inputText.empty() ? m_placeHolder.c_str() : m_inputText.c_str());
}

void GETextFieldTTF::addDrawState(GEFrameSketch& sketch) {
    // A delegate may draw the field its own way, frame by frame.
    if (m_delegate != nullptr) {
        sketch.addChangingDraw();
        return;
    }
    GEFrameSignature signature = drawSignature();
    // The empty flag and the placeholder colour change what draw shows without changing the label,
    // so both must be in the signature.
    signature.add(m_inputText.empty());
    signature.add(m_colorSpaceHolder);
    sketchQuad(sketch, signature);
}

void GETextFieldTTF::draw() {
    if (m_delegate != nullptr && m_delegate->onDraw(this)) {
        return;
    }
    if (!m_inputText.empty()) {
        GESprite::draw();
        return;
    }
    const Color3B saved = getColor();
    // The placeholder colour is set only around the draw and the field's own colour is restored,
    // so getColor keeps returning it.
    setColor(m_colorSpaceHolder);
    GESprite::draw();
    setColor(saved);
}

}  // namespace engine

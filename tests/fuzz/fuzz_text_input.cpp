// Types arbitrary bytes into the edit box's text field through the SDL event
// translation: each step is a text or composition event (any bytes, up to the
// event's whole buffer, terminated or not), Backspace or Return. The first
// byte sets the edit box's length limit (0xFF: none). Whatever arrives, the
// field's text stays within the limit and the session ends cleanly.
#include <SDL2/SDL_events.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/platform/linux/CustomUITextField.h"
#include "engine/platform/linux/EditBoxImplIOS.h"
#include "engine/platform/linux/GEEditBox.h"
#include "engine/platform/linux/PlatformEventSink.h"
#include "engine/platform/linux/SDLEventTranslator.h"
#include "engine/platform/linux/UIView.h"

using namespace engine;
using namespace engine::extension;

namespace {

// Keyboard text to the first responder, as the app routes it; the rest is ignored.
class KeyboardOnlySink : public PlatformEventSink {
public:
    // Touch, key and application life-cycle events end here unused, so only insertion, deletion
    // and composition can change the field.
    void touchesBegan(int, const int[], const float[], const float[]) override {}
    void touchesMoved(int, const int[], const float[], const float[]) override {}
    void touchesEnded(int, const int[], const float[], const float[]) override {}
    void touchesCancelled(int, const int[], const float[], const float[]) override {}
    void backKeyPressed() override {}
    void menuKeyPressed() override {}
    // The length is passed on unchanged, so the responder gets the byte count the translator
    // chose. With no first responder the text is dropped.
    void insertText(const char* text, std::size_t length) override {
        if (UIResponder* first = UIResponder::firstResponder()) {
            first->insertText(text, length);
        }
    }
    void deleteBackward() override {
        if (UIResponder* first = UIResponder::firstResponder()) {
            first->deleteBackward();
        }
    }
    // Composition text goes on without a length, so the responder sees it only as a C string.
    void setMarkedText(const char* text) override {
        if (UIResponder* first = UIResponder::firstResponder()) {
            first->setMarkedText(text);
        }
    }
    void applicationWillResignActive() override {}
    void applicationDidBecomeActive() override {}
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void applicationWillTerminate() override {}
    void applicationDidReceiveMemoryWarning() override {}
};

// The event is zero-initialised, so only the type and keycode are set and the modifiers and
// scancode are zero.
SDL_Event keyDown(SDL_Keycode sym) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    return event;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no limit to set, so the input is skipped.
    if (size == 0) {
        return 0;
    }
    GEEditBox editBox;
    // 0xFF means no limit (-1). Any other byte gives 0 to 15; for example 0x23 (35) gives 35 % 16
    // = 3.
    editBox.setMaxLength(data[0] == 0xFF ? -1 : data[0] % 16);
    UIView window(GERect(0, 0, 480, 320));
    EditBoxImplIOS impl;
    // An edit box whose implementation cannot start has no field to type into.
    if (!impl.initWithFrame(GERect(0, 0, 200, 30), &editBox)) {
        return 0;
    }
    editBox.setEditBoxImpl(&impl);
    window.addSubview(impl.textField());
    KeyboardOnlySink sink;
    SDLEventTranslator translator(sink, 480.0f, 320.0f);

    // Byte 0 was the limit, so the steps start at byte 1.
    std::size_t at = 1;
    while (at < size) {
        const std::uint8_t op = data[at++];
        // If an earlier step left the field without first responder status, the keyboard is
        // reopened so this step still reaches it.
        if (!impl.textField()->isFirstResponder()) {
            impl.openKeyboard();
        }
        // op % 4 picks the step: 0 is text, 1 is composition, 2 is Backspace and 3 is Return.
        switch (op % 4) {
            case 0:
            case 1: {
                SDL_Event event{};
                event.type = op % 4 == 0 ? SDL_TEXTINPUT : SDL_TEXTEDITING;
                char* buffer = op % 4 == 0 ? event.text.text : event.edit.text;
                const std::size_t capacity = op % 4 == 0 ? sizeof(event.text.text) : sizeof(event.edit.text);
                // op >> 2 asks for 0 to 63 bytes, capped by the buffer's size and by what is left.
                // For example op 0x29 is a composition of 10 bytes.
                const std::size_t length = std::min<std::size_t>({static_cast<std::size_t>(op >> 2), capacity, size - at});
                // Filling the whole buffer with 'x' leaves no zero byte after the copied ones, so
                // an unterminated buffer really has no terminator.
                std::memset(buffer, 'x', capacity);
                std::memcpy(buffer, data + at, length);
                // A terminator is written only when the bytes do not fill the buffer and op's high
                // bit is clear. For example op 0x84 asks for 33 bytes, gets a full buffer and no
                // terminator.
                if (length < capacity && (op & 0x80) == 0) {
                    buffer[length] = '\0';
                }
                at += length;
                translator.translate(event);
                break;
            }
            case 2:
                translator.translate(keyDown(SDLK_BACKSPACE));
                break;
            default:
                translator.translate(keyDown(SDLK_RETURN));
                break;
        }
        // The limit is checked after every step, not only at the end; -1 skips the check.
        const int limit = editBox.getMaxLength();
        if (limit >= 0 && impl.textField()->textLength() > static_cast<std::size_t>(limit)) {
            std::abort();
        }
    }
    // The keyboard is closed while the field and window are still alive, before they go out of
    // scope.
    impl.closeKeyboard();
    return 0;
}

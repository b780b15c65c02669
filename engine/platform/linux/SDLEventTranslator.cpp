/*
 * Translates each SDL event handed to translate into phone-style calls on the sink: window focus,
 * minimising and the SDL application events step a small life-cycle state, while the mouse,
 * fingers and two keys become touches kept in one list with their last positions. The state starts
 * NotLaunched, and until applicationLaunched moves it on, focus, background and foreground events
 * change nothing; quits, memory warnings and touches still pass. Each touch is sent through send
 * as a one-element batch, and only cancelLiveTouches sends several at once, when the application
 * resigns or terminates.
 */
#include "engine/platform/linux/SDLEventTranslator.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include "engine/platform/linux/PlatformEventSink.h"

#include <string>

namespace engine {

namespace {

// The length without a last UTF-8 sequence that lacks some of its bytes.
std::size_t completeUTF8Length(const char* text, std::size_t length) {
    // Walks back over trailing continuation bytes (those of the form 10xxxxxx) to find where the
    // last sequence starts.
    std::size_t start = length;
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
        --start;
    }
    if (start == 0) {
        return length;  // no lead byte at all: nothing to judge by
    }
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    std::size_t needed = 1;
    if ((lead & 0xE0) == 0xC0) {
        needed = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        needed = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        needed = 4;
    }
    // start - 1 is the lead byte, and the sequence is whole when the bytes from there reach
    // needed. Example: the bytes 'a', 0xE2, 0x82 with length 3 give start 2 and a lead needing 3,
    // but only 2 bytes are there, so the length becomes 1. A single-byte lead needs 1 and always
    // keeps the length.
    return length - (start - 1) < needed ? start - 1 : length;
}

}  // namespace

SDLEventTranslator::SDLEventTranslator(PlatformEventSink& sink, float viewWidth, float viewHeight)
    : m_sink(sink),
      m_viewWidth(viewWidth),
      m_viewHeight(viewHeight),
      m_multipleTouchEnabled(true),
      m_state(AppState::NotLaunched),
      m_quitRequested(false) {}

// Moves NotLaunched to Inactive so that becomeActive will act and send the first didBecomeActive;
// later calls do nothing.
void SDLEventTranslator::applicationLaunched() {
    if (m_state == AppState::NotLaunched) {
        m_state = AppState::Inactive;
        becomeActive();
    }
}

void SDLEventTranslator::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            terminate();
            break;
        case SDL_APP_LOWMEMORY:
            m_sink.applicationDidReceiveMemoryWarning();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            resignActive();
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            becomeActive();
            break;
        case SDL_WINDOWEVENT:
            translateWindowEvent(event.window);
            break;
        // A key held as a touch is used up there, so only other keys reach translateKey; key
        // releases matter only to key touches.
        case SDL_KEYDOWN:
            if (!translateKeyTouch(event.key, true)) {
                translateKey(event.key);
            }
            break;
        case SDL_KEYUP:
            translateKeyTouch(event.key, false);
            break;
        // sizeof gives the event's fixed buffer size, which bounds the search for the text's end.
        case SDL_TEXTINPUT:
            translateText(event.text.text, sizeof(event.text.text), false);
            break;
        case SDL_TEXTEDITING:
            translateText(event.edit.text, sizeof(event.edit.text), true);
            break;
        case SDL_MOUSEBUTTONDOWN:
            mouseButton(event.button, true);
            break;
        case SDL_MOUSEBUTTONUP:
            mouseButton(event.button, false);
            break;
        case SDL_MOUSEMOTION:
            mouseMotion(event.motion);
            break;
        case SDL_FINGERDOWN:
            fingerDown(event.tfinger);
            break;
        case SDL_FINGERMOTION:
            fingerMotion(event.tfinger);
            break;
        case SDL_FINGERUP:
            fingerUp(event.tfinger);
            break;
        default:
            break;
    }
}

void SDLEventTranslator::translateWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            resignActive();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            becomeActive();
            break;
        // enterBackground resigns first, so the sink hears willResignActive before
        // didEnterBackground.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            // A window shown again is in front; the first showing at launch is
            // not a return from the background and changes nothing.
            if (m_state == AppState::Background) {
                becomeActive();
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            terminate();
            break;
        default:
            break;
    }
}

void SDLEventTranslator::translateKey(const SDL_KeyboardEvent& event) {
    // A held Backspace goes on deleting, as a phone's delete key does.
    if (event.keysym.sym == SDLK_BACKSPACE) {
        m_sink.deleteBackward();
        return;
    }
    // Every key but Backspace acts once per press; SDL's auto-repeat events are dropped.
    if (event.repeat != 0) {
        return;
    }
    switch (event.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            m_sink.insertText("\n", 1);
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            m_sink.backKeyPressed();
            break;
        case SDLK_F1:
        case SDLK_MENU:
        case SDLK_APPLICATION:
            m_sink.menuKeyPressed();
            break;
        default:
            break;
    }
}

bool SDLEventTranslator::translateKeyTouch(const SDL_KeyboardEvent& event, bool down) {
    float share = 0.0f;
    switch (event.keysym.sym) {
        case SDLK_SPACE:
        case SDLK_UP:
            share = 0.25f;
            break;
        case SDLK_DOWN:
            share = 0.75f;
            break;
        default:
            return false;
    }
    // Key touches are found like fingers, by the key device id with the key code as finger id, so
    // Space and Up are separate touches even though they press at the same place.
    const int index = findFinger(kKeyTouchDevice, event.keysym.sym);
    if (down) {
        const bool roomForTouch = m_multipleTouchEnabled ? liveTouchCount() < kMaxLiveTouches : m_touches.empty();
        // A repeat, a key already held, a full list or the background still returns true, so the
        // key is consumed and no keyboard action is made of it.
        if (event.repeat != 0 || index >= 0 || !roomForTouch || m_state == AppState::Background) {
            return true;
        }
        // Example: a 568x320 view puts Space or Up at (142, 240) and Down at (426, 240).
        const float x = m_viewWidth * share;
        const float y = m_viewHeight * kKeyTouchHeight;
        const int identity = freeIdentity();
        m_touches.push_back({false, kKeyTouchDevice, event.keysym.sym, identity, x, y});
        send(Phase::Began, identity, x, y);
    } else if (index >= 0) {
        const LiveTouch touch = m_touches[static_cast<std::size_t>(index)];
        m_touches.erase(m_touches.begin() + index);
        send(Phase::Ended, touch.identity, touch.x, touch.y);
    }
    return true;
}

void SDLEventTranslator::translateText(const char* text, std::size_t capacity, bool composing) {
    // The event's buffer is fixed; a text that fills it has no terminator.
    std::size_t length = 0;
    while (length < capacity && text[length] != '\0') {
        ++length;
    }
    // SDL cuts long text at character boundaries, but a sequence cut at the
    // end of a full buffer would reach the text as a broken character.
    length = completeUTF8Length(text, length);
    // Composing text is sent even when empty, so an empty edit reaches the sink as empty marked
    // text; committed text is sent only when some is left.
    if (composing) {
        const std::string composed(text, length);
        m_sink.setMarkedText(composed.c_str());
    } else if (length > 0) {
        m_sink.insertText(text, length);
    }
}

void SDLEventTranslator::resignActive() {
    // Only Active resigns, so a second focus loss, or one before launch, sends nothing.
    if (m_state != AppState::Active) {
        return;
    }
    // A phone takes back every finger when the application loses the screen.
    cancelLiveTouches();
    m_state = AppState::Inactive;
    m_sink.applicationWillResignActive();
}

void SDLEventTranslator::enterBackground() {
    // Before launch nothing is sent; from Active this passes through resignActive first, and from
    // Inactive it goes straight to the background.
    if (m_state == AppState::NotLaunched || m_state == AppState::Background) {
        return;
    }
    resignActive();
    m_state = AppState::Background;
    m_sink.applicationDidEnterBackground();
}

void SDLEventTranslator::enterForeground() {
    if (m_state != AppState::Background) {
        return;
    }
    m_state = AppState::Inactive;
    m_sink.applicationWillEnterForeground();
}

void SDLEventTranslator::becomeActive() {
    // From Background this first sends willEnterForeground through enterForeground; from Inactive
    // only didBecomeActive is sent.
    if (m_state == AppState::NotLaunched || m_state == AppState::Active) {
        return;
    }
    enterForeground();
    m_state = AppState::Active;
    m_sink.applicationDidBecomeActive();
}

void SDLEventTranslator::terminate() {
    // willTerminate goes out at most once, however many quit, terminate and close events arrive;
    // the life-cycle state is left as it is.
    if (m_quitRequested) {
        return;
    }
    m_quitRequested = true;
    cancelLiveTouches();
    m_sink.applicationWillTerminate();
}

// Returns the smallest identity above the mouse's that no live touch holds: with identities 1 and
// 3 live it returns 2. With n live touches at most n values are taken, so one of the first n + 1
// tried is free and the loop ends.
int SDLEventTranslator::freeIdentity() const {
    for (int identity = kMouseIdentity + 1;; ++identity) {
        bool used = false;
        for (const LiveTouch& touch : m_touches) {
            used = used || touch.identity == identity;
        }
        if (!used) {
            return identity;
        }
    }
}

// Index of the non-mouse touch with both ids, or -1; the isMouse check keeps the mouse entry's
// zero ids from matching.
int SDLEventTranslator::findFinger(SDL_TouchID touchId, SDL_FingerID fingerId) const {
    for (std::size_t i = 0; i < m_touches.size(); ++i) {
        const LiveTouch& touch = m_touches[i];
        if (!touch.isMouse && touch.touchId == touchId && touch.fingerId == fingerId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SDLEventTranslator::findMouse() const {
    for (std::size_t i = 0; i < m_touches.size(); ++i) {
        if (m_touches[i].isMouse) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The sink takes parallel arrays of ids and coordinates, so a single touch is sent as arrays of
// length one.
void SDLEventTranslator::send(Phase phase, int identity, float x, float y) {
    const int ids[1] = {identity};
    const float xs[1] = {x};
    const float ys[1] = {y};
    switch (phase) {
        case Phase::Began:
            m_sink.touchesBegan(1, ids, xs, ys);
            break;
        case Phase::Moved:
            m_sink.touchesMoved(1, ids, xs, ys);
            break;
        case Phase::Ended:
            m_sink.touchesEnded(1, ids, xs, ys);
            break;
        case Phase::Cancelled:
            m_sink.touchesCancelled(1, ids, xs, ys);
            break;
    }
}

void SDLEventTranslator::cancelLiveTouches() {
    if (m_touches.empty()) {
        return;
    }
    std::vector<int> ids;
    std::vector<float> xs;
    std::vector<float> ys;
    for (const LiveTouch& touch : m_touches) {
        ids.push_back(touch.identity);
        xs.push_back(touch.x);
        ys.push_back(touch.y);
    }
    // The list is emptied before the sink is called, so liveTouchCount already reads zero during
    // touchesCancelled, and later motion or release events for these touches find nothing.
    m_touches.clear();
    m_sink.touchesCancelled(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
}

void SDLEventTranslator::mouseButton(const SDL_MouseButtonEvent& event, bool down) {
    // Touch screens also send mouse events made up from the fingers; those
    // arrive as finger events already.
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) {
        return;
    }
    // Mouse positions are used as SDL gives them, in window coordinates, not scaled like finger
    // positions.
    const float x = static_cast<float>(event.x);
    const float y = static_cast<float>(event.y);
    const int index = findMouse();
    if (down) {
        const bool roomForTouch = m_multipleTouchEnabled ? liveTouchCount() < kMaxLiveTouches : m_touches.empty();
        // The mouse always takes kMouseIdentity, so a second press while one is live is refused;
        // the entry's touch and finger ids are left zero.
        if (index >= 0 || !roomForTouch || m_state == AppState::Background) {
            return;
        }
        m_touches.push_back({true, 0, 0, kMouseIdentity, x, y});
        send(Phase::Began, kMouseIdentity, x, y);
    } else if (index >= 0) {
        m_touches.erase(m_touches.begin() + index);
        // The touch ends at the release position, which may differ from the last motion position.
        send(Phase::Ended, kMouseIdentity, x, y);
    }
}

void SDLEventTranslator::mouseMotion(const SDL_MouseMotionEvent& event) {
    const int index = findMouse();
    // Motion counts only while the left button holds a touch; hovering sends nothing.
    if (event.which == SDL_TOUCH_MOUSEID || index < 0) {
        return;
    }
    LiveTouch& touch = m_touches[static_cast<std::size_t>(index)];
    touch.x = static_cast<float>(event.x);
    touch.y = static_cast<float>(event.y);
    send(Phase::Moved, touch.identity, touch.x, touch.y);
}

void SDLEventTranslator::fingerDown(const SDL_TouchFingerEvent& event) {
    const bool roomForTouch = m_multipleTouchEnabled ? liveTouchCount() < kMaxLiveTouches : m_touches.empty();
    if (findFinger(event.touchId, event.fingerId) >= 0 || !roomForTouch || m_state == AppState::Background) {
        return;
    }
    // Finger positions come as fractions of the window and are scaled to the view: x 0.5 on a
    // 568-wide view becomes 284.
    const LiveTouch touch{false, event.touchId, event.fingerId, freeIdentity(), event.x * m_viewWidth,
                          event.y * m_viewHeight};
    m_touches.push_back(touch);
    send(Phase::Began, touch.identity, touch.x, touch.y);
}

void SDLEventTranslator::fingerMotion(const SDL_TouchFingerEvent& event) {
    const int index = findFinger(event.touchId, event.fingerId);
    if (index < 0) {
        return;
    }
    LiveTouch& touch = m_touches[static_cast<std::size_t>(index)];
    touch.x = event.x * m_viewWidth;
    touch.y = event.y * m_viewHeight;
    send(Phase::Moved, touch.identity, touch.x, touch.y);
}

void SDLEventTranslator::fingerUp(const SDL_TouchFingerEvent& event) {
    const int index = findFinger(event.touchId, event.fingerId);
    if (index < 0) {
        return;
    }
    const LiveTouch touch = m_touches[static_cast<std::size_t>(index)];
    m_touches.erase(m_touches.begin() + index);
    send(Phase::Ended, touch.identity, event.x * m_viewWidth, event.y * m_viewHeight);
}

}  // namespace engine

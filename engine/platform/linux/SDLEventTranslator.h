#pragma once

#include <SDL2/SDL_events.h>

#include <cstddef>

#include <vector>

namespace engine {

class PlatformEventSink;

// Turns SDL events into what a phone would send: the left mouse button and
// each finger become touches with small stable identities (at most five live,
// one while multi-touch is off), Escape and the back key become the back key,
// F1 and the menu keys the menu key, typed and composed text become keyboard
// text, Backspace a delete and Return (or Enter) a line feed, and focus,
// minimising, quitting and low
// memory become the application's life-cycle events. A phone never resigns
// or enters the background twice in a row, so neither does this.
class SDLEventTranslator {
public:
    static constexpr int kMaxLiveTouches = 5;
    // The mouse always gets this identity; fingers take the next free ones.
    static constexpr int kMouseIdentity = 0;
    // A keyboard player's two held buttons are touches too: Space or Up
    // holds the lower left quarter of the view, Down the lower right one
    // (where a runner game keeps jump and slide). Their touches carry this
    // device id and the key as finger id.
    static constexpr SDL_TouchID kKeyTouchDevice = -2;
    static constexpr float kKeyTouchHeight = 0.75f;

    // The view's size in points; finger positions come normalised to the window.
    SDLEventTranslator(PlatformEventSink& sink, float viewWidth, float viewHeight);

    void setMultipleTouchEnabled(bool enabled) { m_multipleTouchEnabled = enabled; }

    // The launch is over: a phone makes the application active now.
    void applicationLaunched();

    void translate(const SDL_Event& event);

    bool quitRequested() const { return m_quitRequested; }
    int liveTouchCount() const { return static_cast<int>(m_touches.size()); }

private:
    enum class AppState { NotLaunched, Active, Inactive, Background };

    struct LiveTouch {
        bool isMouse;
        SDL_TouchID touchId;
        SDL_FingerID fingerId;
        int identity;
        float x;
        float y;
    };

    void translateWindowEvent(const SDL_WindowEvent& event);
    void translateKey(const SDL_KeyboardEvent& event);
    // True when the key is one held as a touch (then nothing else is made of it).
    bool translateKeyTouch(const SDL_KeyboardEvent& event, bool down);
    void translateText(const char* text, std::size_t capacity, bool composing);
    void mouseButton(const SDL_MouseButtonEvent& event, bool down);
    void mouseMotion(const SDL_MouseMotionEvent& event);
    void fingerDown(const SDL_TouchFingerEvent& event);
    void fingerMotion(const SDL_TouchFingerEvent& event);
    void fingerUp(const SDL_TouchFingerEvent& event);

    // Life-cycle steps; each sends only what the current state calls for.
    void resignActive();
    void becomeActive();
    void enterBackground();
    void enterForeground();
    void terminate();

    int freeIdentity() const;
    int findFinger(SDL_TouchID touchId, SDL_FingerID fingerId) const;
    int findMouse() const;
    enum class Phase { Began, Moved, Ended, Cancelled };
    void send(Phase phase, int identity, float x, float y);
    void cancelLiveTouches();

    PlatformEventSink& m_sink;
    float m_viewWidth;
    float m_viewHeight;
    bool m_multipleTouchEnabled;
    AppState m_state;
    bool m_quitRequested;
    std::vector<LiveTouch> m_touches;
};

}  // namespace engine

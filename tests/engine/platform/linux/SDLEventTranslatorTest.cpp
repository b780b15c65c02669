/*
 * Tests hand-build SDL_Event values, feed them through SDLEventTranslator, and check what reaches
 * RecordingSink, which turns each sink call into one text line. Each test compares the lines
 * drained after a batch of events. The fixture makes a translator for a 480 by 320 view, launches
 * it and throws away the launch output, so every fixture test starts active with an empty log. The
 * event helpers zero the whole event and fill only the fields they take. The tests cover mouse and
 * finger touches, their identities and limits, keys, text buffers, life-cycle order and quitting.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/linux/PlatformEventSink.h"
#include "engine/platform/linux/SDLEventTranslator.h"

using namespace engine;

namespace {

// Writes every call down as one line, touches as "began 1@(10,20)".
class RecordingSink : public PlatformEventSink {
public:
    // All four touch phases go through touches() with a phase word, so one sink call becomes one
    // line, and a call that carries two touches becomes one line with two entries.
    void touchesBegan(int count, const int ids[], const float xs[], const float ys[]) override {
        touches("began", count, ids, xs, ys);
    }
    void touchesMoved(int count, const int ids[], const float xs[], const float ys[]) override {
        touches("moved", count, ids, xs, ys);
    }
    void touchesEnded(int count, const int ids[], const float xs[], const float ys[]) override {
        touches("ended", count, ids, xs, ys);
    }
    void touchesCancelled(int count, const int ids[], const float xs[], const float ys[]) override {
        touches("cancelled", count, ids, xs, ys);
    }
    void backKeyPressed() override { calls.emplace_back("back"); }
    void menuKeyPressed() override { calls.emplace_back("menu"); }
    // The text is recorded from the given length, not up to a terminator, so the line shows
    // exactly the bytes the translator reports even when its buffer had none.
    void insertText(const char* text, std::size_t length) override {
        calls.push_back("text[" + std::string(text, length) + "]");
    }
    void deleteBackward() override { calls.emplace_back("delete"); }
    // Marked text is read up to its terminator, so an empty composition shows as "marked[]" rather
    // than being lost.
    void setMarkedText(const char* text) override { calls.push_back("marked[" + std::string(text) + "]"); }
    // Each life-cycle callback writes one fixed word, so a test sees both how many callbacks
    // arrived and their order.
    void applicationWillResignActive() override { calls.emplace_back("resign"); }
    void applicationDidBecomeActive() override { calls.emplace_back("active"); }
    void applicationDidEnterBackground() override { calls.emplace_back("background"); }
    void applicationWillEnterForeground() override { calls.emplace_back("foreground"); }
    void applicationWillTerminate() override { calls.emplace_back("terminate"); }
    void applicationDidReceiveMemoryWarning() override { calls.emplace_back("memory"); }

    // Swapping with an empty vector returns what was logged and leaves the log empty, so each
    // drain sees only the calls made since the one before.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;

private:
    // The entries follow the order of the arrays the translator passes, which is why the cancel
    // line in the resign test lists the finger before the mouse.
    void touches(const char* phase, int count, const int ids[], const float xs[], const float ys[]) {
        std::ostringstream line;
        line << phase;
        for (int i = 0; i < count; ++i) {
            line << ' ' << ids[i] << "@(" << xs[i] << ',' << ys[i] << ')';
        }
        calls.push_back(line.str());
    }
};

// Because the event is zeroed, which defaults to 0, a real mouse; passing SDL_TOUCH_MOUSEID marks
// the event as one SDL made from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// No button state is set, so a motion counts as a touch only when the translator itself remembers
// a held left button.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// The x and y are the 0 to 1 fractions SDL uses for fingers, and the translator scales them to the
// view size. The device defaults to 7 so tests that leave it out share one device.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// A nonzero repeat marks an auto-repeated key down.
SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat;
    return event;
}

// A text event whose buffer holds exactly these bytes, terminated only when
// they leave room.
SDL_Event text(Uint32 type, const std::string& bytes) {
    SDL_Event event{};
    event.type = type;
    // SDL_TEXTINPUT and SDL_TEXTEDITING keep their text in different fixed arrays of the event, so
    // the buffer and its size are picked by the event type.
    char* buffer = type == SDL_TEXTINPUT ? event.text.text : event.edit.text;
    const std::size_t capacity = type == SDL_TEXTINPUT ? sizeof(event.text.text) : sizeof(event.edit.text);
    std::memset(buffer, 'X', capacity);  // no stray terminator past the bytes
    // At most capacity bytes are copied, so a string as long as the buffer leaves no terminator at
    // all, the case the buffer test depends on.
    std::memcpy(buffer, bytes.data(), std::min(bytes.size(), capacity));
    if (bytes.size() < capacity) {
        buffer[bytes.size()] = '\0';
    }
    return event;
}

// This builds an event that has only a type, for the application and quit events whose other
// fields the translator does not read.
SDL_Event plain(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// sink is declared before translator, so it is built first and already exists when the translator
// receives it by reference in the initializer list.
class SDLEventTranslatorTest : public ::testing::Test {
protected:
    // The 480 by 320 size scales finger fractions. For example, a finger at (0.5, 0.25) becomes
    // (240, 80).
    SDLEventTranslatorTest() : translator(sink, 480.0f, 320.0f) {
        translator.applicationLaunched();
        sink.take();
    }

    // The events are translated in the order given, so a test can build any sequence and check the
    // order of the results.
    std::vector<std::string> feed(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& event : events) {
            translator.translate(event);
        }
        return sink.take();
    }

    RecordingSink sink;
    SDLEventTranslator translator;
};

using Lines = std::vector<std::string>;

// The mouse touch always gets identity 0. Motion before the press, a second press while held,
// motion after release and a second release all produce nothing.
TEST_F(SDLEventTranslatorTest, TheLeftMouseButtonIsOneTouch) {
    EXPECT_EQ(feed({mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(30, 40),
                    mouseButton(SDL_MOUSEBUTTONDOWN, 31, 41), mouseButton(SDL_MOUSEBUTTONUP, 50, 60),
                    mouseMotion(70, 80), mouseButton(SDL_MOUSEBUTTONUP, 50, 60)}),
              (Lines{"began 0@(10,20)", "moved 0@(30,40)", "ended 0@(50,60)"}));
}

// The right button and the events SDL made from fingers are dropped. liveTouchCount checks that
// none of them quietly opened a touch.
TEST_F(SDLEventTranslatorTest, OtherButtonsAndMouseEventsMadeFromFingersAreNotTouches) {
    EXPECT_EQ(feed({mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
                    mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                    mouseMotion(2, 2, SDL_TOUCH_MOUSEID), mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT)}),
              Lines{});
    EXPECT_EQ(translator.liveTouchCount(), 0);
}

// Fingers take the smallest free identity from 1 upward. Finger 1000 gets 1 and finger 2000 gets
// 2, and after 1000 lifts, finger 3000 takes 1 again. Motion from the lifted finger 1000 is
// dropped. The positions scale by 480 and 320, so 0.75 gives 360 and 0.5 gives 160.
TEST_F(SDLEventTranslatorTest, FingersGetSmallStableIdentitiesInViewPoints) {
    EXPECT_EQ(feed({finger(SDL_FINGERDOWN, 1000, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 2000, 0.0f, 1.0f),
                    finger(SDL_FINGERMOTION, 1000, 0.75f, 0.5f), finger(SDL_FINGERUP, 1000, 1.0f, 0.5f),
                    finger(SDL_FINGERDOWN, 3000, 0.25f, 0.25f), finger(SDL_FINGERUP, 2000, 0.0f, 0.0f),
                    finger(SDL_FINGERMOTION, 1000, 0.1f, 0.1f)}),
              (Lines{"began 1@(240,80)", "began 2@(0,320)", "moved 1@(360,160)", "ended 1@(480,160)",
                     "began 1@(120,80)", "ended 2@(0,0)"}));
}

// Identity is keyed on the device together with the finger id, so finger 1 on devices 1 and 2
// gives two touches, 1 and 2.
TEST_F(SDLEventTranslatorTest, TheSameFingerOnAnotherDeviceIsAnotherTouch) {
    EXPECT_EQ(feed({finger(SDL_FINGERDOWN, 1, 0.0f, 0.0f, 1), finger(SDL_FINGERDOWN, 1, 0.0f, 0.0f, 2),
                    finger(SDL_FINGERUP, 1, 0.0f, 0.0f, 2)}),
              (Lines{"began 1@(0,0)", "began 2@(0,0)", "ended 2@(0,0)"}));
}

// Five fingers fill identities 1 to 5. A sixth finger and the mouse are then refused for every
// phase, and their later motion and release stay silent. The count stays at five.
TEST_F(SDLEventTranslatorTest, AtMostFiveTouchesLiveAndASixthIsIgnoredToTheEnd) {
    std::vector<SDL_Event> events;
    for (SDL_FingerID id = 1; id <= 5; ++id) {
        events.push_back(finger(SDL_FINGERDOWN, id, 0.0f, 0.0f));
    }
    EXPECT_EQ(feed(events).size(), 5u);
    EXPECT_EQ(feed({finger(SDL_FINGERDOWN, 6, 0.0f, 0.0f), mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1),
                    finger(SDL_FINGERMOTION, 6, 0.5f, 0.5f), finger(SDL_FINGERUP, 6, 0.5f, 0.5f),
                    mouseButton(SDL_MOUSEBUTTONUP, 1, 1)}),
              Lines{});
    EXPECT_EQ(translator.liveTouchCount(), 5);
    // A freed identity is taken again by the next finger.
    EXPECT_EQ(feed({finger(SDL_FINGERUP, 3, 0.0f, 0.0f), finger(SDL_FINGERDOWN, 7, 0.0f, 0.0f)}),
              (Lines{"ended 3@(0,0)", "began 3@(0,0)"}));
}

// With multi-touch off, a second finger and the mouse are refused while finger 1 is held. The
// motion of the refused finger is dropped too, and once finger 1 ends, the mouse can begin with
// identity 0.
TEST_F(SDLEventTranslatorTest, WithMultiTouchOffOnlyTheFirstTouchCounts) {
    translator.setMultipleTouchEnabled(false);
    EXPECT_EQ(feed({finger(SDL_FINGERDOWN, 1, 0.0f, 0.0f), finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f),
                    mouseButton(SDL_MOUSEBUTTONDOWN, 9, 9), finger(SDL_FINGERMOTION, 2, 0.5f, 0.5f),
                    finger(SDL_FINGERUP, 1, 0.0f, 0.0f), mouseButton(SDL_MOUSEBUTTONDOWN, 9, 9)}),
              (Lines{"began 1@(0,0)", "ended 1@(0,0)", "began 0@(9,9)"}));
}

// Escape and AC_BACK both give back, and even a repeated Escape counts. F1, MENU and APPLICATION
// give menu, while F2 gives nothing.
TEST_F(SDLEventTranslatorTest, BackAndMenuKeys) {
    EXPECT_EQ(feed({key(SDLK_ESCAPE), key(SDLK_ESCAPE, 1), key(SDLK_AC_BACK), key(SDLK_F1), key(SDLK_MENU),
                    key(SDLK_APPLICATION), key(SDLK_F2)}),
              (Lines{"back", "back", "menu", "menu", "menu"}));
}

SDL_Event keyUp(SDL_Keycode sym) {
    SDL_Event event = key(sym);
    event.type = SDL_KEYUP;
    return event;
}

// Space and Up touch the left lower quarter at (480/4, 320*3/4) = (120, 240), and Down touches
// (360, 240). They take identities from the same pool as fingers, so two held keys get 1 and 2.
TEST_F(SDLEventTranslatorTest, SpaceUpAndDownAreHeldTouchesOnTheLowerQuartersOfTheView) {
    // Held together (jump and slide at once), each key once however long it repeats.
    EXPECT_EQ(feed({key(SDLK_SPACE), key(SDLK_SPACE, 1), key(SDLK_DOWN), keyUp(SDLK_SPACE), keyUp(SDLK_DOWN),
                    keyUp(SDLK_DOWN)}),
              (Lines{"began 1@(120,240)", "began 2@(360,240)", "ended 1@(120,240)", "ended 2@(360,240)"}));
    // Up is the other jump key; a key up without its key down is nothing.
    EXPECT_EQ(feed({keyUp(SDLK_UP), key(SDLK_UP), keyUp(SDLK_UP)}), (Lines{"began 1@(120,240)", "ended 1@(120,240)"}));
    // Losing the window lets go of a held key's touch as of any finger.
    EXPECT_EQ(feed({key(SDLK_DOWN), window(SDL_WINDOWEVENT_FOCUS_LOST), keyUp(SDLK_DOWN)}),
              (Lines{"began 1@(360,240)", "cancelled 1@(360,240)", "resign"}));
}

// Editing events become marked text, and an empty one clears it. Input events become text.
// Backspace deletes, and so does its repeat. Return and keypad Enter insert a newline, but the
// repeated Return adds nothing, and an empty input event gives no call.
TEST_F(SDLEventTranslatorTest, KeyboardTextDeletesAndReturn) {
    EXPECT_EQ(feed({text(SDL_TEXTEDITING, "k"), text(SDL_TEXTEDITING, "\xed\x95\x9c"), text(SDL_TEXTINPUT, "\xed\x95\x9c"),
                    text(SDL_TEXTEDITING, ""), text(SDL_TEXTINPUT, "ab"), key(SDLK_BACKSPACE), key(SDLK_BACKSPACE, 1),
                    key(SDLK_RETURN), key(SDLK_RETURN, 1), key(SDLK_KP_ENTER), text(SDL_TEXTINPUT, "")}),
              (Lines{"marked[k]", "marked[\xed\x95\x9c]", "text[\xed\x95\x9c]", "marked[]", "text[ab]", "delete",
                     "delete", "text[\n]", "text[\n]"}));
}

TEST_F(SDLEventTranslatorTest, TextFillingTheWholeBufferIsReadWithinItAndNeverEndsInACutCharacter) {
    // The capacity is taken from SDL's own text array, so the cases keep filling it exactly
    // whatever its size.
    const std::size_t capacity = sizeof(SDL_Event{}.text.text);
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    const std::string full(capacity, 'a');
    const std::string cutTwoByte = std::string(capacity - 1, 'a') + "\xc3";
    const std::string cutFourByte = std::string(capacity - 3, 'a') + "\xf0\x9f\x98";
    const std::string wholeFourByte = std::string(capacity - 4, 'a') + "\xf0\x9f\x98\x80";
    const std::vector<Case> cases = {
        {"unterminated ASCII", full, "text[" + full + "]"},
        {"a two-byte character cut after its lead", cutTwoByte, "text[" + std::string(capacity - 1, 'a') + "]"},
        {"a four-byte character cut after three", cutFourByte, "text[" + std::string(capacity - 3, 'a') + "]"},
        {"a whole four-byte character at the end", wholeFourByte, "text[" + wholeFourByte + "]"},
        {"only a cut lead", "\xe2\x82", ""},
    };
    for (const Case& c : cases) {
        // An empty expected string means no sink call at all, not a call with empty text: a buffer
        // holding only an incomplete sequence sends nothing.
        const Lines expected = c.expected.empty() ? Lines{} : Lines{c.expected};
        EXPECT_EQ(feed({text(SDL_TEXTINPUT, c.bytes)}), expected) << c.name;
    }
}

// Focus lost twice resigns once. Minimising resigns and then goes to the background, and a later
// focus loss adds nothing. Restoring or regaining focus from the background gives foreground
// before active. Hidden and shown repeats add nothing.
TEST_F(SDLEventTranslatorTest, LifeCycleFollowsThePhoneOrder) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"focus lost twice, gained once",
         {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"resign", "active"}},
        {"minimised and restored",
         {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_RESTORED),
          window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"resign", "background", "foreground", "active"}},
        {"focus lost, then minimised, then focus back",
         {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN),
          window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_SHOWN)},
         {"resign", "background", "foreground", "active"}},
        {"shown while in front changes nothing",
         {window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {}},
        {"application events of a phone",
         {plain(SDL_APP_WILLENTERBACKGROUND), plain(SDL_APP_DIDENTERBACKGROUND), plain(SDL_APP_WILLENTERFOREGROUND),
          plain(SDL_APP_DIDENTERFOREGROUND)},
         {"resign", "background", "foreground", "active"}},
        {"low memory", {plain(SDL_APP_LOWMEMORY)}, {"memory"}},
    };
    // All cases share one translator, so each must leave it active. The "shown while in front"
    // case relies on the case before it ending with focus gained.
    for (const Case& c : cases) {
        EXPECT_EQ(feed(c.events), c.expected) << c.name;
    }
}

// Quitting cancels the held mouse touch before terminate. A later window close and
// SDL_APP_TERMINATING do not terminate a second time.
TEST_F(SDLEventTranslatorTest, QuittingTerminatesOnceAndCancelsLiveTouches) {
    EXPECT_EQ(feed({mouseButton(SDL_MOUSEBUTTONDOWN, 3, 4), plain(SDL_QUIT), window(SDL_WINDOWEVENT_CLOSE),
                    plain(SDL_APP_TERMINATING)}),
              (Lines{"began 0@(3,4)", "cancelled 0@(3,4)", "terminate"}));
    EXPECT_TRUE(translator.quitRequested());
}

// Losing focus cancels every live touch in one call, before resign. The mouse touch is cancelled
// at its last motion position (9, 10), and the releases that come after it are dropped.
TEST_F(SDLEventTranslatorTest, ResigningCancelsEveryLiveTouchAndLaterEndsAreDropped) {
    EXPECT_EQ(feed({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 7, 8),
                    mouseMotion(9, 10), window(SDL_WINDOWEVENT_FOCUS_LOST), mouseButton(SDL_MOUSEBUTTONUP, 9, 10),
                    finger(SDL_FINGERUP, 1, 0.5f, 0.5f)}),
              (Lines{"began 1@(240,160)", "began 0@(7,8)", "moved 0@(9,10)", "cancelled 1@(240,160) 0@(9,10)",
                     "resign"}));
}

// Without the fixture, window events before the launch are silent. The two launches and the focus
// gain that follows together log a single "active".
TEST(SDLEventTranslatorLaunchTest, NothingBecomesActiveBeforeTheLaunchAndTheLaunchActivatesOnce) {
    RecordingSink sink;
    SDLEventTranslator translator(sink, 100.0f, 100.0f);
    translator.translate(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    translator.translate(window(SDL_WINDOWEVENT_FOCUS_LOST));
    translator.translate(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(sink.take(), Lines{});
    translator.applicationLaunched();
    translator.applicationLaunched();
    translator.translate(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(sink.take(), Lines{"active"});
}

}  // namespace

/*
 * Tests the shared IME dispatcher with delegates that log each call as a line that starts with
 * their name. A delegate is registered as soon as it is built and gone once it is destroyed.
 * Attach requests go through the dispatcher, which asks both the current and the new delegate
 * before it switches. Text, deletes and keyboard notices flow from the dispatcher to the
 * delegates. Every delegate lives on the stack, so because the dispatcher is one shared instance,
 * each test ends with none registered or attached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GEIMEDispatcher.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Writes down what it is asked and told; answers as configured.
class RecordingDelegate : public GEIMEDelegate {
public:
    RecordingDelegate(const char* name, Log& log, bool canAttach = true, bool canDetach = true)
        : name(name), log(log), canAttach(canAttach), canDetach(canDetach) {}

    bool canAttachWithIME() override { return canAttach; }
    bool canDetachWithIME() override { return canDetach; }
    void didAttachWithIME() override { log.push_back(name + " attached"); }
    void didDetachWithIME() override { log.push_back(name + " detached"); }
    void insertText(const char* text, int length) override {
        // The length bounds what is recorded, so "hello" sent with length 3 is logged as "hel".
        log.push_back(name + " text " + std::string(text, static_cast<std::size_t>(length)));
    }
    void deleteBackward() override { log.push_back(name + " delete"); }
    void keyboardWillShow(GEIMEKeyboardNotificationInfo& info) override { told("will show", info); }
    void keyboardDidShow(GEIMEKeyboardNotificationInfo& info) override { told("did show", info); }
    void keyboardWillHide(GEIMEKeyboardNotificationInfo& info) override { told("will hide", info); }
    void keyboardDidHide(GEIMEKeyboardNotificationInfo& info) override { told("did hide", info); }

    std::string name;
    Log& log;
    bool canAttach;
    bool canDetach;

private:
    void told(const char* what, const GEIMEKeyboardNotificationInfo& info) {
        // Only the end rectangle's height is logged, cut to an int, so a test can see which info
        // reached each delegate.
        log.push_back(name + " " + what + " " + std::to_string(static_cast<int>(info.end.size.height)));
    }
};

// A delegate that keeps every default answer.
class PlainDelegate : public GEIMEDelegate {};

GEIMEDispatcher* dispatcher() {
    return GEIMEDispatcher::sharedDispatcher();
}

}  // namespace

TEST(IMEDispatcherTest, DelegatesRegisterForTheirLifetimeAndTheDefaultNeverAttaches) {
    Log log;
    {
        PlainDelegate plain;
        EXPECT_TRUE(dispatcher()->isRegistered(&plain));
        EXPECT_FALSE(plain.attachWithIME());
        EXPECT_EQ(dispatcher()->attachedDelegate(), nullptr);
        EXPECT_EQ(plain.getContentText(), nullptr);
        RecordingDelegate field("a", log);
        EXPECT_TRUE(field.attachWithIME());
        EXPECT_EQ(dispatcher()->attachedDelegate(), &field);
        // Nothing attached can be replaced by one that refuses to come.
        EXPECT_FALSE(plain.attachWithIME());
        EXPECT_EQ(dispatcher()->attachedDelegate(), &field);
        EXPECT_FALSE(plain.detachWithIME()) << "only the attached one detaches";
        EXPECT_TRUE(field.detachWithIME());
        // A second detach fails because nothing is attached any more.
        EXPECT_FALSE(field.detachWithIME());
        EXPECT_FALSE(dispatcher()->isRegistered(nullptr));
    }
    // The plain delegate logs nothing, and leaving the scope removed both delegates, so only the
    // recording one's two lines remain.
    EXPECT_EQ(log, (Log{"a attached", "a detached"}));
    EXPECT_EQ(dispatcher()->attachedDelegate(), nullptr);
}

TEST(IMEDispatcherTest, SwitchingNeedsBothToAgreeAndDetachesTheOldOneFirst) {
    struct Case {
        const char* name;
        bool firstCanDetach;
        bool secondCanAttach;
        bool switched;
        Log log;
    };
    const Case cases[] = {
        {"both agree", true, true, true, {"first attached", "first detached", "second attached"}},
        {"the first stays", false, true, false, {"first attached"}},
        {"the second refuses", true, false, false, {"first attached"}},
    };
    // Each case has its own log. Its delegates die at the end of the iteration, so the next case
    // starts with nothing attached, which the check after the loop confirms.
    for (const Case& c : cases) {
        Log log;
        RecordingDelegate first("first", log, true, c.firstCanDetach);
        RecordingDelegate second("second", log, c.secondCanAttach, true);
        ASSERT_TRUE(first.attachWithIME()) << c.name;
        EXPECT_EQ(second.attachWithIME(), c.switched) << c.name;
        EXPECT_EQ(dispatcher()->attachedDelegate(), c.switched ? &second : &first) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
    }
    EXPECT_EQ(dispatcher()->attachedDelegate(), nullptr);
}

TEST(IMEDispatcherTest, AttachingTheAttachedOneAgainDetachesAndReattachesIt) {
    Log log;
    RecordingDelegate field("a", log);
    ASSERT_TRUE(field.attachWithIME());
    // Attaching the current delegate again still succeeds, and it runs a full detach before the
    // new attach.
    EXPECT_TRUE(field.attachWithIME());
    EXPECT_EQ(log, (Log{"a attached", "a detached", "a attached"}));
}

TEST(IMEDispatcherTest, TextAndDeletesGoOnlyToTheAttachedOne) {
    Log log;
    RecordingDelegate a("a", log);
    RecordingDelegate b("b", log);
    // With nothing attached, text and deletes are dropped without reaching either delegate.
    dispatcher()->dispatchInsertText("lost", 4);
    dispatcher()->dispatchDeleteBackward();
    ASSERT_TRUE(a.attachWithIME());
    dispatcher()->dispatchInsertText("hello", 3);
    // Empty text, null text and a negative length are all ignored, so the log holds only the first
    // text and the delete.
    dispatcher()->dispatchInsertText("", 0);
    dispatcher()->dispatchInsertText(nullptr, 2);
    dispatcher()->dispatchInsertText("x", -1);
    dispatcher()->dispatchDeleteBackward();
    EXPECT_EQ(log, (Log{"a attached", "a text hel", "a delete"}));
}

TEST(IMEDispatcherTest, KeyboardNotificationsReachEveryDelegateNewestFirst) {
    Log log;
    RecordingDelegate older("older", log);
    RecordingDelegate newer("newer", log);
    GEIMEKeyboardNotificationInfo info;
    info.end = GERect(0, 0, 480, 162);
    dispatcher()->dispatchKeyboardWillShow(info);
    dispatcher()->dispatchKeyboardDidShow(info);
    dispatcher()->dispatchKeyboardWillHide(info);
    dispatcher()->dispatchKeyboardDidHide(info);
    // Each notice reaches every registered delegate, most recent first, before the next notice
    // starts.
    EXPECT_EQ(log, (Log{"newer will show 162", "older will show 162", "newer did show 162", "older did show 162",
                        "newer will hide 162", "older will hide 162", "newer did hide 162", "older did hide 162"}));
}

TEST(IMEDispatcherTest, ADelegateDestroyedWhileOthersAreToldIsSkipped) {
    Log log;
    RecordingDelegate survivor("survivor", log);
    auto doomed = std::make_unique<RecordingDelegate>("doomed", log);
    // The newest one is told first and takes the doomed one with it.
    class Destroyer : public GEIMEDelegate {
    public:
        explicit Destroyer(std::unique_ptr<RecordingDelegate>& victim) : victim(victim) {}
        void keyboardWillShow(GEIMEKeyboardNotificationInfo&) override { victim.reset(); }
        std::unique_ptr<RecordingDelegate>& victim;
    } destroyer(doomed);
    GEIMEKeyboardNotificationInfo info;
    dispatcher()->dispatchKeyboardWillShow(info);
    EXPECT_EQ(log, (Log{"survivor will show 0"}));
}

TEST(IMEDispatcherTest, RemovingTheAttachedDelegateLeavesNoneAttachedWithoutTellingIt) {
    Log log;
    RecordingDelegate a("a", log);
    {
        RecordingDelegate gone("gone", log);
        ASSERT_TRUE(gone.attachWithIME());
    }
    // Destroying the attached delegate clears the attachment without a detach call, so no detached
    // line is logged.
    EXPECT_EQ(dispatcher()->attachedDelegate(), nullptr);
    dispatcher()->dispatchInsertText("x", 1);
    dispatcher()->dispatchDeleteBackward();
    EXPECT_EQ(log, (Log{"gone attached"}));
    // With none attached, the next one only has to agree itself.
    EXPECT_TRUE(a.attachWithIME());
    // Adding a registered delegate again and then removing it once leaves it unregistered.
    // Removing the attached delegate also clears the attachment without telling it.
    dispatcher()->addDelegate(&a);
    dispatcher()->removeDelegate(&a);
    EXPECT_FALSE(dispatcher()->isRegistered(&a));
    EXPECT_EQ(dispatcher()->attachedDelegate(), nullptr);
    EXPECT_FALSE(a.attachWithIME()) << "an unregistered delegate cannot attach";
    EXPECT_EQ(log, (Log{"gone attached", "a attached"}));
}

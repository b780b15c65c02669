/*
 * Drives TWLNoticeServerManager against a scripted peer. Each check fetches a version document, a
 * server-state document and a dated news notice, then tells a delegate whether the game is
 * blocked. The fixture points the notice and storage hosts at the peer, and setAnswers maps each
 * of the three routes to a scripted answer, so tests control bodies, status codes, closed
 * connections and delays. runCheck starts a check and runs frames until the delegate hears a new
 * result; other tests call the parse methods directly with dictionaries built from JSON.
 * Time-based cases pin TZ with ScopedTimeZone and feed the server's clock through syncClock.
 */
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/game/net/GameServerFixture.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/net/TWLHttpNoticeServerRequest.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/net/TWLNotificationEventTarget.h"
#include "game/net/TWLUpdateEventTarget.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;
using nettest::GameServerFixture;

namespace {

// Keeps every blocked flag the manager reports, in order, so a test can check both how many times
// a check finished and whether it blocked.
class RecordingNoticeDelegate : public TWLNoticeServerManagerDelegate {
public:
    void onNoticeCheckFinished(bool blocked) override { calls.push_back(blocked); }
    std::vector<bool> calls;
};

// Sets TZ for the life of the object.
class ScopedTimeZone {
public:
    // Remembers TZ only when it is set, so the destructor can tell an unset zone from a set one;
    // tzset makes the C library's local-time conversions use the new zone at once.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            m_old = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    // Puts back the earlier zone, or removes TZ when there was none, and calls tzset again so
    // later code sees the process's own zone.
    ~ScopedTimeZone() {
        if (m_old) {
            setenv("TZ", m_old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

// The first two paths hang under notice_server_url; the third hangs under notice_storage_url,
// whose storage/ suffix supplies the /storage part.
constexpr char kVersionRoute[] = "/brask2_notice/version.json";
constexpr char kServerRoute[] = "/brask2_notice/server_notice.json";
constexpr char kNoticeRoute[] = "/storage/Notice/notice.json";
// 2013-06-10 00:00:00 GMT, inside the notices' June period.
constexpr double kJuneTenth = 1370822400.0;

class NoticeServerTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        registerEmptyScreens();
    }

    // Both notice hosts point at the peer, and the storage one sits under storage/ so that the
    // notice lands at kNoticeRoute.
    std::string extraSettings() const override {
        return "http_connect_timeout = 5\nhttp_read_timeout = 10\nnotice_server_url = " + peer->baseUrl() +
               "\nnotice_storage_url = " + peer->baseUrl() + "storage/\n";
    }

    // extra is spliced into the same object after the document, so it must start with a comma, as
    // the delay strings do. For example, document("{}", ", \"delay\": 0.2") gives {"kind":
    // "noticeDocument", "document": {}, "delay": 0.2}.
    static std::string document(const std::string& json, const std::string& extra = "") {
        return R"({"kind": "noticeDocument", "document": )" + json + extra + "}";
    }
    // The answers of the three documents, each a whole answer of the peer's script.
    void setAnswers(const std::string& version, const std::string& server, const std::string& notice) const {
        // Builds {"routes": {...}} mapping each route to its answer. An answer may also be a JSON
        // array of answers taken one per request, as the earlier-check test uses.
        peer->setScript(std::string(R"({"routes": {")") + kVersionRoute + "\": " + version + ", \"" + kServerRoute +
                        "\": " + server + ", \"" + kNoticeRoute + "\": " + notice + "}}");
    }
    void setDocuments(const std::string& version, const std::string& server, const std::string& notice) const {
        setAnswers(document(version), document(server), document(notice));
    }

    static TWLNoticeServerManager* notices() { return TWLNoticeServerManager::getInstance(); }
    static engine::GEDictionary* answerOf(const std::string& json) {
        return VRKJsonManager::getInstance()->dictionaryFromJson(json);
    }
    // Counts the delegate's calls first, so only a call made after this start ends the wait.
    // ASSERT_TRUE(runCheck()) therefore fails when no new call comes.
    bool runCheck() {
        const std::size_t before = delegate.calls.size();
        notices()->start(&delegate);
        return runFramesUntil([&] { return delegate.calls.size() > before; });
    }
    // Gives the time manager a server time and a reset one day later, both as millisecond strings;
    // whether a notice is active is judged against this clock.
    static void syncClock(double seconds) {
        engine::GEDictionary* answer = engine::GEDictionary::create();
        answer->setObject(engine::GEString::create(std::to_string(secondsToMillis(seconds))), "timeMillis");
        answer->setObject(engine::GEString::create(std::to_string(secondsToMillis(seconds + 86400.0))),
                          "nextResetTime");
        ASSERT_TRUE(TWLTimeManager::getInstance()->applyServerTime(answer));
    }
    // Returns the id closeNotice stored under kNoticeIdKey, or empty when nothing is stored.
    static std::string seenNotice() {
        return engine::GEUserDefault::sharedUserDefault()->getStringForKey(TWLNoticeServerManager::kNoticeIdKey, "");
    }

    RecordingNoticeDelegate delegate;
};

// A version equal to the game's, a live server and an invalid notice block nothing, so the
// delegate hears false and showServerState shows no screen.
TEST_F(NoticeServerTest, TheThreeDocumentsComeByPlainGetFromTheirHosts) {
    setDocuments(R"({"mainVersion": 1.32})", R"({"isAlive": 1})", R"({"isValid": 0})");
    ASSERT_TRUE(runCheck());
    EXPECT_EQ(delegate.calls, std::vector<bool>{false});
    std::set<std::string> paths;
    for (const auto& request : peer->requests()) {
        EXPECT_EQ(request.method, "GET");
        paths.insert(request.path);
    }
    // Each route is fetched exactly once with GET; the set ignores the order of the three
    // requests.
    EXPECT_EQ(paths, (std::set<std::string>{kVersionRoute, kServerRoute, kNoticeRoute}));
    EXPECT_EQ(peer->requests().size(), 3u);
    notices()->showServerState();
    EXPECT_TRUE(testsupport::shownScreenIds().empty());
}

TEST_F(NoticeServerTest, WithoutNoticeHostsTheCheckEndsInAFewFramesUnblockedAndAsksNobody) {
    struct Case {
        const char* name;
        std::string settings;
        std::size_t asked;
    };
    const Case cases[] = {
        {"no host", "", 0},
        // The news notice has a host of its own.
        {"no storage host", "notice_server_url = " + peer->baseUrl() + "\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the settings for this case. The first case leaves out both notice hosts; the
        // second leaves out only the storage host, so the news notice is the one document not
        // fetched.
        writeSettings(peer->baseUrl(), "http_connect_timeout = 5\n" + c.settings);
        setDocuments(R"({"mainVersion": 1.0})", R"({"isAlive": 1})", R"({"isValid": 0})");
        const std::size_t before = peer->requests().size();
        delegate.calls.clear();
        const int framesBefore = frame;
        ASSERT_TRUE(runCheck());
        EXPECT_EQ(delegate.calls, std::vector<bool>{false});
        // requests() keeps earlier cases' requests, so only the difference is compared.
        EXPECT_EQ(peer->requests().size() - before, c.asked);
        // Only the no-host case is timed, since with a host the two fetched documents take network
        // time.
        if (c.asked == 0) {
            EXPECT_LE(frame - framesBefore, 4) << "one failed document a frame, no waiting";
        }
    }
}

// 1.33 is above the game's own 1.32, so the check blocks and the update popup takes the document's
// title, message and itunesLink.
TEST_F(NoticeServerTest, ANewerVersionBlocksWithTheUpdatePopup) {
    setDocuments(R"({"mainVersion": 1.33, "title": "New", "message": "Update now",
                     "itunesLink": "http://store.example/app"})",
                 R"({"isAlive": 1})", R"({"isValid": 0})");
    ASSERT_TRUE(runCheck());
    EXPECT_EQ(delegate.calls, std::vector<bool>{true});
    const TWLNoticePopupContent update = notices()->getNoticePopup(ScreenId::kUpdateNotice);
    EXPECT_EQ(update.title, "New");
    EXPECT_EQ(update.message, "Update now");
    EXPECT_EQ(update.link, "http://store.example/app");
    EXPECT_TRUE(update.updateNotice);
    notices()->showServerState();
    EXPECT_EQ(testsupport::shownScreenIds(), std::vector<int>{ScreenId::kUpdateNotice});
}

// mainVersion 9 still marks an update as required, but with isAlive 0 only the maintenance popup
// is shown; the document has no link, so its link stays empty.
TEST_F(NoticeServerTest, MaintenanceWinsOverAnUpdate) {
    setDocuments(R"({"mainVersion": 9})", R"({"isAlive": 0, "title": "Down", "message": "Back at noon"})",
                 R"({"isValid": 0})");
    ASSERT_TRUE(runCheck());
    EXPECT_EQ(delegate.calls, std::vector<bool>{true});
    EXPECT_TRUE(notices()->isUpdateRequired());
    const TWLNoticePopupContent maintenance = notices()->getNoticePopup(ScreenId::kMaintenanceNotice);
    EXPECT_EQ(maintenance.title, "Down");
    EXPECT_EQ(maintenance.message, "Back at noon");
    EXPECT_EQ(maintenance.link, "");
    notices()->showServerState();
    EXPECT_EQ(testsupport::shownScreenIds(), std::vector<int>{ScreenId::kMaintenanceNotice});
}

TEST_F(NoticeServerTest, OnlyAVersionAboveTheGamesOwnRequiresAnUpdate) {
    struct Case {
        const char* document;
        bool required;
    };
    // Against the game's 1.32, "1.32" and 1.3 are not above it, while 1.33 and "2" are. A numeric
    // string counts like a number, and an empty, missing or non-numeric value requires no update.
    const Case cases[] = {
        {R"({"mainVersion": "1.32"})", false}, {R"({"mainVersion": 1.33})", true}, {R"({"mainVersion": "2"})", true},
        {R"({"mainVersion": ""})", false},     {R"({})", false},                   {R"({"mainVersion": "beta"})", false},
        {R"({"mainVersion": 1.3})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Each parse replaces the previous result, as the "" case after two true cases shows, so
        // no reset is needed between cases.
        notices()->parseVersion(answerOf(c.document));
        EXPECT_EQ(notices()->isUpdateRequired(), c.required);
    }
}

TEST_F(NoticeServerTest, TheServerIsDownOnlyWhenItsDocumentSaysSo) {
    struct Case {
        const char* document;
        bool alive;
    };
    const Case cases[] = {
        {R"({"isAlive": 1})", true},
        {R"({"isAlive": 0})", false},
        {R"({"isAlive": "0"})", false},
        // A boolean reads as the text "true", whose number is 0.
        {R"({"isAlive": true})", false},
        // Without "isAlive" the document says nothing: like a failed transfer.
        {R"({"title": "x"})", true},
        {R"({"isAlive": {"state": 0}})", true},
        {"<html><body>Bad gateway</body></html>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        notices()->parseServerNotice(answerOf(c.document));
        EXPECT_EQ(notices()->isServerAlive(), c.alive);
    }

    // The same through the network: an error page served with status 200.
    setAnswers(document(R"({"mainVersion": 1})"), R"({"kind": "raw", "body": "<html>Bad gateway</html>"})",
               document(R"({"isValid": 0})"));
    // The server is set down first, so an alive result can only come from the failed network parse
    // resetting it.
    notices()->parseServerNotice(answerOf(R"({"isAlive": 0})"));
    ASSERT_TRUE(runCheck());
    EXPECT_EQ(delegate.calls, std::vector<bool>{false});
    EXPECT_TRUE(notices()->isServerAlive());
}

TEST_F(NoticeServerTest, ANoticeIsShownOncePerIdInsideItsPeriod) {
    const std::string notice = R"({"noticeId": "n7", "isValid": 1, "time_zone": 1,
        "start_dt": "2013-06-01 00:00:00", "end_dt": "2013-06-30 00:00:00",
        "title": "Event", "message": "Double coins", "buttonLink": "http://news.example/7"})";
    setDocuments(R"({"mainVersion": 1})", R"({"isAlive": 1})", notice);
    ASSERT_TRUE(runCheck());
    EXPECT_EQ(delegate.calls, std::vector<bool>{false});
    EXPECT_TRUE(notices()->isNoticeValid());
    // Not before the clock has the server's time.
    EXPECT_FALSE(notices()->isNoticeActive());
    // The notice is valid but turns active only once a server time inside its June period is
    // known.
    syncClock(kJuneTenth);
    ASSERT_TRUE(notices()->isNoticeActive());
    const TWLNoticePopupContent popup = notices()->getNoticePopup(ScreenId::kNotice);
    EXPECT_EQ(popup.noticeId, "n7");
    EXPECT_EQ(popup.title, "Event");
    EXPECT_EQ(popup.message, "Double coins");
    EXPECT_EQ(popup.link, "http://news.example/7");
    EXPECT_FALSE(popup.updateNotice);

    // Closing shows the notice screen once, stores n7 as seen and ends its active state.
    notices()->closeNotice();
    EXPECT_EQ(testsupport::shownScreenIds(), std::vector<int>{ScreenId::kNotice});
    EXPECT_EQ(seenNotice(), "n7");
    EXPECT_FALSE(notices()->isNoticeActive());
    // Seen, even after a restart of the store.
    engine::GEUserDefault::purgeSharedUserDefault();
    // The same documents are still served, so the stored n7 makes the refetched notice invalid.
    ASSERT_TRUE(runCheck());
    EXPECT_FALSE(notices()->isNoticeValid());

    // Outside its period a new notice waits.
    setDocuments(R"({"mainVersion": 1})", R"({"isAlive": 1})",
                 R"({"noticeId": "n8", "isValid": 1, "time_zone": 1, "start_dt": "2013-07-01 00:00:00",
                     "end_dt": "2013-07-31 00:00:00"})");
    // n8 carries a new id, so it is valid, but the clock still says June.
    ASSERT_TRUE(runCheck());
    EXPECT_TRUE(notices()->isNoticeValid());
    EXPECT_FALSE(notices()->isNoticeActive());
    // June tenth plus thirty days is July tenth, inside n8's period.
    syncClock(kJuneTenth + 30 * 86400.0);
    EXPECT_TRUE(notices()->isNoticeActive());
}

// Server-zone starts stay 1370012400 in every TZ. Device-zone starts are local midnight: UTC0
// gives 1370044800, which is 32400 s (nine hours) later; EST5 adds another 18000 s; KST-9 matches
// the server zone.
TEST_F(NoticeServerTest, NoticeDatesAreInTheServersZoneOrTheDevices) {
    struct Case {
        const char* zone;
        double serverZoneStart;  // "time_zone" 1
        double deviceZoneStart;  // any other "time_zone"
    };
    // 2013-06-01 00:00:00 in UTC+9 is 2013-05-31 15:00:00 GMT everywhere.
    const Case cases[] = {
        {"UTC0", 1370012400.0, 1370044800.0},
        {"KST-9", 1370012400.0, 1370012400.0},
        {"EST5", 1370012400.0, 1370062800.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        const ScopedTimeZone zone(c.zone);
        for (const char* timeZone : {"1", "0"}) {
            notices()->parseNotice(answerOf(std::string(R"({"noticeId": "z", "isValid": 1, "time_zone": )") +
                                            timeZone +
                                            R"(, "start_dt": "2013-06-01 00:00:00", "end_dt": "2013-06-01 00:00:10"})"));
            // The end_dt text is ten seconds after start_dt, so the end is expected + 10 in either
            // zone.
            const double expected = timeZone[0] == '1' ? c.serverZoneStart : c.deviceZoneStart;
            EXPECT_DOUBLE_EQ(notices()->getNoticeStart(), expected);
            EXPECT_DOUBLE_EQ(notices()->getNoticeEnd(), expected + 10.0);
            EXPECT_TRUE(notices()->isNoticeValid());
        }
    }
}

TEST_F(NoticeServerTest, DatesThatAreNotDatesMakeNoNotice) {
    const ScopedTimeZone zone("UTC0");
    // These are rejected: a date alone, trailing junk, the T separator, day 30 of February, hour
    // 24, month 13, minute 60 and year 0.
    const char* texts[] = {"",
                           "2013-06-01",
                           "2013-6-1 0:0:0x",
                           "yesterday",
                           "2013-06-01T00:00:00",
                           "2013-02-30 00:00:00",
                           "2013-06-01 24:00:00",
                           "2013-13-01 00:00:00",
                           "2013-06-01 00:60:00",
                           "0000-06-01 00:00:00"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseNoticeDateTime(text).has_value());
        // Each bad text is tried once as the start and once as the end, with the other date good;
        // either way the notice must not become valid.
        for (const bool badStart : {true, false}) {
            const std::string good = "2013-06-01 00:00:00";
            notices()->parseNotice(answerOf(std::string(R"({"noticeId": "bad", "isValid": 1, "start_dt": ")") +
                                            (badStart ? text : good.c_str()) + R"(", "end_dt": ")" +
                                            (badStart ? good.c_str() : text) + R"("})"));
            EXPECT_FALSE(notices()->isNoticeValid());
        }
    }
    // After only failed parses the popup keeps no id. In the check below, 1370077500 is 09:05:00
    // read as GMT (midnight is 1370044800 in the UTC0 zone case) and 32400 s is nine hours, so the
    // bare parser reads its text at UTC+9 even with TZ at UTC0.
    EXPECT_EQ(notices()->getNoticePopup(ScreenId::kNotice).noticeId, "");
    // The pattern's own looseness stays: one-digit fields and trailing blanks.
    EXPECT_EQ(parseNoticeDateTime("2013-6-1 9:5:0 \n"), std::optional<std::int64_t>(1370077500 - 32400));
}

// The first round blocks and leaves a valid notice, so the second round shows whether failures
// reset each result.
TEST_F(NoticeServerTest, FailedTransfersCountAsAnswersThatBlockNothing) {
    setDocuments(R"({"mainVersion": 9})", R"({"isAlive": 0})", R"({"noticeId": "f", "isValid": 1,
        "start_dt": "2013-06-01 00:00:00", "end_dt": "2013-06-30 00:00:00"})");
    ASSERT_TRUE(runCheck());
    ASSERT_EQ(delegate.calls, std::vector<bool>{true});
    ASSERT_TRUE(notices()->isNoticeValid());

    // The answers are a 500 whose body would require an update, a closed connection and a 404;
    // together they clear the earlier update, maintenance and notice.
    setAnswers(R"({"kind": "raw", "status": 500, "body": "{\"mainVersion\": 9}"})", R"({"kind": "close"})",
               R"({"kind": "noticeDocument", "status": 404})");
    ASSERT_TRUE(runCheck());
    EXPECT_EQ(delegate.calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(notices()->isUpdateRequired());
    EXPECT_TRUE(notices()->isServerAlive());
    EXPECT_FALSE(notices()->isNoticeValid());
    // Told at the third failure; the time-out is over too.
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 5 s make 50 s of scheduler time, past the check's time-out, and no second
        // call may follow.
        scheduler->update(5.0f);
    }
    EXPECT_EQ(delegate.calls.size(), 2u);
}

TEST_F(NoticeServerTest, WithoutAnswersTheCheckTimesOutOnceAndLateAnswersStillCount) {
    setAnswers(document(R"({"mainVersion": 9})", R"(, "delay": 0.5)"), document(R"({"isAlive": 1})", R"(, "delay": 0.5)"),
               document(R"({"isValid": 0})", R"(, "delay": 0.5)"));
    notices()->start(&delegate);
    // The scheduler's clock runs 30 seconds in no time.
    for (int i = 0; i < 5 && delegate.calls.empty(); ++i) {
        // Five steps of 6 s reach 30 s of scheduler time; the loop stops at the first call.
        scheduler->update(6.0f);
    }
    EXPECT_EQ(delegate.calls, std::vector<bool>{false});
    EXPECT_FALSE(notices()->isUpdateRequired());
    // The late version answer is still parsed after the time-out and turns the update flag on, but
    // the delegate is not told again.
    ASSERT_TRUE(runFramesUntil([] { return notices()->isUpdateRequired(); }));
    runFramesFor(std::chrono::milliseconds(300));
    EXPECT_EQ(delegate.calls.size(), 1u);
}

TEST_F(NoticeServerTest, AnswersOfAnEarlierCheckDoNotCountForTheNextOne) {
    // Each path answers the first check quickly and the second slowly; the
    // client fetches one document at a time, so the first check's three
    // answers all come in while the second waits.
    const std::string quick = R"(, "delay": 0.2)";
    const std::string slow = R"(, "delay": 0.6)";
    // Each array's first element answers the first request to that route and its second answers
    // the next. The quick answers total 0.6 s and the slow ones 1.8 s.
    setAnswers("[" + document(R"({"mainVersion": 9})", quick) + ", " + document("{}", slow) + "]",
               "[" + document(R"({"isAlive": 0})", quick) + ", " + document(R"({"isAlive": 1})", slow) + "]",
               "[" + document("{}", quick) + ", " + document("{}", slow) + "]");
    RecordingNoticeDelegate replaced;
    notices()->start(&replaced);
    const auto started = std::chrono::steady_clock::now();
    // Starting again at once replaces the first delegate; that check's answers must neither finish
    // the new check nor reach replaced.
    notices()->start(&delegate);
    ASSERT_TRUE(runFramesUntil([&] { return !delegate.calls.empty(); }));
    // Three slow answers in a row take 1.8 s, so a finish before 1.5 s would mean the first
    // check's quick answers ended the second.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
    // The result is false even though the quick answers said update and down, because only the
    // slow {} and isAlive 1 count.
    EXPECT_EQ(delegate.calls, std::vector<bool>{false});
    EXPECT_TRUE(replaced.calls.empty());
    // Three requests per check, and both checks sent theirs.
    EXPECT_EQ(peer->requests().size(), 6u);
}

// The lock keeps the maintenance and notice popups from showing, yet closeNotice still stores the
// id and invalidates the notice.
TEST_F(NoticeServerTest, WhileTheScreensAreLockedNothingShowsButTheNoticeIsStillSeen) {
    TWLEventTargetManager::getInstance()->lock();
    notices()->parseServerNotice(answerOf(R"({"isAlive": 0})"));
    notices()->showServerState();
    notices()->parseNotice(answerOf(R"({"noticeId": "locked", "isValid": 1, "start_dt": "2013-06-01 00:00:00",
                                        "end_dt": "2013-06-30 00:00:00"})"));
    notices()->closeNotice();
    EXPECT_TRUE(testsupport::shownScreenIds().empty());
    EXPECT_EQ(seenNotice(), "locked");
    EXPECT_FALSE(notices()->isNoticeValid());
}

TEST_F(NoticeServerTest, TheRequestReadsAnyBodyIntoADictionary) {
    TWLHttpNoticeServerRequest request;
    EXPECT_TRUE(request.isNotifyOnFailure());
    // kVersionPath resolves against notice_server_url until setExplicitUrl overrides the whole
    // address.
    request.setRequest(TWLNoticeServerManager::kVersionPath, nullptr);
    EXPECT_EQ(request.getUrl(), peer->baseUrl() + "brask2_notice/version.json");
    request.setExplicitUrl("http://storage.example/Notice/notice.json");
    EXPECT_EQ(request.getUrl(), "http://storage.example/Notice/notice.json");
    std::size_t length = 0;
    // The posted body is an empty JSON object of two bytes, reported through length.
    EXPECT_EQ(request.getPostData(length), "{}");
    EXPECT_EQ(length, 2u);
    // Empty, non-JSON and cut-off bodies still give an empty dictionary, and onReceiveData still
    // returns true; only the whole object yields its one entry.
    for (const char* body : {"", "not json", "{\"a\": ", R"({"a": 1})"}) {
        SCOPED_TRACE(body);
        EXPECT_TRUE(request.onReceiveData(body));
        auto* answer = dynamic_cast<engine::GEDictionary*>(request.getResponseData());
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->count(), std::string(body) == R"({"a": 1})" ? 1u : 0u);
    }
}

// These objects are reference counted: created with new and let go with release.
TEST_F(NoticeServerTest, TheOlderPopupsOfTheTestSceneHoldTheirTexts) {
    auto* update = new TWLUpdateEventTarget();
    update->setTitle("Update");
    update->setMessage("Please update");
    update->setLink("http://store.example/app");
    EXPECT_EQ(update->getTitle(), "Update");
    EXPECT_EQ(update->getMessage(), "Please update");
    EXPECT_EQ(update->getLink(), "http://store.example/app");
    update->release();

    auto* notice = new TWLNotificationEventTarget();
    notice->setImageLink("http://news.example/7.png");
    notice->setButtonLink("http://news.example/7");
    EXPECT_TRUE(notice->hasButtonLink());
    notice->setButtonLink("");
    EXPECT_FALSE(notice->hasButtonLink());
    notice->setFlag(true);
    EXPECT_TRUE(notice->getFlag());
    EXPECT_EQ(notice->getImageLink(), "http://news.example/7.png");
    notice->release();
}

}  // namespace

namespace {

// Runs without the fixture, so there is no peer and no screens; purgeInstance at the end keeps the
// texts set here out of later tests.
TEST(NoticePopupTextsTest, EachPopupKeepsItsOwnTextsWithoutAnyScreen) {
    TWLNoticeServerManager* notices = TWLNoticeServerManager::getInstance();
    TWLNoticePopupContent notice;
    notice.noticeId = "n1";
    notice.title = "Title";
    notices->setNoticePopup(ScreenId::kNotice, notice);
    EXPECT_EQ(notices->getNoticePopup(ScreenId::kNotice).noticeId, "n1");
    EXPECT_EQ(notices->getNoticePopup(ScreenId::kNotice).title, "Title");
    // A popup that was never set returns default content: an empty title and updateNotice false.
    EXPECT_EQ(notices->getNoticePopup(ScreenId::kUpdateNotice).title, "");
    EXPECT_FALSE(notices->getNoticePopup(ScreenId::kUpdateNotice).updateNotice);
    TWLNoticeServerManager::purgeInstance();
}

}  // namespace

/*
 * Exercises the advertising and analytics bridge functions against recording kits rather than live
 * ad services. Each test drives the free functions, then checks both what the shared kits recorded
 * and what a recording delegate heard. The fixture points the data home at a temporary folder and
 * writes a settings file that GameSettings reloads, so each test picks its ready zones, rewards
 * and credentials as text. The kits are shared singletons, so SetUp wipes their records and
 * TearDown clears the delegates. The last test checks how engine dictionaries are turned into text
 * maps.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/GameState.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEString.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/AdvertisingBridge.h"
#include "game/foundation/AnalyticsKit.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/InterstitialKit.h"
#include "game/foundation/RewardedVideoKit.h"
#include "game/foundation/VRKAdColonyDelegate.h"
#include "game/foundation/VRKAdColonyIOS.h"
#include "game/foundation/VRKAnalytics.h"
#include "game/foundation/VRKChartBoostDelegate.h"
#include "game/foundation/VRKChartBoostIOS.h"
#include "game/foundation/VRKNSHelperUtil.h"

namespace {

// Records each rewarded-video callback as one string, so a test can compare the whole sequence,
// order included, with a single vector.
class RecordingAdShop : public engine::VRKAdColonyDelegate {
public:
    void onVideoAdReward(int amount, const std::string& currencyName) override {
        events.push_back("reward " + std::to_string(amount) + " " + currencyName);
    }
    void onVideoAdStarted() override { events.push_back("started"); }
    void onVideoAdFinished() override { events.push_back("finished"); }
    std::vector<std::string> events;
};

// Records interstitial close and click callbacks, each tagged with its location.
class RecordingLobby : public engine::VRKChartBoostDelegate {
public:
    void onInterstitialClosed(const std::string& location) override { events.push_back("closed " + location); }
    void onInterstitialClicked(const std::string& location) override { events.push_back("clicked " + location); }
    std::vector<std::string> events;
};

class AdvertisingTest : public ::testing::Test {
protected:
    // An empty settings file comes first, so no ready zones, credentials or rewards carry over
    // from an earlier test; the kits' records are then reset because the kits outlive every test.
    void SetUp() override {
        engine::PlatformDirectories::setDataHome(data.path());
        settings("");
        RewardedVideoKit::sharedKit()->reset();
        InterstitialKit::sharedKit()->clearRecords();
        AnalyticsKit::sharedKit()->reset();
    }
    // The recorders live on each test's stack, so the delegates are cleared here to keep a later
    // call from reaching a destroyed object.
    void TearDown() override {
        adColonySetDelegate(nullptr);
        chartBoostSetDelegate(nullptr);
        testsupport::forgetGameFilesAndStores();
    }
    // Overwrites the whole settings file and reloads it, so keys absent from text go back to their
    // defaults.
    void settings(const std::string& text) {
        data.write(GameSettings::kFileName, text);
        GameSettings::getInstance()->reload();
    }
    // Slots are numbered from 1, so slot 2 reads index 1; there is no bounds check, so only slots
    // from 1 up to the zone count may be passed.
    static std::string zone(int slot) { return VRKAdColonyIOS::sharedInstance()->getZoneIds()[slot - 1]; }

    testsupport::TemporaryFolder data;
};

TEST_F(AdvertisingTest, NoVideoCanPlayHereByDefault) {
    RecordingAdShop shop;
    adColonySetDelegate(&shop);
    EXPECT_FALSE(adColonyCanPlay(1));  // not configured yet
    adColonyInit();
    ASSERT_TRUE(RewardedVideoKit::sharedKit()->isConfigured());
    EXPECT_EQ(VRKAdColonyIOS::sharedInstance()->getZoneIds().size(), 3u);
    // Slots 0 and 4 lie outside the three zones on either side; slots 1 to 3 exist but none is
    // ready, so every slot refuses and pays nothing.
    for (int slot = 0; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(adColonyCanPlay(slot));
        EXPECT_EQ(adColonyRewardAmount(slot), 0);
    }
    // An unready zone is still recorded as a play with its popup flags, and the delegate hears
    // only the finish, with no start or reward.
    adColonyPlayVideo(1, true, false);
    adColonyPlayVideo(7, true, true);  // no such slot: nothing happens
    EXPECT_EQ(shop.events, std::vector<std::string>{"finished"});
    // Slot 7 added no record, so exactly one play is kept.
    ASSERT_EQ(RewardedVideoKit::sharedKit()->plays().size(), 1u);
    EXPECT_EQ(RewardedVideoKit::sharedKit()->plays()[0].zoneId, zone(1));
    EXPECT_TRUE(RewardedVideoKit::sharedKit()->plays()[0].prePopup);
    EXPECT_FALSE(RewardedVideoKit::sharedKit()->plays()[0].postPopup);
    EXPECT_FALSE(adColonyIsVideoPlaying());
}

TEST_F(AdvertisingTest, AReadyZonePlaysAWholeVideoToItsReward) {
    // Only zone 2 is ready, with a reward of 25 Coins.
    settings("video_ad_ready_zones = " + zone(2) + "\nvideo_ad_reward_amount = 25\nvideo_ad_currency_name = Coins\n");
    adColonyInit();
    RecordingAdShop shop;
    // The delegate is set after init and still receives this play's callbacks.
    adColonySetDelegate(&shop);
    EXPECT_FALSE(adColonyCanPlay(1));
    EXPECT_TRUE(adColonyCanPlay(2));
    EXPECT_EQ(adColonyRewardAmount(2), 25);
    EXPECT_EQ(adColonyCurrencyName(2), "Coins");
    adColonyPlayVideo(2, false, true);
    // Start, reward, then finish, in that order.
    EXPECT_EQ(shop.events, (std::vector<std::string>{"started", "reward 25 Coins", "finished"}));

    // A shop that went away hears nothing.
    adColonySetDelegate(nullptr);
    adColonyPlayVideo(2, false, false);
    EXPECT_EQ(shop.events.size(), 3u);
    // The kit recorded the second play even though no delegate heard it.
    EXPECT_EQ(RewardedVideoKit::sharedKit()->plays().size(), 2u);
}

TEST_F(AdvertisingTest, OnlyALoadedInterstitialIsShownAndItsDismissalCachesTheNext) {
    RecordingLobby lobby;
    chartBoostSetDelegate(&lobby);
    // The failed load is a developer's line.
    setenv("RUNNER_DEBUG_LOG", "1", 1);
    testing::internal::CaptureStdout();
    // The kit loads nothing by default, so this cache request fails and the failure reaches the
    // debug log.
    chartBoostStartSession();
    chartBoostCacheInterstitial("tallowmere2");
    const std::string logged = testing::internal::GetCapturedStdout();
    unsetenv("RUNNER_DEBUG_LOG");
    InterstitialKit* kit = InterstitialKit::sharedKit();
    EXPECT_EQ(kit->sessionsStarted(), 1);
    EXPECT_EQ(kit->cacheRequests(), std::vector<std::string>{"tallowmere2"});
    EXPECT_NE(logged.find("didFailToLoadInterstitial tallowmere2"), std::string::npos);

    // Nothing loaded, so nothing is shown and nothing closes.
    chartBoostShowInterstitial("tallowmere2");
    // The show request is recorded but not honoured, and no new cache request follows.
    EXPECT_EQ(kit->showRequests(), std::vector<std::string>{"tallowmere2"});
    EXPECT_TRUE(kit->shownLocations().empty());
    EXPECT_TRUE(lobby.events.empty());
    EXPECT_EQ(kit->cacheRequests(), std::vector<std::string>{"tallowmere2"});

    // A load that succeeds: the shown interstitial closes, and its dismissal caches the next.
    kit->setLoadsInterstitials(true);
    chartBoostCacheInterstitial("tallowmere2");
    chartBoostShowInterstitial("tallowmere2");
    EXPECT_EQ(kit->shownLocations(), std::vector<std::string>{"tallowmere2"});
    EXPECT_EQ(lobby.events, std::vector<std::string>{"closed tallowmere2"});
    // Three cache requests: the first failed one, the explicit one above, and the one issued when
    // the shown interstitial was dismissed.
    EXPECT_EQ(kit->cacheRequests(), (std::vector<std::string>{"tallowmere2", "tallowmere2", "tallowmere2"}));

    // Click callbacks go from the platform object straight to the delegate.
    VRKChartBoostIOS::sharedInstance()->didClickInterstitial("tallowmere2");
    EXPECT_EQ(lobby.events.back(), "clicked tallowmere2");
    EXPECT_TRUE(VRKChartBoostIOS::sharedInstance()->shouldRequestInterstitial("tallowmere2"));
    // Requests are allowed for this location but not in the first session.
    EXPECT_FALSE(VRKChartBoostIOS::sharedInstance()->shouldRequestInterstitialsInFirstSession());
}

TEST_F(AdvertisingTest, TheCredentialsComeFromTheSettingsAndAreNeverLogged) {
    // Credentials come in as settings text, and the captured output must hold neither the
    // signature nor the analytics key.
    settings("interstitial_app_id = 0123456789abcdef01234567\ninterstitial_app_signature = secret-signature-0042\n"
             "analytics_key = SECRETANALYTICSKEY42\n");
    testing::internal::CaptureStdout();
    chartBoostStartSession();
    analyticsStartSession();
    analyticsLogEvent("Opened");
    const std::string logged = testing::internal::GetCapturedStdout();
    // SetUp zeroed the session count, so one start gives 1.
    EXPECT_EQ(InterstitialKit::sharedKit()->sessionsStarted(), 1);
    EXPECT_EQ(logged.find("secret-signature-0042"), std::string::npos);
    EXPECT_EQ(logged.find("SECRETANALYTICSKEY42"), std::string::npos);

    // With an empty signature value the session start is refused, and the count stays at 1.
    settings("interstitial_app_signature =\n");
    chartBoostStartSession();
    EXPECT_EQ(InterstitialKit::sharedKit()->sessionsStarted(), 1);  // refused without a signature
}

TEST_F(AdvertisingTest, AnalyticsEventsAreLogged) {
    // Runs with the empty settings from SetUp, yet the kit still reports an application key.
    testing::internal::CaptureStdout();
    analyticsStartSession();
    analyticsLogEvent("T_Shop");
    engine::GEDictionary* parameters = engine::GEDictionary::create();
    parameters->setObject(engine::GEString::create("coin"), "item");
    parameters->setObject(engine::GEString::create("3"), "count");
    analyticsLogEventWithParameters("T_Buy", parameters);
    // A null parameter dictionary is recorded as an event with no parameters.
    analyticsLogEventWithParameters("T_Empty", nullptr);
    analyticsLogPageView();
    const std::string logged = testing::internal::GetCapturedStdout();

    AnalyticsKit* kit = AnalyticsKit::sharedKit();
    EXPECT_EQ(kit->sessionsStarted(), 1);
    EXPECT_TRUE(kit->hasApplicationKey());
    EXPECT_FALSE(kit->sessionReportsOnPause());
    ASSERT_EQ(kit->events().size(), 4u);
    EXPECT_EQ(kit->events()[0].name, "T_Shop");
    // Parameters arrive as a sorted text map, so count comes before item whatever order they were
    // set in.
    EXPECT_EQ(kit->events()[1].parameters, (std::map<std::string, std::string>{{"count", "3"}, {"item", "coin"}}));
    EXPECT_TRUE(kit->events()[2].parameters.empty());
    EXPECT_TRUE(kit->events()[3].pageView);
    // Each parameter is logged as its own key : value line under its event.
    for (const char* line : {"analytics: event T_Shop", "analytics: event T_Buy", "item : coin", "analytics: page view"}) {
        EXPECT_NE(logged.find(line), std::string::npos) << line;
    }
}

TEST(NSHelperUtilTest, EngineDictionariesBecomeTextMaps) {
    // The dictionaries and strings created below belong to the pool pushed here and are released
    // at the pop.
    engine::GEPoolManager::sharedPoolManager()->push();
    // A null dictionary and an empty one both give no map at all, rather than an empty one.
    EXPECT_FALSE(VRKNSHelperUtil::nsDictionaryFromGEDictionary(nullptr));
    EXPECT_FALSE(VRKNSHelperUtil::nsDictionaryFromGEDictionary(engine::GEDictionary::create()));

    engine::GEDictionary* texts = engine::GEDictionary::create();
    texts->setObject(engine::GEString::create("1"), "a");
    texts->setObject(engine::GEDictionary::create(), "nested");
    // A value that is not a string, here a nested dictionary, becomes empty text.
    EXPECT_EQ(VRKNSHelperUtil::nsDictionaryFromGEDictionary(texts),
              (std::map<std::string, std::string>{{"a", "1"}, {"nested", ""}}));

    engine::GEDictionary* numbered = engine::GEDictionary::create();
    numbered->setObject(engine::GEString::create("x"), 7);
    // An integer key becomes its decimal text, so 7 becomes "7".
    EXPECT_EQ(VRKNSHelperUtil::nsDictionaryFromGEDictionary(numbered), (std::map<std::string, std::string>{{"7", "x"}}));
    engine::GEPoolManager::sharedPoolManager()->pop();
}

}  // namespace

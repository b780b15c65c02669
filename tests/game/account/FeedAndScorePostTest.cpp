#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/account/SocialPostsFixture.h"
#include "game/account/FacebookConnectFacade.h"
#include "game/foundation/GameSettings.h"

using namespace VRKLibrary;

namespace {

using Feed = TWLFacebookShareManager::Feed;

class FeedAndScorePostTest : public accounttest::SocialPostsFixture {
protected:
    // Adds the notice and file server URLs on top of the base settings. The expected link is the
    // notice URL plus gotoDownloadPage.jsp, and the expected picture is the file URL plus
    // file/brask2/fb_image/ and the picture name.
    std::string extraSettings() const override {
        return GameServerFixture::extraSettings() +
               "notice_server_url = http://web.example/\nfile_server_url = http://static.example/\n";
    }
};

TEST_F(FeedAndScorePostTest, EveryPostFillsTheFeedDialogAsItsOccasionSays) {
    // Reloads the settings so the feed builders read the URLs added in extraSettings.
    GameSettings::getInstance()->reload();
    struct Case {
        Feed feed;
        const char* to;
        const char* name;
        const char* caption;
        const char* picture;
    };
    // Each case pins one occasion. The caption groups a score in threes with commas, so 1234567
    // reads "score:1,234,567" while 5 stays "score:5". Rank 1 reads "the Top" and rank 2 "the 2nd
    // best". Only the outranked feed with a friend id fills "to" and adds "Watch out!" to the
    // name.
    const Case cases[] = {
        {TWLFacebookShareManager::rankFeed(2, "Ann", "Bob", 1234567), "",
         "Ann is the 2nd best Wendler in Tallowmere 2 with Bob.", "score:1,234,567", "fb_feed_rank2_Bob.png"},
        {TWLFacebookShareManager::rankFeed(4, "Ann", "Bob", 5), "", "Ann is  Wendler in Tallowmere 2 with Bob.",
         "score:5", "fb_feed_rank4_Bob.png"},
        {TWLFacebookShareManager::rankFeed(1, "Ann", "Bob", 5), "", "Ann is the Top Wendler in Tallowmere 2 with Bob.",
         "score:5", "fb_feed_rank1_Bob.png"},
        {TWLFacebookShareManager::weeklyRankFeed(1, "Ann", 950), "",
         "Ann is the #1 Wendler in Tallowmere 2 Weekly Tournament.", "score:950", "fb_feed_weekrank1.png"},
        {TWLFacebookShareManager::levelUpFeed(12, "Ann", "ch01", 42000), "",
         "Ann reached level 12 in Tallowmere 2 with ch01.", "score:42,000", "fb_feed_levelup.png"},
        {TWLFacebookShareManager::outrankedFeed("", "Bob", "Ann", 12000, 11500, "ch02"), "",
         "Ann outranked Bob in Tallowmere 2!", "Ann:12,000 Bob:11,500", "fb_feed_win_ch02.png"},
        {TWLFacebookShareManager::outrankedFeed("200000000010007", "Bob", "Ann", 12000, 11500, "ch02"),
         "200000000010007", "Ann outranked Bob in Tallowmere 2! Watch out!", "Ann:12,000 Bob:11,500",
         "fb_feed_win_ch02.png"},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case's expected name, since several cases share the same
        // fields.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.feed.to, c.to);
        EXPECT_EQ(c.feed.name, c.name);
        EXPECT_EQ(c.feed.caption, c.caption);
        EXPECT_EQ(c.feed.picture, std::string("http://static.example/file/brask2/fb_image/") + c.picture);
        EXPECT_EQ(c.feed.link, "http://web.example/gotoDownloadPage.jsp");
        EXPECT_EQ(c.feed.description,
                  "Help gingerbread men run, jump, and slide to find their home in this addictive adventure.");
    }
}

TEST_F(FeedAndScorePostTest, APostOpensTheFeedDialogAndOnlyASentOneIsAcknowledged) {
    GameSettings::getInstance()->reload();
    logInPlayer();
    TWLFacebookShareManager* share = TWLFacebookShareManager::getInstance();
    share->postOutrankedToFriend("200000000010007", "Bob", "Ann", 12000, 11500, "ch02");
    // The post goes out at once as one feed dialog; deliver() is needed only for its answer.
    ASSERT_EQ(callsOf(Traffic::Dialog), Lines{"feed"});
    const std::vector<std::pair<std::string, std::string>> expected{
        {"to", "200000000010007"},
        {"name", "Ann outranked Bob in Tallowmere 2! Watch out!"},
        {"link", "http://web.example/gotoDownloadPage.jsp"},
        {"picture", "http://static.example/file/brask2/fb_image/fb_feed_win_ch02.png"},
        {"caption", "Ann:12,000 Bob:11,500"},
        {"description", TWLFacebookShareManager::kDescription}};
    EXPECT_EQ(lastParams(Traffic::Dialog), expected);
    testing::internal::CaptureStdout();
    deliver();
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("message box: : Your Facebook Post was successful."), std::string::npos) << output;

    share->postOutranked("Bob", "Ann", 12000, 11500, "ch02");
    // lastParam reports "<absent>" for a parameter the dialog did not carry.
    EXPECT_EQ(lastParam(Traffic::Dialog, "to"), "<absent>") << "an empty recipient is left out";
    // Scripts the next dialog answer as a cancel, so the weekly-rank post is the one turned down.
    network()->script(Traffic::Dialog, Answer::Cancel);
    share->postWeeklyRank(3, "Ann", 10);
    testing::internal::CaptureStdout();
    deliver();
    output = testing::internal::GetCapturedStdout();
    // find equal to rfind means the success text occurs at most once in this capture. Two posts
    // were pending here: the one made before the cancel script may be acknowledged, and the
    // cancelled one is not.
    EXPECT_EQ(output.find("Your Facebook Post was successful."), output.rfind("Your Facebook Post was successful."))
        << "the cancelled post is not acknowledged: " << output;
}

TEST_F(FeedAndScorePostTest, TheScoreGoesToThePlayersScoreEntryAsDecimalText) {
    logInPlayer();
    TWLFacebookOpenGraphManager::getInstance()->postScore(0);
    EXPECT_EQ(callsOf(Traffic::Graph), Lines{std::string("/") + SocialNetworkData::kDefaultUserId + "/scores POST"});
    EXPECT_EQ(lastParams(Traffic::Graph), (std::vector<std::pair<std::string, std::string>>{{"score", "0"}}));
    TWLFacebookOpenGraphManager::getInstance()->postScore(1234567);
    deliver();
    EXPECT_EQ(network()->data().score, 1234567);
}

TEST_F(FeedAndScorePostTest, PostingTakesTheListenerSlotSoAnEarlierListenerHearsNothingOfIt) {
    logInPlayer();
    accounttest::RecordingFacebookDelegate other;
    // Installs another listener before posting. The post puts its own listener in the slot, so
    // nothing reaches this one.
    facebookConnectSetDelegate(&other);
    TWLFacebookOpenGraphManager::getInstance()->postScore(5);
    deliver();
    EXPECT_TRUE(other.heard.empty());
}

TEST_F(FeedAndScorePostTest, WithoutThePublishingPermissionNoScoreIsPosted) {
    SocialNetworkData data = network()->data();
    data.publishAllowed = false;
    network()->setData(data);
    logInPlayer();
    EXPECT_FALSE(facebookConnectHasPublishPermission());
    TWLFacebookOpenGraphManager::getInstance()->postScore(99);
    deliver();
    EXPECT_TRUE(callsOf(Traffic::Graph).empty());
    EXPECT_EQ(network()->data().score, 0);
}

}  // namespace

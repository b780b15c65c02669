/*
 * Builds the fields of each kind of feed post and opens the social network's feed dialog with
 * them. Each public post method builds its Feed with the matching static builder and hands it to
 * post. Each builder starts from baseFeed's link, picture and description, then sets the name and
 * caption. post makes this object the connect delegate before the dialog opens, so
 * onDialogCompleted hears the player's answer. The static builders need no instance.
 */
#include "game/account/TWLFacebookShareManager.h"

#include <cstdio>
#include <vector>

#include "engine/platform/GEMessageBox.h"
#include "game/account/FacebookConnectFacade.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/VRKStringUtils.h"

namespace VRKLibrary {

namespace {

// printf-style formatting into a text of any length.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
    // This is a measuring call: with a null buffer and size 0, snprintf writes nothing and returns
    // the length the text would need, not counting the terminator.
    const int length = std::snprintf(nullptr, 0, pattern, args...);
    // A negative length is a pattern error and zero is an empty result; both give an empty string.
    if (length <= 0) {
        return std::string();
    }
    // One extra byte holds the terminator that snprintf always writes; a 12-character text gets a
    // 13-byte buffer.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), pattern, args...);
    // The string is built from the measured length, so the terminator stays out of it.
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string scoreCaption(int score) {
    return "score:" + formatNumberWithCommas(score);
}

}  // namespace

// Only ranks 1 to 3 have words. Any other rank, zero and negatives included, gives an empty text.
std::string TWLFacebookShareManager::rankWords(int rank) {
    switch (rank) {
        case 1:
            return "the Top";
        case 2:
            return "the 2nd best";
        case 3:
            return "the 3rd best";
        default:
            return std::string();
    }
}

TWLFacebookShareManager::Feed TWLFacebookShareManager::baseFeed(const std::string& pictureFile) {
    const GameSettings* settings = GameSettings::getInstance();
    Feed feed;
    // The server addresses are used as prefixes as they stand, with no separator added before the
    // page or folder.
    feed.link = settings->noticeServerUrl() + kDownloadPage;
    feed.picture = settings->fileServerUrl() + kPictureFolder + pictureFile;
    feed.description = kDescription;
    return feed;
}

TWLFacebookShareManager::Feed TWLFacebookShareManager::levelUpFeed(int level, const std::string& nickName,
                                                                   const std::string& characterName, int score) {
    Feed feed = baseFeed("fb_feed_levelup.png");
    feed.name = format("%s reached level %d in Tallowmere 2 with %s.", nickName.c_str(), level, characterName.c_str());
    feed.caption = scoreCaption(score);
    return feed;
}

TWLFacebookShareManager::Feed TWLFacebookShareManager::weeklyRankFeed(int rank, const std::string& nickName,
                                                                      int score) {
    // The picture name carries the rank: rank 1 asks for fb_feed_weekrank1.png.
    Feed feed = baseFeed(format("fb_feed_weekrank%d.png", rank));
    feed.name = format("%s is the #%d Wendler in Tallowmere 2 Weekly Tournament.", nickName.c_str(), rank);
    feed.caption = scoreCaption(score);
    return feed;
}

TWLFacebookShareManager::Feed TWLFacebookShareManager::rankFeed(int rank, const std::string& nickName,
                                                                const std::string& characterName, int score) {
    // For example, rank 2, nick Mo and character Ginger give the picture fb_feed_rank2_Ginger.png
    // and the name "Mo is the 2nd best Wendler in Tallowmere 2 with Ginger."
    Feed feed = baseFeed(format("fb_feed_rank%d_%s.png", rank, characterName.c_str()));
    feed.name = format("%s is %s Wendler in Tallowmere 2 with %s.", nickName.c_str(), rankWords(rank).c_str(),
                       characterName.c_str());
    feed.caption = scoreCaption(score);
    return feed;
}

TWLFacebookShareManager::Feed TWLFacebookShareManager::outrankedFeed(const std::string& friendSocialId,
                                                                     const std::string& friendNickName,
                                                                     const std::string& nickName, int score,
                                                                     int friendScore,
                                                                     const std::string& characterName) {
    Feed feed = baseFeed(format("fb_feed_win_%s.png", characterName.c_str()));
    // postOutranked passes an empty id, which leaves the post addressed to no one;
    // postOutrankedToFriend passes the friend's id.
    feed.to = friendSocialId;
    // Only a post addressed to a friend ends with "Watch out!".
    feed.name = format(friendSocialId.empty() ? "%s outranked %s in Tallowmere 2!"
                                              : "%s outranked %s in Tallowmere 2! Watch out!",
                       nickName.c_str(), friendNickName.c_str());
    // The caption holds both players' nick names and scores, as "Mo:<score> Lu:<friend's score>",
    // each score in its comma form.
    feed.caption = format("%s:%s %s:%s", nickName.c_str(), formatNumberWithCommas(score).c_str(),
                          friendNickName.c_str(), formatNumberWithCommas(friendScore).c_str());
    return feed;
}

void TWLFacebookShareManager::post(const Feed& feed) {
    // The delegate is set before the dialog opens, so the dialog's answer reaches this object's
    // onDialogCompleted.
    facebookConnectSetDelegate(this);
    facebookConnectRequestFeedDialog(feed.to, feed.link, feed.picture, feed.name, feed.caption, feed.description);
}

void TWLFacebookShareManager::postLevelUp(int level, const std::string& nickName, const std::string& characterName,
                                          int score) {
    post(levelUpFeed(level, nickName, characterName, score));
}

void TWLFacebookShareManager::postWeeklyRank(int rank, const std::string& nickName, int score) {
    post(weeklyRankFeed(rank, nickName, score));
}

void TWLFacebookShareManager::postRank(int rank, const std::string& nickName, const std::string& characterName,
                                       int score) {
    post(rankFeed(rank, nickName, characterName, score));
}

void TWLFacebookShareManager::postOutrankedToFriend(const std::string& friendSocialId,
                                                    const std::string& friendNickName, const std::string& nickName,
                                                    int score, int friendScore, const std::string& characterName) {
    post(outrankedFeed(friendSocialId, friendNickName, nickName, score, friendScore, characterName));
}

void TWLFacebookShareManager::postOutranked(const std::string& friendNickName, const std::string& nickName, int score,
                                            int friendScore, const std::string& characterName) {
    post(outrankedFeed(std::string(), friendNickName, nickName, score, friendScore, characterName));
}

// The returned fields are not read. A cancelled dialog shows nothing.
void TWLFacebookShareManager::onDialogCompleted(bool completed, const std::map<std::string, std::string>&) {
    if (completed) {
        engine::GEMessageBox(kPostedMessage, "");
    }
}

}  // namespace VRKLibrary

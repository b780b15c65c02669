#include "game/account/TWLFacebookShareManager.h"

#include <cstdio>

#include "engine/platform/GELog.h"
#include "game/account/FacebookConnectFacade.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/VRKStringUtils.h"

namespace VRKLibrary {

namespace {

// printf-style texts of the posts; the arguments are texts and ints only.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

std::string passingCaption(const std::string& myName, int myScore, const std::string& friendName, int friendScore) {
    return format("%s:%s %s:%s", myName.c_str(), formatNumberWithCommas(myScore).c_str(), friendName.c_str(),
                  formatNumberWithCommas(friendScore).c_str());
}

}  // namespace

TWLFacebookShareManager::~TWLFacebookShareManager() = default;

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

void TWLFacebookShareManager::postLevelUp(int level, const std::string& nickname, const std::string& characterName,
                                          int score) {
    post(std::string(), "fb_feed_levelup.png",
         format("%s reached level %d in Tallowmere 2 with %s.", nickname.c_str(), level, characterName.c_str()),
         "score:" + formatNumberWithCommas(score));
}

void TWLFacebookShareManager::postWeeklyRank(int rank, const std::string& nickname, int score) {
    post(std::string(), format("fb_feed_weekrank%d.png", rank),
         format("%s is the #%d Wendler in Tallowmere 2 Weekly Tournament.", nickname.c_str(), rank),
         "score:" + formatNumberWithCommas(score));
}

void TWLFacebookShareManager::postRank(int rank, const std::string& nickname, const std::string& characterName,
                                       int score) {
    post(std::string(), format("fb_feed_rank%d_%s.png", rank, characterName.c_str()),
         format("%s is %s Wendler in Tallowmere 2 with %s.", nickname.c_str(), rankWords(rank).c_str(),
                characterName.c_str()),
         "score:" + formatNumberWithCommas(score));
}

void TWLFacebookShareManager::postOutrankedToFriend(const std::string& friendSocialId, const std::string& friendName,
                                                    const std::string& myName, int myScore, int friendScore,
                                                    const std::string& characterName) {
    post(friendSocialId, format("fb_feed_win_%s.png", characterName.c_str()),
         format("%s outranked %s in Tallowmere 2! Watch out!", myName.c_str(), friendName.c_str()),
         passingCaption(myName, myScore, friendName, friendScore));
}

void TWLFacebookShareManager::postOutranked(const std::string& friendName, const std::string& myName, int myScore,
                                            int friendScore, const std::string& characterName) {
    post(std::string(), format("fb_feed_win_%s.png", characterName.c_str()),
         format("%s outranked %s in Tallowmere 2!", myName.c_str(), friendName.c_str()),
         passingCaption(myName, myScore, friendName, friendScore));
}

void TWLFacebookShareManager::onDialogCompleted(bool completed, const std::map<std::string, std::string>&) {
    if (completed) {
        engine::GELog("Your Facebook Post was successful.");
    }
}

void TWLFacebookShareManager::post(const std::string& to, const std::string& pictureFile, const std::string& name,
                                   const std::string& caption) {
    const GameSettings* settings = GameSettings::getInstance();
    // Both addresses end in '/'.
    const std::string picture = settings->fileServerUrl() + kPicturePath + pictureFile;
    const std::string link = settings->noticeServerUrl() + kDownloadPage;
    facebookConnectSetDelegate(this);
    facebookConnectRequestFeedDialog(to, link, picture, name, caption, kDescription);
}

}  // namespace VRKLibrary

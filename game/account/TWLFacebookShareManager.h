#pragma once

#include <map>
#include <string>

#include "game/account/VRKFacebookDelegate.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// Posts a good moment of the player to the social network's feed: each post
// opens the feed dialog with a title line, a caption with the scores, the
// game's description, a picture on the static-file host and a link to the
// download page on the web host. The callers post only for a player logged in
// through the social network. Main thread only.
class TWLFacebookShareManager : public VRKSingleton<TWLFacebookShareManager>, public VRKFacebookDelegate {
public:
    static constexpr const char* kDescription =
        "Help gingerbread men run, jump, and slide to find their home in this addictive adventure.";
    static constexpr const char* kPicturePath = "file/brask2/fb_image/";
    static constexpr const char* kDownloadPage = "gotoDownloadPage.jsp";

    ~TWLFacebookShareManager() override;

    void postLevelUp(int level, const std::string& nickname, const std::string& characterName, int score);
    void postWeeklyRank(int rank, const std::string& nickname, int score);
    // The player's place among friends, counted from 1.
    void postRank(int rank, const std::string& nickname, const std::string& characterName, int score);
    // On the passed friend's own feed.
    void postOutrankedToFriend(const std::string& friendSocialId, const std::string& friendName,
                               const std::string& myName, int myScore, int friendScore,
                               const std::string& characterName);
    // On the player's feed.
    void postOutranked(const std::string& friendName, const std::string& myName, int myScore, int friendScore,
                       const std::string& characterName);

    void onDialogCompleted(bool completed, const std::map<std::string, std::string>& params) override;

    // "the Top", "the 2nd best", "the 3rd best"; empty for other ranks.
    static std::string rankWords(int rank);

private:
    friend class VRKSingleton<TWLFacebookShareManager>;
    TWLFacebookShareManager() = default;

    void post(const std::string& to, const std::string& pictureFile, const std::string& name,
              const std::string& caption);
};

}  // namespace VRKLibrary

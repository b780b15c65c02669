#pragma once

#include <map>
#include <string>

#include "game/account/VRKFacebookDelegate.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// Posts of a good moment to the social network's feed: a level reached, a
// weekly tournament place, a place among friends and passing a friend. Each
// opens the "feed" dialog filled in; the player confirms or cancels there.
// For players logged in through the social network (the callers check).
// Main thread only.
class TWLFacebookShareManager : public VRKSingleton<TWLFacebookShareManager>, public VRKFacebookDelegate {
public:
    static constexpr char kDescription[] =
        "Help gingerbread men run, jump, and slide to find their home in this addictive adventure.";
    static constexpr char kDownloadPage[] = "gotoDownloadPage.jsp";
    static constexpr char kPictureFolder[] = "file/brask2/fb_image/";
    static constexpr char kPostedMessage[] = "Your Facebook Post was successful.";

    // The fields of one post, in the dialog's order.
    struct Feed {
        std::string to;
        std::string link;
        std::string picture;
        std::string name;
        std::string caption;
        std::string description;
    };

    void postLevelUp(int level, const std::string& nickName, const std::string& characterName, int score);
    void postWeeklyRank(int rank, const std::string& nickName, int score);
    void postRank(int rank, const std::string& nickName, const std::string& characterName, int score);
    void postOutrankedToFriend(const std::string& friendSocialId, const std::string& friendNickName,
                               const std::string& nickName, int score, int friendScore,
                               const std::string& characterName);
    void postOutranked(const std::string& friendNickName, const std::string& nickName, int score, int friendScore,
                       const std::string& characterName);

    void onDialogCompleted(bool completed, const std::map<std::string, std::string>& params) override;

    // The posts' fields, as the dialog gets them.
    static Feed levelUpFeed(int level, const std::string& nickName, const std::string& characterName, int score);
    static Feed weeklyRankFeed(int rank, const std::string& nickName, int score);
    static Feed rankFeed(int rank, const std::string& nickName, const std::string& characterName, int score);
    static Feed outrankedFeed(const std::string& friendSocialId, const std::string& friendNickName,
                              const std::string& nickName, int score, int friendScore,
                              const std::string& characterName);
    // "the Top", "the 2nd best", "the 3rd best"; empty for other ranks.
    static std::string rankWords(int rank);

    // Ends the instance; tests start each case afresh.
    static void purgeInstance() { delete existingInstance(); }

private:
    friend class VRKSingleton<TWLFacebookShareManager>;
    TWLFacebookShareManager() = default;

    void post(const Feed& feed);
    static Feed baseFeed(const std::string& pictureFile);
};

}  // namespace VRKLibrary

#pragma once

#include <string>

namespace engine {
class GENode;
class GESize;
}  // namespace engine

namespace VRKLibrary {

class TWLSocialUser;

// A user's picture of the given size, by login kind: the picture at the
// user's URL (offline, social-network and messenger players), the dummy
// friend's portrait frame ("main_rank_<key>.png"; a covered dummy shows the
// generic "main_rank_dummy_0.png" when cover is set) or the guest's portrait
// of the character it last played ("main_rank_you_<name>.png"). Null for a
// null user, a user without login data, another kind, or a frame the
// sprite-frame cache lacks (the caller's screen loads the sheet).
engine::GENode* createProfilePhotoNode(TWLSocialUser* user, const engine::GESize& size, bool cover);
// Null for an empty URL.
engine::GENode* createUrlPhotoNode(const std::string& url, const engine::GESize& size);
// The frame scaled to the width (one factor for both axes); null when the cache lacks it.
engine::GENode* createFramePhotoNode(const std::string& frameName, const engine::GESize& size);

}  // namespace VRKLibrary

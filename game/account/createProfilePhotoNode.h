#pragma once

#include <string>

namespace engine {
class GENode;
class GESize;
}  // namespace engine

namespace VRKLibrary {

class VRKSocialUser;

// A user's picture, chosen by the login kind: the picture at the user's URL
// for the offline player, social-network and messenger users; a portrait
// frame for dummy friends (the generic one for a covered dummy when cover is
// 1) and, for a guest, the portrait of the last character played. Null for a
// null user, a user without login data or another kind. Autoreleased.
engine::GENode* createProfilePhotoNode(VRKSocialUser* user, const engine::GESize& size, int cover);
// Null for an empty address.
engine::GENode* createUrlPhotoNode(const std::string& url, const engine::GESize& size);
// A sprite of the cached frame scaled to the width; null when the frame is not cached.
engine::GENode* createFramePhotoNode(const std::string& frameName, const engine::GESize& size);

}  // namespace VRKLibrary

#pragma once

#include <string>

#include "engine/core/GESize.h"

namespace engine {
class GENode;
}  // namespace engine

namespace VRKLibrary {

class VRKSocialUser;

// A user's picture of the requested size, chosen by the login kind: the
// picture URL for social-network, messenger and offline players, a portrait
// frame for dummies (cover 1 hides a covered dummy behind the generic
// portrait) and the portrait of the last played character for a guest.
// Autoreleased; null without a user, login data or picture. Frames come from
// the sprite-frame cache, which the caller's screen has loaded.
engine::GENode* createProfilePhotoNode(VRKSocialUser* user, const engine::GESize& size, int cover);
// A node that shows the picture at the URL once fetched (a placeholder until
// then); null for an empty URL.
engine::GENode* createUrlPhotoNode(const std::string& url, const engine::GESize& size);
// A sprite of the named frame scaled to the width; null when the frame is not loaded.
engine::GENode* createFramePhotoNode(const std::string& frameName, const engine::GESize& size);

}  // namespace VRKLibrary

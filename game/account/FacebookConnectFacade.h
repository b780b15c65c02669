#pragma once

#include <map>
#include <string>
#include <vector>

namespace VRKLibrary {

class VRKFacebookDelegate;

// The game's door to the social-network connector: plain functions that keep
// no state. An empty text counts as absent, so an empty message, title,
// graph path or feed field is left out of the request.

bool facebookConnectIsSessionOpen();
bool facebookConnectHasPublishPermission();
void facebookConnectLogin();
void facebookConnectLogout();
// Never print it.
std::string facebookConnectAccessToken();
std::string facebookConnectUserId();
std::string facebookConnectUserName();
// Null allowed. The requests and dialogs started afterwards answer to it.
void facebookConnectSetDelegate(VRKFacebookDelegate* delegate);
void facebookConnectRequestUserData();
void facebookConnectRequestMyFriends();
// A null or empty list gives the dialog no "to". False when the dialog could
// not open (no login has made the network's handle): no answer will come.
bool facebookConnectRequestAppRequest(const std::string& message, const std::string& title,
                                      const std::vector<std::string>* userIds);
// Whether a request or dialog started for the listener still owes it its answer.
bool facebookConnectIsAnswerOwedTo(const VRKFacebookDelegate* delegate);
// Nothing happens for an empty path.
void facebookConnectRequestGraphApi(const std::string& graphPath, const std::map<std::string, std::string>* params,
                                    const std::string& httpMethod);
void facebookConnectRequestFeedDialog(const std::string& to, const std::string& link, const std::string& picture,
                                      const std::string& name, const std::string& caption,
                                      const std::string& description);
// Takes the social network's views off the window; the game's own view stays.
void facebookConnectRemoveOverlayViews();

}  // namespace VRKLibrary

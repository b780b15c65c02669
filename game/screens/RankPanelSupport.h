#pragma once

#include <string>

#include "engine/core/GEPoint.h"

namespace engine {
class GEDictionary;
class GELabelBMFont;
class GELabelTTF;
class GENode;
}  // namespace engine

namespace VRKLibrary {
class TWLSocialUser;
}


// What the ranking board and its panels share: the lobby's mode switch and
// the wait timer.
namespace rankpanel {

// The lobby's panel tag of the spinning wait timer.
constexpr int kWaitTimerTag = 123;

// Switches the lobby (ScreenId::kLobby) to the content mode; nothing
// when the registry holds no lobby.
void switchLobbyContentMode(int mode);
// The lobby's arrival checks; nothing without a lobby.
void runLobbyArrivalChecks();

// A spinning timer ("timer.plist", 0.07 s a frame, for ever) with the tag
// 123 at the position; nothing (logged) when the sheet lacks a frame.
void showWaitTimer(engine::GENode* parent, const engine::GEPoint& position);
void removeWaitTimer(engine::GENode* parent);

// Shows, hides and enables what may be missing from a scene file.
void setShown(engine::GENode* node, bool shown);
void setEnabled(engine::GENode* item, bool enabled);
void setText(engine::GELabelTTF* label, const std::string& text);
void setText(engine::GELabelBMFont* label, const std::string& text);

// The player, or null.
VRKLibrary::TWLSocialUser* player();
// The player's weekly score with "," every three digits; "0" without a player.
std::string playerScoreText();
// The player's login type; 0 without a player.
int playerLoginType();

// A ranking or mail record's text and number under the key: empty and 0 when
// the record or the key is missing.
std::string textOf(engine::GEDictionary* record, const char* key);
int intOf(engine::GEDictionary* record, const char* key);

}  // namespace rankpanel

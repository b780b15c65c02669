#include "game/devscreens/DevScreenStart.h"

namespace VRKLibrary {

namespace {

constexpr int kEmptyId = 0;
constexpr int kTitleId = 4;
constexpr int kRunId = 7;
constexpr int kTutorialTipId = 15;
constexpr int kTutorialTouchId = 16;
constexpr int kLobbyId = 31;
constexpr int kMigrationCheckId = 51;

}  // namespace

std::vector<int> directStartScreens(int screenId) {
    switch (screenId) {
        case kEmptyId:
            return {kTitleId, screenId};
        case kTutorialTipId:
        case kTutorialTouchId:
            return {kRunId, screenId};
        case kMigrationCheckId:
            return {kLobbyId, screenId};
        default:
            return {screenId};
    }
}

}  // namespace VRKLibrary

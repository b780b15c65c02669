#pragma once

#include <memory>
#include <string>

#include "engine/core/GENode.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace engine {
class GEDictionary;
class GELabelBMFont;
class GELabelTTF;
class GESprite;
}  // namespace engine

// The lobby's panel of last week's tournament among friends
// ("c_main_weekly_results.gebi"): the three best as ranking rows, and the
// player's own rank, score and picture, or the share area for a player among
// the three. Each visit loads the scene file and asks for the winners, the
// friends and the player's record again; the rows show once all three have
// answered. Leaving stops the waiting: answers of an earlier visit are not heard.
class TWLMainWeeklyResultNode : public VRKLibrary::SceneBoundNode<engine::GENode>,
                                public VRKLibrary::VRKHttpResponseInterface {
public:
    static constexpr char kLayoutFile[] = "c_main_weekly_results.gebi";
    static constexpr int kRankingMode = 1;
    static constexpr int kWinnerCount = 3;

    static TWLMainWeeklyResultNode* create();
    ~TWLMainWeeklyResultNode() override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    // The answers of the current visit (through its listener); always true.
    bool onHttpResponse(VRKLibrary::VRKHttpRequest* request) override;

    // The lobby's flip has shown the panel: the wait timer, then the requests.
    void startLoading();
    void actionExit(engine::GEObject* sender);
    void actionShare(engine::GEObject* sender);

    bool isLoadingStarted() const { return m_loadingStarted; }
    bool isShown() const { return m_winnersShown; }
    bool isShareAvailable() const { return m_shareAvailable; }

    engine::GENode* m_pGuideTableView = nullptr;
    engine::GENode* m_pGuidePhoto = nullptr;
    engine::GENode* m_pGuideShare = nullptr;
    engine::GELabelTTF* m_pLabelName = nullptr;
    engine::GELabelBMFont* m_pLabelScore = nullptr;
    engine::GELabelBMFont* m_pLabelRank = nullptr;
    engine::GESprite* m_pSpriteBadgeGold = nullptr;
    engine::GESprite* m_pSpriteBadgeSilver = nullptr;
    engine::GESprite* m_pSpriteBadgeBronze = nullptr;

private:
    VRKLibrary::SceneBindingTable bindings() override;

    class VisitListener;

    TWLMainWeeklyResultNode() = default;
    void clearVisit();
    void releaseMembers();
    void startLoadingAnimation();
    std::unique_ptr<VRKLibrary::VRKHttpListenerList> visitListeners();
    void showWinners();
    void showMyResult(engine::GEDictionary* record);
    void addWinnerRow(engine::GEDictionary* record);

    // Stands in the request lists of one visit; it goes when the visit ends.
    std::unique_ptr<VisitListener> m_visitListener;
    std::string m_winnersKey;
    engine::GEDictionary* m_winnersData = nullptr;
    engine::GEDictionary* m_myRecord = nullptr;
    bool m_loadingStarted = false;
    bool m_winnersRequested = false;
    bool m_friendsRequested = false;
    bool m_playerRequested = false;
    bool m_winnersAnswered = false;
    bool m_friendsAnswered = false;
    bool m_playerAnswered = false;
    bool m_winnersShown = false;
    bool m_shareAvailable = false;
};

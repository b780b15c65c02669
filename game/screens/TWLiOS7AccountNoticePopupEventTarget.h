#pragma once

#include "game/foundation/SceneBoundNode.h"
#include "game/foundation/VRKEventTarget.h"

namespace engine {
class GELabelTTF;
}

namespace VRKLibrary {

// ScreenId::kAccountNotice: tells a guest that the progress goes with the game
// and asks for the social-network login. OK closes it; Later closes it and
// keeps the time, so the lobby leaves the notice away for two weeks.
class TWLiOS7AccountNoticePopupEventTarget : public SceneBoundNode<VRKEventTarget> {
public:
    static constexpr float kUpdateInterval = 1.0f / 60.0f;
    static constexpr char kLayoutFile[] = "c_popup_notice_2weeks.gebi";
    static constexpr char kLaterTimeKey[] = "LastTimeShowiOS7AccoutNoticePopup";
    static constexpr char kDescription[] =
        "If you are using iOS 7 and delete tallowmere 2, you will lose all your game progress (level, exp, coin, gem, "
        "equipments). Please login with Facebook to keep your game progress.";

    TWLiOS7AccountNoticePopupEventTarget();
    ~TWLiOS7AccountNoticePopupEventTarget() override;

    bool blocksInputBelow() override { return true; }
    void buildUI() override;
    void releaseUI() override;

    void actionOkButtonDidClick(engine::GEObject* sender);
    void actionLaterButtonDidClick(engine::GEObject* sender);

    // Bound at each build; not held (the scene file's root holds it while shown).
    engine::GELabelTTF* m_pDescriptionLabelTTF = nullptr;

private:
    SceneBindingTable bindings() override;

    void close();
};

}  // namespace VRKLibrary

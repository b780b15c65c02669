#pragma once

#include "engine/core/GENode.h"
#include "game/foundation/SceneBoundNode.h"

namespace engine {
class GEMenuItemImage;
}

namespace VRKLibrary {

// The lobby's right-hand panel: the player's character and pet as animated
// previews, the buttons to the character and pet shops, and Play, which
// takes two presses (the boost panel first, then the run).
class TWLMainCharacterNode : public VRKLibrary::SceneBoundNode<engine::GENode> {
public:
    static constexpr char kLayoutFile[] = "c_main_character.gebi";
    static constexpr int kPlayStateIdle = 0;
    static constexpr int kPlayStateBoosts = 1;
    static constexpr int kPlayStateStarting = 2;
    static constexpr int kPreviewCharacter = 0;
    static constexpr int kPreviewPet = 1;
    static constexpr int kDefaultCharacterId = 1;
    static constexpr int kDefaultPetId = 101;

    static TWLMainCharacterNode* create();
    ~TWLMainCharacterNode() override;

    void update(float dt) override;
    // Starts the per-frame update and runs one at once.
    void onEnter() override;
    void onExit() override;

    // The middle of Play in world space.
    engine::GEPoint getPlayButtonWorldCenter();
    // Kind 0 character, 1 pet; an id without an equipment record keeps the old preview.
    void setPreview(int kind, int equipmentId);

    int getPlayState() const { return m_playState; }
    void setPlayState(int state) { m_playState = state; }
    int getShownCharacterId() const { return m_shownCharacterId; }
    int getShownPetId() const { return m_shownPetId; }

    // Bound from the scene file; each holds a reference.
    engine::GENode* m_pGuidePet = nullptr;
    engine::GENode* m_pGuideChar = nullptr;
    engine::GEMenuItemImage* m_pMenuitemCharm = nullptr;
    engine::GEMenuItemImage* m_pMenuitemWendler = nullptr;
    engine::GEMenuItemImage* m_pMenuitemPlay = nullptr;

private:
    SceneBindingTable bindings() override;

    TWLMainCharacterNode();

    void loadLayout();
    void refreshPreviews();
    void refreshButtons();
    // A player whose record is in, who is not offline, with the manager ready.
    static bool canOpenShops();

    void actionPlay(engine::GEObject* sender);
    void actionWendler(engine::GEObject* sender);
    void actionCharm(engine::GEObject* sender);

    int m_playState = kPlayStateIdle;
    int m_shownCharacterId = -1;
    int m_shownPetId = -1;
};

}  // namespace VRKLibrary

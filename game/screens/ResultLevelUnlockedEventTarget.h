#pragma once

#include <string>

#include "game/screens/TWLResultScreen.h"

namespace engine {
class GELabelTTF;
class GELayer;
class GELayerColor;
}  // namespace engine

namespace VRKLibrary {

// ScreenId::kResultLevelUnlocked: one item the run's new levels unlocked per
// visit (a character, pet or boost, a power jelly, or a jelly's new tier), with
// its picture, a headline naming it as new and its unlocked description. The
// sequence comes back here while items remain; an item that cannot be shown is
// passed over without a visit.
class ResultLevelUnlockedEventTarget : public TWLResultScreen {
public:
    static constexpr const char* kMainFile = "c_result_unlock.gebi";
    static constexpr const char* kEntrySound = "Result_LevelUnlock";
    static constexpr const char* kTipSheet = "game_tip";
    static constexpr const char* kBoostSheet = "shop_item_boost";
    // The characters' and pets' pictures, until their animated previews come.
    static constexpr const char* kCharacterSheet = "shop_item_ch";
    static constexpr const char* kPetSheet = "shop_item_pet";

    ResultLevelUnlockedEventTarget();
    ~ResultLevelUnlockedEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void initMembers() override;

    void onOk(engine::GEObject* sender);

    // The next listed item; false when none is left or it cannot be shown.
    virtual bool showNextUnlock();
    virtual bool showCharacterUnlock(int id);
    virtual bool showPetUnlock(int id);
    virtual bool showBoostUnlock(int id);
    virtual bool showPowerJellyUnlock(int id);
    virtual bool showJellyTierUnlock(int id);

    // The picture or figure of the item shown, or null.
    engine::GENode* getImage() const { return m_image; }
    // The sprite frame of the picture shown ("" for none).
    const std::string& getImageFrame() const { return m_imageFrame; }

    engine::GELayerColor* m_pGELayerUnlockedImageGuide = nullptr;
    engine::GELabelTTF* m_pGELabelUnlockedName = nullptr;
    engine::GELabelTTF* m_pGELabelPetName = nullptr;
    engine::GELabelTTF* m_pGELabelPetDescription = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    // The frame's sprite centred in the holder (when both exist).
    void showFrame(const std::string& frameName);
    void showTexts(const std::string* headline, const std::string& description);

    engine::GELayer* m_imageHolder = nullptr;
    engine::GENode* m_image = nullptr;
    std::string m_imageFrame;
};

}  // namespace VRKLibrary

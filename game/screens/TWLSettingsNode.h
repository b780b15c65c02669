#pragma once

#include "engine/core/GENode.h"
#include "engine/extensions/GEScrollViewDelegate.h"
#include "game/foundation/SceneBoundNode.h"

namespace engine {
class GELayerColor;
class GEMenuItemImage;
}  // namespace engine

namespace engine::extension {
class GEScrollView;
}

namespace VRKLibrary {

class TWLSettingCellNode;

// The lobby's settings panel (content mode 5): the frame of
// "c_main_setting.gebi" and a vertical scrolling area holding the settings'
// cell. Close takes the lobby back to the mode it came from.
class TWLSettingsNode : public VRKLibrary::SceneBoundNode<engine::GENode>,
                        public engine::extension::GEScrollViewDelegate {
public:
    static constexpr char kLayoutFile[] = "c_main_setting.gebi";
    static constexpr float kWidth = 294.0f;
    static constexpr float kHeight = 290.0f;

    TWLSettingsNode();
    ~TWLSettingsNode() override;

    virtual void loadLayout();
    void onScrollViewScrolled(engine::extension::GEScrollView* view) override;
    void onScrollViewZoomed(engine::extension::GEScrollView* view) override;
    void onEnter() override;
    void onExit() override;

    void actionCloseButtonDidClick(engine::GEObject* sender);

    engine::extension::GEScrollView* getScrollView() const { return m_scrollView; }
    TWLSettingCellNode* getCell() const { return m_cell; }

    engine::GELayerColor* m_pScrollViewGuideLayerColor = nullptr;
    engine::GEMenuItemImage* m_pBoostCloseButton = nullptr;

private:
    SceneBindingTable bindings() override;

    void scrollToTop();

    engine::GENode* m_root = nullptr;
    engine::extension::GEScrollView* m_scrollView = nullptr;
    TWLSettingCellNode* m_cell = nullptr;
    bool m_closing = false;
};

}  // namespace VRKLibrary

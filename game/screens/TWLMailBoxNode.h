#pragma once

#include <memory>

#include "engine/core/GENode.h"
#include "engine/extensions/GETableViewDelegate.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace engine {
class GELabelBMFont;
class GELayerColor;
}  // namespace engine

namespace engine::extension {
class GETableView;
}  // namespace engine::extension

class TWLMailBoxDataSource;

// The lobby's mailbox ("c_main_mailbox.gebi"): the mails friends sent, one
// row each, with their number on top; when there are none, the panel that
// asks every friend for lives. The list is fetched anew each time the panel
// enters the scene; a wait timer turns until it arrives.
class TWLMailBoxNode : public VRKLibrary::SceneBoundNode<engine::GENode>,
                       public VRKLibrary::VRKHttpResponseInterface,
                       public engine::extension::GETableViewDelegate {
public:
    static constexpr char kLayoutFile[] = "c_main_mailbox.gebi";
    static constexpr float kBackgroundSize = 230.0f;
    static constexpr int kRankingMode = 1;

    static TWLMailBoxNode* create();
    ~TWLMailBoxNode() override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    bool onHttpResponse(VRKLibrary::VRKHttpRequest* request) override;
    void onScrollViewScrolled(engine::extension::GEScrollView* view) override;
    void onScrollViewZoomed(engine::extension::GEScrollView* view) override;
    void onTableCellTouched(engine::extension::GETableView* table, engine::extension::GETableViewCell* cell) override;

    void actionExit(engine::GEObject* sender);

    engine::extension::GETableView* getTableView() const { return m_tableView; }
    TWLMailBoxDataSource* getDataSource() const { return m_dataSource.get(); }

    engine::GENode* m_pGuideMailBoxTable = nullptr;
    engine::GELayerColor* m_pMailBoxBackground = nullptr;
    engine::GELabelBMFont* m_pLabelNumOfMail = nullptr;

private:
    VRKLibrary::SceneBindingTable bindings() override;

    TWLMailBoxNode();
    void startLoadingAnimation();
    void reloadMailList();
    void dropTableView();

    engine::extension::GETableView* m_tableView = nullptr;
    std::unique_ptr<TWLMailBoxDataSource> m_dataSource;
    bool m_loaded = false;
};

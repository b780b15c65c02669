#pragma once

#include "engine/core/GENode.h"
#include "engine/core/GEPoint.h"

namespace engine {
class GELabelTTF;
}
namespace engine::extension {
class GETableView;
}

class VRKPullToRefreshTableHeaderDelegate;

// A header above the first row of a vertical table view: pulling the list
// down past its top arms it, letting go there asks the owner to load, and the
// list stays pulled down with a spinning timer until the owner says its data
// arrived. The owner forwards its table's scroll and release notifications.
class VRKPullToRefreshTableHeader : public engine::GENode {
public:
    static constexpr int kStateArmed = 0;
    static constexpr int kStateNormal = 1;
    static constexpr int kStateLoading = 2;
    static constexpr int kTimerTag = 123;
    static constexpr float kHeightShare = 0.2f;
    static constexpr const char* kPullText = "Pull down to refresh...";
    static constexpr const char* kReleaseText = "Release to refresh...";
    static constexpr const char* kLoadingText = "Loading...";

    // Added to the table's container right above its first row; null without
    // a table view or for one that does not scroll vertically.
    static VRKPullToRefreshTableHeader* create(engine::extension::GETableView* table);
    ~VRKPullToRefreshTableHeader() override;

    void onTableScrolled(engine::extension::GETableView* table);
    // A touch the table reports taken away rather than lifted, or one let go
    // short of the threshold, refreshes nothing and leaves the header unarmed.
    void onTableReleased(engine::extension::GETableView* table);
    void finishRefreshing();

    // Not owned.
    void setDelegate(VRKPullToRefreshTableHeaderDelegate* delegate) { m_pDelegate = delegate; }
    int getState() const { return m_state; }
    float getHeaderHeight() const { return m_headerHeight; }
    float getReleaseThreshold() const { return m_releaseThreshold; }
    engine::GELabelTTF* getStatusLabel() const { return m_pStatusLabel; }
    // How far the top of the content has been dragged below the top of the view.
    static float pullDistance(engine::extension::GETableView* table);

private:
    VRKPullToRefreshTableHeader() = default;
    void createStatusLabel();
    void setStatusText(const char* text);
    void startLoadingAnimation();
    void holdContentOffset(float dt);
    bool ownerIsLoading() const;
    // Back to the pull text, promising nothing.
    void disarm();

    engine::GELabelTTF* m_pStatusLabel = nullptr;
    VRKPullToRefreshTableHeaderDelegate* m_pDelegate = nullptr;
    int m_state = kStateNormal;
    float m_headerHeight = 0.0f;
    float m_releaseThreshold = 0.0f;
    engine::extension::GETableView* m_pTableView = nullptr;
    engine::GEPoint m_storedOffset;
};

#pragma once

// The owner of a pull-to-refresh header: asked to load when the user lets go
// of a list pulled far enough, and asked whether it is loading.
class VRKPullToRefreshTableHeaderDelegate {
public:
    virtual void onRefreshRequested() = 0;
    virtual bool isRefreshing() = 0;

protected:
    ~VRKPullToRefreshTableHeaderDelegate() = default;
};

#pragma once

namespace engine::extension {

class GEScrollView;

// Told when a scroll view's container moves, zooms, or the dragging finger lifts.
class GEScrollViewDelegate {
public:
    virtual ~GEScrollViewDelegate() = default;
    virtual void onScrollViewScrolled(GEScrollView* view);
    virtual void onScrollViewZoomed(GEScrollView* view);
    virtual void onScrollViewTouchEnded(GEScrollView* view);
};

}  // namespace engine::extension

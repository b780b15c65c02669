#pragma once

#include <set>

#include "engine/extensions/GEScrollView.h"

namespace engine::extension {

class GEArrayForObjectSorting;
class GETableViewCell;
class GETableViewDataSource;
class GETableViewDelegate;

constexpr int kTableViewFillTopDown = 0;
constexpr int kTableViewFillBottomUp = 1;

// A scroll view over a long list of equal cells that keeps only the visible
// ones as nodes; cells scrolled out of sight wait in a free list until the
// data source dequeues them for another index.
class GETableView : public GEScrollView, public GEScrollViewDelegate {
public:
    GETableView();
    ~GETableView() override;

    // Lays out the visible cells already, so the data source must answer now.
    static GETableView* create(GETableViewDataSource* dataSource, const GESize& size);

    bool initWithSizeAndContainer(const GESize& size, GENode* container) override;

    void onScrollViewScrolled(GEScrollView* view) override;
    void onScrollViewZoomed(GEScrollView* view) override;
    void onScrollViewTouchEnded(GEScrollView* view) override;
    void touchEnded(GETouch* touch, void* event) override;

    void setFillOrder(int fillOrder);
    void setDataSource(GETableViewDataSource* dataSource) { m_dataSource = dataSource; }
    void setDelegate(GETableViewDelegate* delegate) { m_tableDelegate = delegate; }

    void reloadData();
    // A free cell for the caller to reuse, or null.
    GETableViewCell* dequeueCell();
    GETableViewCell* findCell(unsigned int index);
    void refreshCell(unsigned int index);
    void updateContentSize();

    GEPoint offsetOfIndex(unsigned int index);
    unsigned int indexAtOffset(const GEPoint& offset);

    unsigned int getUsedCellCount() const;
    unsigned int getFreeCellCount() const;

protected:
    void recycleCell(GETableViewCell* cell);
    void placeCell(unsigned int index, GETableViewCell* cell);
    void addCellIfMissing(GETableViewCell* cell);
    GETableViewCell* usedCellAt(unsigned int position) const;
    GESize cellSize();
    unsigned int cellCount();

    int m_fillOrder;
    std::set<unsigned int> m_indices;
    GEArrayForObjectSorting* m_cellsUsed;
    GEArrayForObjectSorting* m_cellsFreed;
    GETableViewDataSource* m_dataSource;
    GETableViewDelegate* m_tableDelegate;
    int m_oldDirection;
};

}  // namespace engine::extension

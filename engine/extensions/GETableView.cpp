/*
 * Shows a list of equal-size cells inside a scroll view. A data source gives the cell size, the
 * count and each cell, and only the cells whose indices fall under the window are created. The
 * table is its own scroll-view delegate: each scroll works out the visible index range, moves
 * cells that left it to the free array, fetches the missing ones, then tells the table delegate.
 * Shown cells are kept both in a key-sorted array, whose ends give the lowest and highest shown
 * index, and in an index set for quick lookups, so every change must touch both.
 */
#include "engine/extensions/GETableView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GECreate.h"
#include "engine/core/GETouch.h"
#include "engine/extensions/GEArrayForObjectSorting.h"
#include "engine/extensions/GETableViewCell.h"
#include "engine/extensions/GETableViewDataSource.h"
#include "engine/extensions/GETableViewDelegate.h"
#include "engine/platform/GELog.h"

namespace engine::extension {

namespace {

// Truncates toward zero like an integer conversion, but stays defined for a
// quotient that is not finite (a cell size of zero) or far out of range.
std::int64_t truncatedIndex(double raw) {
    // NaN, as from zero over zero, becomes index 0. Infinities and huge values are clamped to plus
    // or minus 2^32, and the caller then clamps the result into the cell range.
    if (std::isnan(raw)) {
        return 0;
    }
    constexpr double kLimit = 4294967296.0;
    return static_cast<std::int64_t>(std::max(-kLimit, std::min(kLimit, raw)));
}

}  // namespace

// An old direction of -1 matches no direction, so the first updateContentSize always sets the
// starting offset.
GETableView::GETableView()
    : m_fillOrder(kTableViewFillBottomUp),
      m_cellsUsed(nullptr),
      m_cellsFreed(nullptr),
      m_dataSource(nullptr),
      m_tableDelegate(nullptr),
      m_oldDirection(-1) {}

GETableView::~GETableView() {
    if (m_cellsUsed != nullptr) {
        m_cellsUsed->release();
    }
    if (m_cellsFreed != nullptr) {
        m_cellsFreed->release();
    }
}

// The data source is attached only after initialisation. updateContentSize then sizes the
// container from it and, since the direction differs from -1, moves to the starting offset.
GETableView* GETableView::create(GETableViewDataSource* dataSource, const GESize& size) {
    GETableView* table = createInitialised<GETableView>([&](GETableView* view) {
        return view->initWithSizeAndContainer(size, nullptr);
    });
    if (table != nullptr) {
        table->m_dataSource = dataSource;
        table->updateContentSize();
    }
    return table;
}

bool GETableView::initWithSizeAndContainer(const GESize& size, GENode* container) {
    if (!GEScrollView::initWithSizeAndContainer(size, container)) {
        return false;
    }
    // A second init releases the earlier arrays before making fresh empty ones, so old cells are
    // not carried over.
    for (GEArrayForObjectSorting** cells : {&m_cellsUsed, &m_cellsFreed}) {
        if (*cells != nullptr) {
            (*cells)->release();
        }
        *cells = new GEArrayForObjectSorting();
        (*cells)->init();
    }
    m_indices.clear();
    m_tableDelegate = nullptr;
    m_fillOrder = kTableViewFillBottomUp;
    // Tables scroll vertically by default, and the table listens to its own scroll view. The
    // caller's listener is kept separately in m_tableDelegate.
    GEScrollView::setDirection(kScrollViewDirectionVertical);
    GEScrollView::setDelegate(this);
    return true;
}

GESize GETableView::cellSize() {
    return m_dataSource != nullptr ? m_dataSource->getCellSize(this) : GESize(0.0f, 0.0f);
}

unsigned int GETableView::cellCount() {
    return m_dataSource != nullptr ? m_dataSource->getCellCount(this) : 0;
}

unsigned int GETableView::getUsedCellCount() const {
    return m_cellsUsed != nullptr ? m_cellsUsed->count() : 0;
}

unsigned int GETableView::getFreeCellCount() const {
    return m_cellsFreed != nullptr ? m_cellsFreed->count() : 0;
}

// Does no bounds check: position must be below getUsedCellCount().
GETableViewCell* GETableView::usedCellAt(unsigned int position) const {
    return static_cast<GETableViewCell*>(m_cellsUsed->objectAtIndex(position));
}

// Changing the fill order moves every cell's position, so shown cells are rebuilt. With none shown
// there is nothing to move.
void GETableView::setFillOrder(int fillOrder) {
    if (m_fillOrder == fillOrder) {
        return;
    }
    m_fillOrder = fillOrder;
    if (m_cellsUsed->count() > 0) {
        reloadData();
    }
}

void GETableView::reloadData() {
    // Every shown cell goes to the free array and leaves the container, and then the used array is
    // replaced by a new empty one.
    for (GEObject* object : *m_cellsUsed) {
        auto* cell = static_cast<GETableViewCell*>(object);
        m_cellsFreed->addObject(cell);
        cell->reset();
        if (cell->getParent() == m_container) {
            m_container->removeChild(cell, true);
        }
    }
    m_indices.clear();
    m_cellsUsed->release();
    m_cellsUsed = new GEArrayForObjectSorting();
    m_cellsUsed->init();

    updateContentSize();
    // Refilling the window goes through the same path as a scroll; with no cells there is nothing
    // to fetch.
    if (cellCount() > 0) {
        onScrollViewScrolled(this);
    }
}

// Hands out the oldest freed cell, or null when none is free. It is retained and autoreleased so
// it outlives its removal from the free array until the data source keeps it.
GETableViewCell* GETableView::dequeueCell() {
    if (m_cellsFreed->count() == 0) {
        return nullptr;
    }
    auto* cell = static_cast<GETableViewCell*>(m_cellsFreed->objectAtIndex(0));
    cell->retain();
    cell->autorelease();
    m_cellsFreed->removeObjectAtIndex(0);
    return cell;
}

GETableViewCell* GETableView::findCell(unsigned int index) {
    if (m_indices.count(index) == 0) {
        return nullptr;
    }
    return dynamic_cast<GETableViewCell*>(m_cellsUsed->findByKey(index));
}

// An invalid or out-of-range index is ignored. A cell already shown at that index is recycled
// first, so the data source can dequeue it again and the index is not listed twice.
void GETableView::refreshCell(unsigned int index) {
    if (index == GETableViewCell::kInvalidIndex || index >= cellCount()) {
        return;
    }
    if (GETableViewCell* shown = findCell(index)) {
        recycleCell(shown);
    }
    GETableViewCell* cell = m_dataSource->getCellAtIndex(this, index);
    if (cell == nullptr) {
        GELog("table view: the data source gave no cell for index %u", index);
        return;
    }
    placeCell(index, cell);
    addCellIfMissing(cell);
}

// The cell leaves both the sorted array and the index set. The index is erased before reset(),
// using the index the cell was shown at.
void GETableView::recycleCell(GETableViewCell* cell) {
    m_cellsFreed->addObject(cell);
    m_cellsUsed->removeByKey(cell);
    m_indices.erase(cell->getIndex());
    cell->reset();
    if (cell->getParent() == m_container) {
        m_container->removeChild(cell, true);
    }
}

void GETableView::placeCell(unsigned int index, GETableViewCell* cell) {
    // Anchoring at the bottom-left makes the position from offsetOfIndex the cell's corner.
    cell->setAnchorPoint(GEPoint(0.0f, 0.0f));
    cell->setPosition(offsetOfIndex(index));
    cell->setIndex(index);
}

// The cell's index must already be set by placeCell, because the index set records it here.
void GETableView::addCellIfMissing(GETableViewCell* cell) {
    if (cell->getParent() != m_container) {
        m_container->addChild(cell);
    }
    m_cellsUsed->insertByKey(cell);
    m_indices.insert(cell->getIndex());
}

// The content spans count cells along the scroll axis and one cell across it; for example, 10
// vertical cells of 320 x 44 give 320 x 440.
void GETableView::updateContentSize() {
    const GESize size = cellSize();
    const float count = static_cast<float>(cellCount());
    if (m_direction == kScrollViewDirectionHorizontal) {
        setContentSize(GESize(count * size.width, size.height));
    } else {
        setContentSize(GESize(size.width, count * size.height));
    }
    // The offset is reset only when the direction changed since the last call, so a reload keeps
    // the scroll position.
    if (m_direction != m_oldDirection) {
        if (m_direction == kScrollViewDirectionHorizontal) {
            setContentOffset(GEPoint(0.0f, 0.0f), false);
        } else {
            // The top of the content.
            setContentOffset(GEPoint(0.0f, getMinContainerOffset().y), false);
        }
        m_oldDirection = m_direction;
    }
}

GEPoint GETableView::offsetOfIndex(unsigned int index) {
    const GESize size = cellSize();
    GEPoint offset = m_direction == kScrollViewDirectionHorizontal
                         ? GEPoint(static_cast<float>(index) * size.width, 0.0f)
                         : GEPoint(0.0f, static_cast<float>(index) * size.height);
    // Bottom-up puts index 0 at y = 0. Top-down flips y so index 0 sits at the top: with content
    // 440 high and cells 44 high, index 0 lands at 440 - 0 - 44 = 396.
    if (m_fillOrder == kTableViewFillTopDown) {
        offset.y = m_container->getContentSize().height - offset.y - size.height;
    }
    return offset;
}

// Reverses offsetOfIndex: it undoes the top-down flip, divides by the cell size and clamps the
// result to 0..count-1. For example, bottom-up, a y of 100 with 44-high cells gives 2.27, which
// truncates to 2.
unsigned int GETableView::indexAtOffset(const GEPoint& offset) {
    const GESize size = cellSize();
    const std::int64_t count = cellCount();
    double y = offset.y;
    if (m_fillOrder == kTableViewFillTopDown) {
        y = static_cast<double>(m_container->getContentSize().height) - y - size.height;
    }
    const double raw = m_direction == kScrollViewDirectionHorizontal ? offset.x / static_cast<double>(size.width)
                                                                      : y / static_cast<double>(size.height);
    const std::int64_t index = std::min(std::max<std::int64_t>(0, truncatedIndex(raw)), count - 1);
    // No cells gives -1, which is the invalid index.
    return static_cast<unsigned int>(index < 0 ? GETableViewCell::kInvalidIndex : index);
}

// Works in container units, the window size divided by the container's scale. For example,
// bottom-up with offset (0, -88), a window 300 high at scale 1, 44-high cells and 20 cells: the
// start probe y = 88 gives index 2 and the end probe y = 388 gives 8, so cells 2 to 8 are shown.
void GETableView::onScrollViewScrolled(GEScrollView*) {
    const unsigned int count = cellCount();
    const unsigned int maxIndex = count - 1;
    const GESize size = cellSize();
    const float scaleX = m_container->getScaleX();
    const float scaleY = m_container->getScaleY();

    GEPoint offset = getContentOffset();
    // The container moves to negative offsets as it scrolls forward, so negating gives the
    // container point under the window's bottom-left corner.
    offset = GEPoint(-offset.x, -offset.y);
    // In top-down order the first index is the one at the window's top edge, so the probe moves up
    // by the window height less one cell before indexAtOffset flips it.
    if (m_fillOrder == kTableViewFillTopDown) {
        offset.y += m_viewSize.height / scaleY - size.height;
    }
    const unsigned int startIndex = indexAtOffset(offset);

    // The end probe moves one window height the opposite way; the x shift serves horizontal
    // tables.
    if (m_fillOrder == kTableViewFillTopDown) {
        offset.y -= m_viewSize.height / scaleY;
    } else {
        offset.y += m_viewSize.height / scaleY;
    }
    offset.x += m_viewSize.width / scaleX;
    const unsigned int endIndex = indexAtOffset(offset);

    while (m_cellsUsed->count() > 0 && usedCellAt(0)->getIndex() < startIndex) {
        recycleCell(usedCellAt(0));
    }
    while (m_cellsUsed->count() > 0) {
        GETableViewCell* last = usedCellAt(m_cellsUsed->count() - 1);
        // Trimming from the high end stops at a cell within endIndex, and also at one whose index
        // is past maxIndex.
        if (last->getIndex() > maxIndex || last->getIndex() <= endIndex) {
            break;
        }
        recycleCell(last);
    }
    // Counted wide: the invalid index is the largest unsigned value.
    for (std::uint64_t index = startIndex; index <= endIndex; ++index) {
        // Only indices not yet shown are fetched, so a small scroll asks the data source for the
        // newly exposed cells alone.
        if (m_indices.count(static_cast<unsigned int>(index)) == 0) {
            refreshCell(static_cast<unsigned int>(index));
        }
    }

    if (m_tableDelegate != nullptr) {
        m_tableDelegate->onScrollViewScrolled(this);
    }
}

// Zooming is not passed on to the table delegate.
void GETableView::onScrollViewZoomed(GEScrollView*) {}

void GETableView::onScrollViewTouchEnded(GEScrollView*) {
    if (m_tableDelegate != nullptr) {
        m_tableDelegate->onScrollViewTouchEnded(this);
    }
}

void GETableView::touchEnded(GETouch* touch, void* event) {
    // A hidden table touches no cell, but the scroll view still lets the touch go.
    if (isVisible() && m_touches->count() == 1 && !m_touchMoved) {
        GEPoint point = m_container->convertTouchToNodeSpace(touch);
        if (m_fillOrder == kTableViewFillTopDown) {
            point.y -= cellSize().height;
        }
        const unsigned int index = indexAtOffset(point);
        GETableViewCell* cell = findCell(index);
        if (cell != nullptr && m_tableDelegate != nullptr) {
            m_tableDelegate->onTableCellTouched(this, cell);
        }
    }
    // The base handler runs after the tap check, because the check reads the touch count and moved
    // flag before the scroll view lets go of the touch.
    GEScrollView::touchEnded(touch, event);
}

}  // namespace engine::extension

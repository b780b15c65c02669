#include "engine/extensions/GETableView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/extensions/GEArrayForObjectSorting.h"
#include "engine/platform/GELog.h"
#include "engine/extensions/GETableViewCell.h"
#include "engine/extensions/GETableViewDataSource.h"
#include "engine/extensions/GETableViewDelegate.h"
#include "engine/core/GETouch.h"

namespace engine::extension {

namespace {

// Truncates toward zero like an integer conversion, but stays defined for a
// quotient that is not finite (a cell size of zero) or far out of range.
std::int64_t truncatedIndex(double raw) {
    if (std::isnan(raw)) {
        return 0;
    }
    constexpr double kLimit = 4294967296.0;
    return static_cast<std::int64_t>(std::max(-kLimit, std::min(kLimit, raw)));
}

}  // namespace

GETableView::GETableView()
    : m_eFillOrder(kTableViewFillBottomUp),
      m_pCellsUsed(nullptr),
      m_pCellsFreed(nullptr),
      m_pDataSource(nullptr),
      m_pTableDelegate(nullptr),
      m_eOldDirection(-1) {}

GETableView::~GETableView() {
    if (m_pCellsUsed != nullptr) {
        m_pCellsUsed->release();
    }
    if (m_pCellsFreed != nullptr) {
        m_pCellsFreed->release();
    }
}

GETableView* GETableView::create(GETableViewDataSource* dataSource, const GESize& size) {
    auto* table = new GETableView();
    if (!table->initWithSizeAndContainer(size, nullptr)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    table->m_pDataSource = dataSource;
    table->updateContentSize();
    return table;
}

bool GETableView::initWithSizeAndContainer(const GESize& size, GENode* container) {
    if (!GEScrollView::initWithSizeAndContainer(size, container)) {
        return false;
    }
    for (GEArrayForObjectSorting** cells : {&m_pCellsUsed, &m_pCellsFreed}) {
        if (*cells != nullptr) {
            (*cells)->release();
        }
        *cells = new GEArrayForObjectSorting();
        (*cells)->init();
    }
    m_indices.clear();
    m_pTableDelegate = nullptr;
    m_eFillOrder = kTableViewFillBottomUp;
    GEScrollView::setDirection(kScrollViewDirectionVertical);
    GEScrollView::setDelegate(this);
    return true;
}

GESize GETableView::cellSize() {
    return m_pDataSource != nullptr ? m_pDataSource->getCellSize(this) : GESize(0.0f, 0.0f);
}

unsigned int GETableView::cellCount() {
    return m_pDataSource != nullptr ? m_pDataSource->getCellCount(this) : 0;
}

unsigned int GETableView::getUsedCellCount() const {
    return m_pCellsUsed != nullptr ? m_pCellsUsed->count() : 0;
}

unsigned int GETableView::getFreeCellCount() const {
    return m_pCellsFreed != nullptr ? m_pCellsFreed->count() : 0;
}

GETableViewCell* GETableView::usedCellAt(unsigned int position) const {
    return static_cast<GETableViewCell*>(m_pCellsUsed->objectAtIndex(position));
}

void GETableView::setFillOrder(int fillOrder) {
    if (m_eFillOrder == fillOrder) {
        return;
    }
    m_eFillOrder = fillOrder;
    if (m_pCellsUsed->count() > 0) {
        reloadData();
    }
}

void GETableView::reloadData() {
    for (GEObject* object : *m_pCellsUsed) {
        auto* cell = static_cast<GETableViewCell*>(object);
        m_pCellsFreed->addObject(cell);
        cell->reset();
        if (cell->getParent() == m_pContainer) {
            m_pContainer->removeChild(cell, true);
        }
    }
    m_indices.clear();
    m_pCellsUsed->release();
    m_pCellsUsed = new GEArrayForObjectSorting();
    m_pCellsUsed->init();

    updateContentSize();
    if (cellCount() > 0) {
        onScrollViewScrolled(this);
    }
}

GETableViewCell* GETableView::dequeueCell() {
    if (m_pCellsFreed->count() == 0) {
        return nullptr;
    }
    auto* cell = static_cast<GETableViewCell*>(m_pCellsFreed->objectAtIndex(0));
    cell->retain();
    cell->autorelease();
    m_pCellsFreed->removeObjectAtIndex(0);
    return cell;
}

GETableViewCell* GETableView::findCell(unsigned int index) {
    if (m_indices.count(index) == 0) {
        return nullptr;
    }
    return dynamic_cast<GETableViewCell*>(m_pCellsUsed->findByKey(index));
}

void GETableView::refreshCell(unsigned int index) {
    if (index == GETableViewCell::kInvalidIndex || index >= cellCount()) {
        return;
    }
    if (GETableViewCell* shown = findCell(index)) {
        recycleCell(shown);
    }
    GETableViewCell* cell = m_pDataSource->getCellAtIndex(this, index);
    if (cell == nullptr) {
        GELog("table view: the data source gave no cell for index %u", index);
        return;
    }
    placeCell(index, cell);
    addCellIfMissing(cell);
}

void GETableView::recycleCell(GETableViewCell* cell) {
    m_pCellsFreed->addObject(cell);
    m_pCellsUsed->removeByKey(cell);
    m_indices.erase(cell->getIndex());
    cell->reset();
    if (cell->getParent() == m_pContainer) {
        m_pContainer->removeChild(cell, true);
    }
}

void GETableView::placeCell(unsigned int index, GETableViewCell* cell) {
    cell->setAnchorPoint(GEPoint(0.0f, 0.0f));
    cell->setPosition(offsetOfIndex(index));
    cell->setIndex(index);
}

void GETableView::addCellIfMissing(GETableViewCell* cell) {
    if (cell->getParent() != m_pContainer) {
        m_pContainer->addChild(cell);
    }
    m_pCellsUsed->insertByKey(cell);
    m_indices.insert(cell->getIndex());
}

void GETableView::updateContentSize() {
    const GESize size = cellSize();
    const float count = static_cast<float>(cellCount());
    if (m_eDirection == kScrollViewDirectionHorizontal) {
        setContentSize(GESize(count * size.width, size.height));
    } else {
        setContentSize(GESize(size.width, count * size.height));
    }
    if (m_eDirection != m_eOldDirection) {
        if (m_eDirection == kScrollViewDirectionHorizontal) {
            setContentOffset(GEPoint(0.0f, 0.0f), false);
        } else {
            // The top of the content.
            setContentOffset(GEPoint(0.0f, getMinContainerOffset().y), false);
        }
        m_eOldDirection = m_eDirection;
    }
}

GEPoint GETableView::offsetOfIndex(unsigned int index) {
    const GESize size = cellSize();
    GEPoint offset = m_eDirection == kScrollViewDirectionHorizontal
                         ? GEPoint(static_cast<float>(index) * size.width, 0.0f)
                         : GEPoint(0.0f, static_cast<float>(index) * size.height);
    if (m_eFillOrder == kTableViewFillTopDown) {
        offset.y = m_pContainer->getContentSize().height - offset.y - size.height;
    }
    return offset;
}

unsigned int GETableView::indexAtOffset(const GEPoint& offset) {
    const GESize size = cellSize();
    const std::int64_t count = cellCount();
    double y = offset.y;
    if (m_eFillOrder == kTableViewFillTopDown) {
        y = static_cast<double>(m_pContainer->getContentSize().height) - y - size.height;
    }
    const double raw = m_eDirection == kScrollViewDirectionHorizontal ? offset.x / static_cast<double>(size.width)
                                                                      : y / static_cast<double>(size.height);
    const std::int64_t index = std::min(std::max<std::int64_t>(0, truncatedIndex(raw)), count - 1);
    // No cells gives -1, which is the invalid index.
    return static_cast<unsigned int>(index < 0 ? GETableViewCell::kInvalidIndex : index);
}

void GETableView::onScrollViewScrolled(GEScrollView*) {
    const unsigned int count = cellCount();
    const unsigned int maxIndex = count - 1;
    const GESize size = cellSize();
    const float scaleX = m_pContainer->getScaleX();
    const float scaleY = m_pContainer->getScaleY();

    GEPoint offset = getContentOffset();
    offset = GEPoint(-offset.x, -offset.y);
    if (m_eFillOrder == kTableViewFillTopDown) {
        offset.y += m_tViewSize.height / scaleY - size.height;
    }
    const unsigned int startIndex = indexAtOffset(offset);

    if (m_eFillOrder == kTableViewFillTopDown) {
        offset.y -= m_tViewSize.height / scaleY;
    } else {
        offset.y += m_tViewSize.height / scaleY;
    }
    offset.x += m_tViewSize.width / scaleX;
    const unsigned int endIndex = indexAtOffset(offset);

    while (m_pCellsUsed->count() > 0 && usedCellAt(0)->getIndex() < startIndex) {
        recycleCell(usedCellAt(0));
    }
    while (m_pCellsUsed->count() > 0) {
        GETableViewCell* last = usedCellAt(m_pCellsUsed->count() - 1);
        if (last->getIndex() > maxIndex || last->getIndex() <= endIndex) {
            break;
        }
        recycleCell(last);
    }
    // Counted wide: the invalid index is the largest unsigned value.
    for (std::uint64_t index = startIndex; index <= endIndex; ++index) {
        if (m_indices.count(static_cast<unsigned int>(index)) == 0) {
            refreshCell(static_cast<unsigned int>(index));
        }
    }

    if (m_pTableDelegate != nullptr) {
        m_pTableDelegate->onScrollViewScrolled(this);
    }
}

void GETableView::onScrollViewZoomed(GEScrollView*) {}

void GETableView::onScrollViewTouchEnded(GEScrollView*) {
    if (m_pTableDelegate != nullptr) {
        m_pTableDelegate->onScrollViewTouchEnded(this);
    }
}

void GETableView::touchEnded(GETouch* touch, void* event) {
    if (!isVisible()) {
        return;
    }
    if (m_pTouches->count() == 1 && !m_bTouchMoved) {
        GEPoint point = m_pContainer->convertTouchToNodeSpace(touch);
        if (m_eFillOrder == kTableViewFillTopDown) {
            point.y -= cellSize().height;
        }
        const unsigned int index = indexAtOffset(point);
        GETableViewCell* cell = findCell(index);
        if (cell != nullptr && m_pTableDelegate != nullptr) {
            m_pTableDelegate->onTableCellTouched(this, cell);
        }
    }
    GEScrollView::touchEnded(touch, event);
}

}  // namespace engine::extension

#include "engine/extensions/GETableViewCell.h"

namespace engine::extension {

GETableViewCell::GETableViewCell() : m_uIndex(kInvalidIndex) {}

GETableViewCell* GETableViewCell::create() {
    auto* cell = new GETableViewCell();
    cell->autorelease();
    return cell;
}

void GETableViewCell::setSortKey(unsigned int sortKey) {
    m_uIndex = sortKey;
}

unsigned int GETableViewCell::getSortKey() {
    return m_uIndex;
}

}  // namespace engine::extension

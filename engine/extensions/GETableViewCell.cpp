/*
 * A cell's index doubles as its sort key, so sorting the table's cell arrays orders cells by
 * index; new cells start free.
 */
#include "engine/extensions/GETableViewCell.h"

namespace engine::extension {

GETableViewCell::GETableViewCell() : m_index(kInvalidIndex) {}

GETableViewCell* GETableViewCell::create() {
    auto* cell = new GETableViewCell();
    cell->autorelease();
    return cell;
}

void GETableViewCell::setSortKey(unsigned int sortKey) {
    m_index = sortKey;
}

unsigned int GETableViewCell::getSortKey() {
    return m_index;
}

}  // namespace engine::extension

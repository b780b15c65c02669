#pragma once

#include "engine/core/GESize.h"

namespace engine::extension {

class GETableView;
class GETableViewCell;

// Supplies a table's cells. getCellAtIndex hands back a dequeued free cell or
// a new (autoreleased) one; the table takes it from there.
class GETableViewDataSource {
public:
    virtual ~GETableViewDataSource() = default;
    // One size for every cell.
    virtual GESize getCellSize(GETableView* table) = 0;
    virtual GETableViewCell* getCellAtIndex(GETableView* table, unsigned int index) = 0;
    virtual unsigned int getCellCount(GETableView* table) = 0;
};

}  // namespace engine::extension

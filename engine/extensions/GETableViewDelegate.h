#pragma once

#include "engine/extensions/GEScrollViewDelegate.h"

namespace engine::extension {

class GETableView;
class GETableViewCell;

// The game's listener on a table: the scroll notifications plus taps on cells.
class GETableViewDelegate : public GEScrollViewDelegate {
public:
    virtual void onTableCellTouched(GETableView* table, GETableViewCell* cell) = 0;
};

}  // namespace engine::extension

#pragma once

#include "engine/core/GENode.h"
#include "engine/extensions/GESortableObject.h"

namespace engine::extension {

// One row (or column) of a table view. Its sort key is its index; a free
// cell has the invalid index. Game cells derive from it.
class GETableViewCell : public GENode, public GESortableObject {
public:
    static constexpr unsigned int kInvalidIndex = ~0u;

    GETableViewCell();

    static GETableViewCell* create();

    unsigned int getIndex() const { return m_index; }
    void setIndex(unsigned int index) { m_index = index; }
    // Back to the free state.
    void reset() { m_index = kInvalidIndex; }

    void setSortKey(unsigned int sortKey) override;
    unsigned int getSortKey() override;

private:
    unsigned int m_index;
};

}  // namespace engine::extension

#pragma once

#include <vector>

#include "engine/core/GEPoint.h"
#include "engine/extensions/GETableViewDataSource.h"

namespace VRKLibrary {
class TWLSocialUser;
}

// One row of the weekly ranking: a user (type 0), the invite row (1) or the
// social-network login row offered to a guest (2).
struct TWLMainRankRow {
    int type = 0;
    // Not owned; null for rows without a user.
    VRKLibrary::TWLSocialUser* user = nullptr;
};

namespace engine::extension {

// The ranking's rows from the social manager's list (the player and the
// friends by weekly score), with a guest's login row two rows below the
// guest's own (or at the end); cells are ranking cells, ranked by row.
class TWLMainRankTableDataSource : public GETableViewDataSource {
public:
    static constexpr float kCellWidth = 275.0f;
    static constexpr float kCellHeight = 52.0f;
    static constexpr float kViewHeight = 203.0f;

    // Builds its rows at once.
    TWLMainRankTableDataSource();
    ~TWLMainRankTableDataSource() override;

    GESize getCellSize(GETableView* table) override;
    GETableViewCell* getCellAtIndex(GETableView* table, unsigned int index) override;
    unsigned int getCellCount(GETableView* table) override;

    void rebuildRows();
    // The rows' users were deleted since the rows were built: rebuild before use.
    bool isOutdated() const;
    // Null outside the rows.
    TWLMainRankRow* getRow(unsigned int index) const;
    int getMyRowIndex() const { return m_myRowIndex; }
    unsigned int getRowCount() const { return static_cast<unsigned int>(m_rows.size()); }
    // The content offset that shows the player's row second from the top,
    // clamped to the content; short content sits at the top.
    GEPoint getMyRowOffset() const;
    static GEPoint offsetForRow(int rowCount, int myRow);

    TWLMainRankTableDataSource(const TWLMainRankTableDataSource&) = delete;
    TWLMainRankTableDataSource& operator=(const TWLMainRankTableDataSource&) = delete;

private:
    void clearRows();

    std::vector<TWLMainRankRow*> m_rows;
    int m_myRowIndex = 0;
    int m_builtGeneration = 0;
};

}  // namespace engine::extension

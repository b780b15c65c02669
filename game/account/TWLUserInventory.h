#pragma once

#include <array>
#include <cstdint>
#include <map>

namespace VRKLibrary {

// A user's owned items: how many of each catalogue item (by seq) the account
// holds, and the per-kind counts the account record gives. An item's kind is
// its seq / 100: kind 0 characters (1 to 99), kind 1 pets (101 to 199). The
// table only grows while its user lives.
class TWLUserInventory {
public:
    static constexpr int kKindCount = 11;
    static constexpr int kItemsPerKind = 100;
    // A kind count that says nothing: the kind is counted from the items.
    static constexpr std::int32_t kNoKindCount = -1;

    struct OwnedItem {
        std::int32_t itemSeq = 0;
        // At least 1.
        std::int32_t count = 0;
    };

    TWLUserInventory();

    // One more of the seq: its count + 1, or a new record of count 1.
    void addItem(std::int32_t itemSeq);
    // The record of the seq, or null when none is owned. Valid while the table lives.
    const OwnedItem* getItemCount(std::int32_t itemSeq) const;
    // The kind's stored count unless it is -1; else the number of distinct
    // seqs of that kind held (not stored). 0, logged, for a kind outside 0 to 10.
    std::int32_t getKindCount(int kind) const;
    // -1 makes the kind counted from the items again. A kind outside 0 to 10
    // is refused with a logged error.
    void setKindCount(int kind, std::int32_t count);

    std::size_t getItemKindsHeld() const { return m_items.size(); }

private:
    std::map<std::int32_t, OwnedItem> m_items;
    std::array<std::int32_t, kKindCount> m_kindCounts;
};

}  // namespace VRKLibrary

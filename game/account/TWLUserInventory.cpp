/*
 * Keeps a user's owned items. addItem counts each catalogue seq in a map. getKindCount answers
 * from a per-kind count that setKindCount stores; while a kind holds the -1 marker, it counts the
 * distinct seqs of that kind instead.
 */
#include "game/account/TWLUserInventory.h"

#include "engine/platform/GELog.h"

namespace VRKLibrary {

namespace {

// Guards the array index: only kinds 0 to 10 pass.
bool isKind(int kind) {
    return kind >= 0 && kind < TWLUserInventory::kKindCount;
}

}  // namespace

TWLUserInventory::TWLUserInventory() {
    // Every kind starts unset, so each kind is counted from the items until setKindCount stores a
    // number.
    m_kindCounts.fill(kNoKindCount);
}

void TWLUserInventory::addItem(std::int32_t itemSeq) {
    // operator[] makes a zeroed record for a new seq, so the first add leaves count 1; adding 105
    // twice gives {105, 2}.
    OwnedItem& item = m_items[itemSeq];
    item.itemSeq = itemSeq;
    ++item.count;
}

const TWLUserInventory::OwnedItem* TWLUserInventory::getItemCount(std::int32_t itemSeq) const {
    const auto found = m_items.find(itemSeq);
    return found == m_items.end() ? nullptr : &found->second;
}

std::int32_t TWLUserInventory::getKindCount(int kind) const {
    if (!isKind(kind)) {
        engine::GELog("owned items: there is no item kind %d", kind);
        return 0;
    }
    if (m_kindCounts[static_cast<std::size_t>(kind)] != kNoKindCount) {
        return m_kindCounts[static_cast<std::size_t>(kind)];
    }
    std::int32_t count = 0;
    for (const auto& entry : m_items) {
        // A negative seq is no catalogue item: it belongs to no kind.
        if (entry.first >= 0 && entry.first / kItemsPerKind == kind) {
            ++count;
        }
    }
    return count;
}

void TWLUserInventory::setKindCount(int kind, std::int32_t count) {
    if (!isKind(kind)) {
        engine::GELog("owned items: there is no item kind %d to count", kind);
        return;
    }
    m_kindCounts[static_cast<std::size_t>(kind)] = count;
}

}  // namespace VRKLibrary

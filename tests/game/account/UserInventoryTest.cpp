/*
 * Tests for TWLUserInventory. Items added by sequence number merge into one record per number.
 * Per-kind counts are computed from the distinct items held until a stored count replaces them.
 * Kinds outside the table are ignored by both the setter and the getter.
 */
#include <gtest/gtest.h>

#include "game/account/TWLUserInventory.h"

using VRKLibrary::TWLUserInventory;

namespace {

TEST(UserInventoryTest, AnItemAddedTwiceIsOneRecordOfTwo) {
    TWLUserInventory inventory;
    EXPECT_EQ(inventory.getItemCount(101), nullptr);
    inventory.addItem(101);
    inventory.addItem(101);
    const TWLUserInventory::OwnedItem* pet = inventory.getItemCount(101);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->itemSeq, 101);
    EXPECT_EQ(pet->count, 2);
    EXPECT_EQ(inventory.getItemCount(102), nullptr);
    EXPECT_EQ(inventory.getItemKindsHeld(), 1u);
}

TEST(UserInventoryTest, KindsAreCountedFromDistinctItemsUntilACountIsStored) {
    TWLUserInventory inventory;
    // Of these items, kind 0 counts the distinct 1 and 2, kind 1 counts 101, and kind 10 counts
    // 1099. 1100 and -5 fall in no kind.
    for (int seq : {1, 2, 2, 101, 1099, 1100, -5}) {
        inventory.addItem(seq);
    }
    struct Case {
        int kind;
        int count;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 1}, Case{2, 0}, Case{10, 1}}) {
        EXPECT_EQ(inventory.getKindCount(c.kind), c.count) << "kind " << c.kind;
    }
    inventory.setKindCount(0, 7);
    EXPECT_EQ(inventory.getKindCount(0), 7);
    inventory.addItem(3);
    EXPECT_EQ(inventory.getKindCount(0), 7) << "a stored count stands until the next record";
    EXPECT_EQ(inventory.getKindCount(1), 1) << "other kinds are still counted";
    inventory.setKindCount(0, 0);
    EXPECT_EQ(inventory.getKindCount(0), 0);
    // kNoKindCount drops the stored count, so kind 0 is counted again from 1, 2 and 3.
    inventory.setKindCount(0, TWLUserInventory::kNoKindCount);
    EXPECT_EQ(inventory.getKindCount(0), 3);
}

TEST(UserInventoryTest, AKindOutsideTheTableIsRefused) {
    TWLUserInventory inventory;
    inventory.addItem(1100);
    inventory.setKindCount(11, 4);
    inventory.setKindCount(-1, 4);
    EXPECT_EQ(inventory.getKindCount(11), 0);
    EXPECT_EQ(inventory.getKindCount(-1), 0);
    for (int kind = 0; kind < TWLUserInventory::kKindCount; ++kind) {
        EXPECT_EQ(inventory.getKindCount(kind), 0) << "seq 1100 belongs to no kind";
    }
}

}  // namespace

/*
 * Exercises a table view that asks its data source for cells only as rows come into view and
 * recycles the cells of rows that leave it. The file also covers the key-sorted array used
 * alongside it. RowSource serves cells of one fixed size and logs every index it is asked for,
 * marking whether dequeueCell gave back a freed cell; the tests read that log to count requests
 * and reuse. The fixture builds a 100 x 100 table, scrolls it by moving the content offset without
 * animation, and lists the container's children by cell index. Rows are 30 high unless a test says
 * otherwise, so at most four rows meet the view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/extensions/GEArrayForObjectSorting.h"
#include "engine/extensions/GESortedObject.h"
#include "engine/extensions/GETableView.h"
#include "engine/extensions/GETableViewCell.h"
#include "engine/extensions/GETableViewDataSource.h"
#include "engine/extensions/GETableViewDelegate.h"
#include "tests/engine/extensions/ExtensionTestSupport.h"

using namespace engine;
using namespace engine::extension;
using enginetest::Finger;

namespace {

using Lines = std::vector<std::string>;

// Cells of 100 x 30 (or the given size); notes whether each one was reused.
class RowSource : public GETableViewDataSource {
public:
    explicit RowSource(unsigned int count, GESize size = GESize(100, 30)) : count(count), size(size) {}

    GESize getCellSize(GETableView*) override { return size; }
    unsigned int getCellCount(GETableView*) override { return count; }
    // dequeueCell hands back a cell freed earlier, or null when none is free; only the null case
    // makes a new cell, so each log entry shows which path served that index.
    GETableViewCell* getCellAtIndex(GETableView* table, unsigned int index) override {
        GETableViewCell* cell = table->dequeueCell();
        const bool reused = cell != nullptr;
        if (!reused) {
            cell = GETableViewCell::create();
        }
        log.push_back(std::to_string(index) + (reused ? " reused" : " new"));
        return cell;
    }

    unsigned int count;
    GESize size;
    Lines log;
};

class TapDelegate : public GETableViewDelegate {
public:
    // The index is recorded rather than the pointer, because one cell object serves many rows over
    // time.
    void onTableCellTouched(GETableView*, GETableViewCell* cell) override {
        touched.push_back(static_cast<int>(cell->getIndex()));
    }
    void onScrollViewScrolled(GEScrollView*) override { ++scrolled; }
    void onScrollViewTouchEnded(GEScrollView*) override { ++touchEnded; }
    std::vector<int> touched;
    int scrolled = 0;
    int touchEnded = 0;
};

class TableViewTest : public enginetest::ExtensionTest {
protected:
    // A 100 x 100 table at the scene's origin.
    GETableView* makeTable(RowSource* source, int fillOrder = kTableViewFillTopDown) {
        GETableView* table = GETableView::create(source, GESize(100, 100));
        table->setFillOrder(fillOrder);
        scene->addChild(table);
        return table;
    }

    // The indices of the cells that are children of the container, in child order.
    static std::vector<int> shownIndices(GETableView* table) {
        std::vector<int> indices;
        // Every child of the container is taken to be a cell.
        for (GEObject* child : *table->getContainer()->getChildren()) {
            indices.push_back(static_cast<int>(static_cast<GETableViewCell*>(child)->getIndex()));
        }
        return indices;
    }

    static void scrollBy(GETableView* table, float dy) {
        const GEPoint offset = table->getContentOffset();
        // Raising y moves the view further down the rows; the tests check cells on the very next
        // line, so the move is made without animation.
        table->setContentOffset(GEPoint(offset.x, offset.y + dy), false);
    }
};

TEST_F(TableViewTest, AThousandRowsKeepOnlyTheVisibleCellsAsChildren) {
    RowSource source(1000);
    GETableView* table = makeTable(&source);
    // 1000 rows of 30 give a content height of 30000.
    EXPECT_TRUE(table->getContentSize().equals(GESize(100, 30000)));
    // The first reset shows the top of the content: rows 0 to 3 (the fourth in part).
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -29900.0f);
    // At offset -29900 the view spans content y 29900 to 30000; top-down row i spans 30000 - 30(i
    // + 1) to 30000 - 30i, so rows 0 to 3 meet it.
    EXPECT_EQ(shownIndices(table), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(table->getUsedCellCount(), 4u);
    EXPECT_EQ(table->getFreeCellCount(), 0u);

    // The offset becomes -26900, so the view spans 26900 to 27000, which rows 100 to 103 meet; the
    // used count stays 4 because cells are recycled, not added.
    scrollBy(table, 3000);  // a hundred rows further down
    EXPECT_EQ(shownIndices(table), (std::vector<int>{100, 101, 102, 103}));
    EXPECT_EQ(table->getUsedCellCount(), 4u);
}

TEST_F(TableViewTest, ScrollingByOneCellRecyclesExactlyOneCell) {
    RowSource source(1000);
    GETableView* table = makeTable(&source);
    GETableViewCell* first = table->findCell(0);
    ASSERT_NE(first, nullptr);
    source.log.clear();

    // The view now spans 29870 to 29970: row 0 (29970 to 30000) leaves and row 4 (29850 to 29880)
    // enters. Row 0's cell is freed and dequeued at once for row 4, so the log shows one reuse and
    // the free list ends empty.
    scrollBy(table, 30);
    EXPECT_EQ(source.log, (Lines{"4 reused"}));
    EXPECT_EQ(table->findCell(0), nullptr);
    EXPECT_EQ(table->findCell(4), first);
    EXPECT_EQ(first->getParent(), table->getContainer());
    // Row 4 of 1000, counted from the top.
    EXPECT_TRUE(first->getPosition().equals(GEPoint(0, 30000 - 5 * 30)));
    EXPECT_EQ(table->getFreeCellCount(), 0u);
    EXPECT_EQ(table->getContainer()->getChildren()->count(), 4u);

    source.log.clear();
    // The reverse step frees row 4's cell and dequeues that same cell for row 0.
    scrollBy(table, -30);
    EXPECT_EQ(source.log, (Lines{"0 reused"}));
    EXPECT_EQ(table->findCell(0), first);
}

TEST_F(TableViewTest, FillOrderDecidesWhereCellZeroSits) {
    RowSource source(10);
    GETableView* table = makeTable(&source, kTableViewFillBottomUp);
    // Bottom-up puts row i at i * 30 from the content's bottom.
    EXPECT_TRUE(table->offsetOfIndex(0).equals(GEPoint(0, 0)));
    EXPECT_TRUE(table->offsetOfIndex(2).equals(GEPoint(0, 60)));
    // Bottom-up starts at the top of the content too, where the last rows are.
    EXPECT_EQ(shownIndices(table), (std::vector<int>{6, 7, 8, 9}));

    // The offset stays -200, so the view still spans content y 200 to 300. Bottom-up that range
    // held rows 6 to 9; top-down it holds rows 0 to 3, and the cells are laid out again without
    // any scroll.
    table->setFillOrder(kTableViewFillTopDown);
    // Top-down puts row i at 300 - 30(i + 1): 270 for row 0 and 210 for row 2.
    EXPECT_TRUE(table->offsetOfIndex(0).equals(GEPoint(0, 270)));
    EXPECT_TRUE(table->offsetOfIndex(2).equals(GEPoint(0, 210)));
    EXPECT_TRUE(table->findCell(0)->getPosition().equals(GEPoint(0, 270)));
    EXPECT_EQ(shownIndices(table), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TableViewTest, IndexAtOffsetTruncatesAndClampsToTheRows) {
    RowSource source(10);
    GETableView* table = makeTable(&source, kTableViewFillBottomUp);
    struct Case {
        float y;
        unsigned int index;
    };
    // The index is y / 30 truncated and then held inside rows 0 to 9: 29.9 gives 0, 30 gives 1,
    // -29 and -100 give 0, and 299 and 5000 give 9.
    const Case cases[] = {{0, 0}, {29.9f, 0}, {30, 1}, {-29, 0}, {-100, 0}, {299, 9}, {5000, 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(table->indexAtOffset(GEPoint(0, c.y)), c.index) << c.y;
    }
}

TEST_F(TableViewTest, AHorizontalTableLaysCellsOutAlongX) {
    RowSource source(50, GESize(40, 100));
    GETableView* table = GETableView::create(&source, GESize(100, 100));
    // The direction is set before reloadData, so the layout being checked is the horizontal one.
    table->setDirection(kScrollViewDirectionHorizontal);
    table->reloadData();
    // 50 cells of 40 give a content width of 2000.
    EXPECT_TRUE(table->getContentSize().equals(GESize(2000, 100)));
    EXPECT_TRUE(table->getContentOffset().equals(GEPoint(0, 0)));
    // Cells 0..2 cover x 0..120 of a 100-point view.
    EXPECT_EQ(shownIndices(table), (std::vector<int>{0, 1, 2}));
    // Cell 2 starts at 2 * 40 = 80 and reaches past the view's 100.
    EXPECT_TRUE(table->findCell(2)->getPosition().equals(GEPoint(80, 0)));
}

TEST_F(TableViewTest, NoRowsMeansNoCellsWhateverHappens) {
    RowSource source(0);
    GETableView* table = makeTable(&source);
    EXPECT_FLOAT_EQ(table->getContentSize().height, 0.0f);
    scrollBy(table, 50);
    table->reloadData();
    EXPECT_TRUE(source.log.empty());
    // The container may have no child array at all, so a null array counts as zero children.
    EXPECT_EQ(table->getContainer()->getChildren() == nullptr ? 0u : table->getContainer()->getChildren()->count(),
              0u);
    EXPECT_EQ(table->findCell(0), nullptr);
    // With no rows there is no row to clamp to, so the result is kInvalidIndex rather than 0.
    EXPECT_EQ(table->indexAtOffset(GEPoint(0, 0)), GETableViewCell::kInvalidIndex);
}

TEST_F(TableViewTest, ZeroSizedCellsAreHandledWithoutFault) {
    RowSource source(5, GESize(0, 0));
    GETableView* table = makeTable(&source);
    // Every offset divides by a zero height: the index saturates at an end row.
    EXPECT_EQ(table->getUsedCellCount(), 5u);
    scrollBy(table, 10);
    EXPECT_EQ(shownIndices(table), (std::vector<int>{4}));
}

TEST_F(TableViewTest, ReloadFreesEveryCellKeepsTheOffsetAndTakesThemBack) {
    RowSource source(1000);
    GETableView* table = makeTable(&source);
    scrollBy(table, 45);  // rows 1 to 4
    // 45 down from -29900 gives -29855, so the view spans 29855 to 29955, which rows 1 to 4 meet.
    const GEPoint offset = table->getContentOffset();
    source.log.clear();
    source.count = 3;
    table->reloadData();
    EXPECT_TRUE(table->getContentOffset().equals(offset));
    // The content is now 90 high and far from the kept offset: the clamped range is row 0 alone.
    EXPECT_EQ(shownIndices(table), (std::vector<int>{0}));
    EXPECT_EQ(source.log, (Lines{"0 reused"}));
    // The reload freed all four cells and took one back for row 0, which leaves 3 free.
    EXPECT_EQ(table->getFreeCellCount(), 3u);
}

TEST_F(TableViewTest, RefreshingACellAsksForItAgainAndIgnoresIndicesOutOfRange) {
    RowSource source(10);
    GETableView* table = makeTable(&source);
    GETableViewCell* before = table->findCell(1);
    source.log.clear();
    // The table held 4 used cells and none free, so "1 reused" means row 1's own cell was freed
    // and dequeued straight back; findCell then returns the same object.
    table->refreshCell(1);
    EXPECT_EQ(source.log, (Lines{"1 reused"}));
    EXPECT_EQ(table->findCell(1), before);
    // Index 10 is one past the last row; like kInvalidIndex, it never reaches the data source.
    table->refreshCell(10);
    table->refreshCell(GETableViewCell::kInvalidIndex);
    EXPECT_EQ(source.log.size(), 1u);
}

TEST_F(TableViewTest, ATapReachesTheDelegateWithTheCellUnderIt) {
    RowSource source(10);
    TapDelegate delegate;
    GETableView* table = makeTable(&source);
    table->setDelegate(&delegate);
    Finger finger;
    // View y grows upward: y 95 lies at content 29995, inside row 0, and y 5 lies at 29905, inside
    // row 3.
    finger.down(50, 95);  // top row: row 0
    finger.up();
    finger.down(50, 5);  // bottom: row 3
    finger.up();
    EXPECT_EQ(delegate.touched, (std::vector<int>{0, 3}));
    // A plain tap reports its cell but no end of a touch to the delegate.
    EXPECT_EQ(delegate.touchEnded, 0);

    // A drag, however short, is not a tap.
    finger.down(50, 50);
    // A move of only half a point already makes this a drag.
    finger.move(50, 50.5f);
    finger.up();
    EXPECT_EQ(delegate.touched.size(), 2u);
    EXPECT_EQ(delegate.touchEnded, 1);
    EXPECT_GT(delegate.scrolled, 0);
}

TEST_F(TableViewTest, ATapBeyondTheLastRowReachesTheEndRow) {
    RowSource source(2);
    TapDelegate delegate;
    GETableView* table = makeTable(&source, kTableViewFillBottomUp);
    table->setDelegate(&delegate);
    // Two rows of 30 fill the view's lower 60 points; the tap lands above them.
    table->setContentOffset(GEPoint(0, 0), false);
    Finger finger;
    // At offset 0, y 90 is content y 90, beyond the 60 of content: 90 / 30 = 3, held to the last
    // row, 1.
    finger.down(95, 90);
    finger.up();
    EXPECT_EQ(delegate.touched, (std::vector<int>{1}));
}

TEST_F(TableViewTest, WithoutADelegateTapsAndScrollsGoNowhere) {
    RowSource source(10);
    GETableView* table = makeTable(&source);
    Finger finger;
    finger.down(50, 50);
    finger.up();
    finger.down(50, 50);
    finger.move(50, 60);
    finger.up();
    // Frames run on after the drag, and any scrolling they do has no delegate to call.
    step(5);
    EXPECT_EQ(table->getUsedCellCount(), 4u);
}

TEST_F(TableViewTest, SortedArrayKeepsKeyOrderAndFindsByKey) {
    GEArrayForObjectSorting* array = GEArrayForObjectSorting::create();
    // An empty array returns null for any key.
    EXPECT_EQ(array->findByKey(3), nullptr);
    EXPECT_EQ(array->indexForKey(nullptr), GEArrayForObjectSorting::kInvalidIndex);
    std::vector<GESortedObject*> made;
    for (unsigned int key : {5u, 1u, 9u, 3u, 7u}) {
        auto* object = new GESortedObject(key);
        array->insertByKey(object);
        // The array keeps these objects alive after the test's own reference goes, since the key
        // loop below still reads them.
        object->release();
        made.push_back(object);
    }
    std::vector<unsigned int> keys;
    for (unsigned int i = 0; i < array->count(); ++i) {
        keys.push_back(array->sortableAt(i)->getSortKey());
    }
    EXPECT_EQ(keys, (std::vector<unsigned int>{1, 3, 5, 7, 9}));
    // Key 7 was the fifth key inserted, so its object is made[4].
    EXPECT_EQ(array->findByKey(7), made[4]);
    EXPECT_EQ(array->findByKey(4), nullptr);
    EXPECT_EQ(array->findByKey(10), nullptr);

    GESortedObject probe(4);
    // Removal matches the probe's key, not its identity: key 4 matches nothing, and key 5 removes
    // the object inserted with that key.
    array->removeByKey(&probe);  // no element with key 4
    EXPECT_EQ(array->count(), 5u);
    probe.setSortKey(5);
    array->removeByKey(&probe);
    EXPECT_EQ(array->count(), 4u);
    EXPECT_EQ(array->findByKey(5), nullptr);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// A table window as a screen reader's bridge asks it: cells, descriptions and extents outside
// the table answer "none" (Qt's bridge uses any cell it is given), and the cells of a larger
// table answer as gone once it has shrunk.
#include <QAccessible>
#include <QWidget>

#include <climits>
#include <cstdio>

#include "Recorder.h"
#include "platform/windows/Window.h"

namespace {

class TableTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        Recorder::The().hooks[WM_QUERYACCTABLE] = [this](HWND, MPARAM, MPARAM) {
            return MPFROM2SHORT(static_cast<USHORT>(cRows), static_cast<USHORT>(cCols));
        };
        Recorder::The().hooks[WM_QUERYACCCELL] = [this](HWND, MPARAM mp1, MPARAM) -> MRESULT {
            auto* pCell = static_cast<ACCCELL*>(PVOIDFROMMP(mp1));
            if (pCell->iRow < 0 || pCell->iCol < 0 || pCell->iRow >= cRows || pCell->iCol >= cCols)
                return 0;
            pCell->rcl = RECTL{pCell->iCol * 10, pCell->iRow * 10, pCell->iCol * 10 + 10, pCell->iRow * 10 + 10};
            std::snprintf(pCell->szName, sizeof pCell->szName, "cell %d %d", static_cast<int>(pCell->iRow),
                          static_cast<int>(pCell->iCol));
            return 1;
        };
        HWND hwndTop = TopLevel(10, 10, 300, 200);
        hwndTable = Child(hwndTop, 0, 0, 90, 90);
        PlatProcessEvents();
    }

    QAccessibleInterface* Table() const { return QAccessible::queryAccessibleInterface(plat::WidgetOf(hwndTable)); }
    QAccessibleTableInterface* Cells() const { return Table()->tableInterface(); }

    int cRows = 9;
    int cCols = 9;
    HWND hwndTable = NULLHANDLE;
};

struct Outside {
    int iRow;
    int iCol;
};

// The calls that ended the game when Qt's bridge got no cell: extents, selection, the index.
TEST_F(TableTest, EveryCellOutsideTheTableIsNone)
{
    cRows = cCols = 7;
    ASSERT_NE(Cells(), nullptr);
    for (const Outside at : {Outside{7, 0}, Outside{0, 7}, Outside{81, 9}, Outside{-1, 0}, Outside{0, -1},
                             Outside{9, 9}, Outside{INT_MAX, INT_MIN}}) {
        QAccessibleInterface* pCell = Cells()->cellAt(at.iRow, at.iCol);
        ASSERT_NE(pCell, nullptr) << at.iRow << ", " << at.iCol;
        EXPECT_FALSE(pCell->isValid()) << at.iRow << ", " << at.iCol;
        QAccessibleTableCellInterface* pAsCell = pCell->tableCellInterface();
        ASSERT_NE(pAsCell, nullptr) << at.iRow << ", " << at.iCol;
        EXPECT_EQ(pAsCell->rowExtent(), -1);
        EXPECT_EQ(pAsCell->columnExtent(), -1);
        EXPECT_EQ(pAsCell->rowIndex(), -1);
        EXPECT_EQ(pAsCell->columnIndex(), -1);
        EXPECT_FALSE(pAsCell->isSelected());
        EXPECT_TRUE(pAsCell->rowHeaderCells().isEmpty());
        EXPECT_TRUE(pAsCell->columnHeaderCells().isEmpty());
        EXPECT_EQ(pCell->text(QAccessible::Name), QString());
        EXPECT_EQ(Table()->indexOfChild(pCell), -1);
    }
    // Cells inside are themselves, as ever.
    QAccessibleInterface* pCorner = Cells()->cellAt(6, 6);
    ASSERT_TRUE(pCorner && pCorner->isValid());
    EXPECT_EQ(pCorner->text(QAccessible::Name), QStringLiteral("cell 6 6"));
    EXPECT_EQ(pCorner->tableCellInterface()->rowExtent(), 1);
    EXPECT_EQ(pCorner->tableCellInterface()->rowIndex(), 6);
    EXPECT_EQ(Table()->indexOfChild(pCorner), 48);
    EXPECT_EQ(Table()->child(49), nullptr);
}

// A reader that remembers the cells of a 9 by 9 board, after the player chose 5 by 5.
TEST_F(TableTest, TheCellsOfALargerTableAnswerAsGoneOnceItShrank)
{
    QAccessibleInterface* pFar = Cells()->cellAt(8, 8);
    QAccessibleInterface* pNear = Cells()->cellAt(4, 4);
    ASSERT_TRUE(pFar && pFar->isValid() && pNear && pNear->isValid());
    ASSERT_FALSE(pFar->rect().isEmpty());

    cRows = cCols = 5;
    EXPECT_FALSE(pFar->isValid());
    EXPECT_EQ(pFar->text(QAccessible::Name), QString());
    EXPECT_TRUE(pFar->rect().isEmpty());
    EXPECT_TRUE(pFar->state().invalid);
    EXPECT_FALSE(pFar->state().focusable);
    EXPECT_EQ(pFar->tableCellInterface()->rowIndex(), -1);
    EXPECT_EQ(pFar->tableCellInterface()->columnExtent(), -1);
    EXPECT_EQ(Table()->indexOfChild(pFar), -1);
    EXPECT_FALSE(Cells()->cellAt(8, 8)->isValid());
    EXPECT_EQ(Table()->childCount(), 25);
    EXPECT_TRUE(pNear->isValid());
    EXPECT_EQ(pNear->text(QAccessible::Name), QStringLiteral("cell 4 4"));
    EXPECT_EQ(Table()->indexOfChild(pNear), 24);

    // Back to 9 by 9: the same object is the cell again.
    cRows = cCols = 9;
    EXPECT_TRUE(pFar->isValid());
    EXPECT_EQ(Cells()->cellAt(8, 8), pFar);
    EXPECT_EQ(pFar->text(QAccessible::Name), QStringLiteral("cell 8 8"));
}

struct Described {
    int iIndex;
    const char* pszRow;      // the row's number, counted from the bottom as the board names it
    const char* pszColumn;   // the column's letter
};

TEST_F(TableTest, RowsAndColumnsAreDescribedByTheBoardsNamesAndNothingOutside)
{
    cRows = 7;
    cCols = 6;
    for (const Described d : {Described{0, "7", "a"}, Described{1, "6", "b"}, Described{5, "2", "f"},
                              Described{6, "1", ""}, Described{7, "", ""}, Described{100, "", ""},
                              Described{65537, "", ""}, Described{-1, "", ""}, Described{INT_MIN, "", ""},
                              Described{INT_MAX, "", ""}}) {
        EXPECT_EQ(Cells()->rowDescription(d.iIndex), QString::fromLatin1(d.pszRow)) << d.iIndex;
        EXPECT_EQ(Cells()->columnDescription(d.iIndex), QString::fromLatin1(d.pszColumn)) << d.iIndex;
    }
    // No headers: the descriptions say it.
    QAccessibleTableCellInterface* pCell = Cells()->cellAt(0, 0)->tableCellInterface();
    EXPECT_TRUE(pCell->rowHeaderCells().isEmpty());
    EXPECT_TRUE(pCell->columnHeaderCells().isEmpty());
    EXPECT_EQ(Cells()->rowCount(), 7);
    EXPECT_EQ(Cells()->columnCount(), 6);
}

}  // namespace

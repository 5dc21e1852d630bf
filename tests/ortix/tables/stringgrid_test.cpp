// The string grids of the windows: the model over a TextGrid checked by Qt's model tester while
// it changes, and the behaviour the windows rely on (read-only cells, the title row as the
// header, the current cell that follows the data).

#include "ortix/tables/stringgrid.h"

#include "ortix/tables/stringgrid1.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <numeric>
#include <string>
#include <string_view>
#include <vector>

using ortix::TextGridModel;
using ortix::TStringGrid;
using ortix::TStringGrid1;

namespace {

platform::TextGrid Numbered(int cols, int rows) {
    platform::TextGrid g(cols, rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            g.SetCell(c, r, (r == 0 ? "T" : "r") + std::to_string(r) + "c" + std::to_string(c));
        }
    }
    return g;
}

QString Shown(const QAbstractItemModel& m, int row, int col) {
    return m.data(m.index(row, col), Qt::DisplayRole).toString();
}

}  // namespace

class StringGridTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Every change a window makes, watched by the model tester: it fails the test on any
    // inconsistency between what the model announces and what it then reports.
    void ModelStaysConsistentThroughEveryChange() {
        platform::TextGrid g = Numbered(3, 4);
        TextGridModel model(g, nullptr);
        model.SetEditable(true);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(Shown(model, 0, 1), QStringLiteral("r1c1"));

        model.SetRowCount(10);
        QCOMPARE(model.rowCount(), 9);
        QCOMPARE(Shown(model, 8, 0), QString());
        model.SetCell(2, 9, "fine");
        QCOMPARE(Shown(model, 8, 2), QStringLiteral("fine"));
        model.DeleteRow(2);
        QCOMPARE(model.rowCount(), 8);
        QCOMPARE(Shown(model, 1, 0), QStringLiteral("r3c0"));
        QVERIFY(model.setData(model.index(0, 0), QStringLiteral("città"), Qt::EditRole));
        QCOMPARE(Shown(model, 0, 0), QStringLiteral("città"));
        QCOMPARE(g.Cell(0, 1), std::string_view("citt\xE0"));
        model.SetRowCount(2);
        QCOMPARE(model.rowCount(), 1);
        model.BeginChange();
        g.SetRowCount(6);
        model.EndChange();
        QCOMPARE(model.rowCount(), 5);
        model.SetRowCount(1);
        QCOMPARE(model.rowCount(), 0);
        model.SetRowCount(0);
        QCOMPARE(model.rowCount(), 0);
        // Without a title row the header falls back to the view's numbering.
        QVERIFY(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString() !=
                QStringLiteral("T0c0"));
    }

    // A view over a model kept elsewhere (a document's table): it shows a change made without
    // it, keeps a current cell, and writes into the shared data.
    void AViewOfASharedModelFollowsChangesMadeWithoutIt() {
        platform::TextGrid g = Numbered(3, 3);
        TextGridModel model(g, nullptr);
        TStringGrid1 view(model);
        view.SetEditable(true);
        QVERIFY(model.Editable());
        view.SetRow(2);
        model.BeginChange();
        g.SetRowCount(5);
        g.SetCell(0, 4, "new");
        model.EndChange();
        QCOMPARE(view.RowCount(), 5);
        QCOMPARE(view.model()->rowCount(), 4);
        QCOMPARE(view.Cells(0, 4), std::string_view("new"));
        QVERIFY(view.currentIndex().isValid());
        QCOMPARE(view.Row(), 2);
        view.SetCells(1, 4, "typed");
        QCOMPARE(g.Cell(1, 4), std::string_view("typed"));
        QCOMPARE(Shown(model, 3, 1), QStringLiteral("typed"));
    }

    void ReadOnlyCellsRefuseEdits() {
        platform::TextGrid g = Numbered(2, 3);
        TextGridModel model(g, nullptr);
        const QModelIndex cell = model.index(1, 1);
        QVERIFY(!(model.flags(cell) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(cell, QStringLiteral("x"), Qt::EditRole));
        QCOMPARE(g.Cell(1, 2), std::string_view("r2c1"));
        model.SetEditable(true);
        QVERIFY(model.flags(cell) & Qt::ItemIsEditable);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(!model.setData(cell, QStringLiteral("x"), Qt::DisplayRole));
        QVERIFY(model.setData(cell, QStringLiteral("x"), Qt::EditRole));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(g.Cell(1, 2), std::string_view("x"));
    }

    // Row 0 is the header: it never shows as a data row, and writing it tells the header.
    void TheTitleRowIsTheHeader() {
        platform::TextGrid g = Numbered(2, 3);
        TextGridModel model(g, nullptr);
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("T0c1"));
        QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
        QSignalSpy data(&model, &QAbstractItemModel::dataChanged);
        model.SetCell(1, 0, "  X / N   ");
        QCOMPARE(header.count(), 1);
        QCOMPARE(data.count(), 0);
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("  X / N   "));
    }

    // The grid always has a current cell: deleting the current row moves it to the row that
    // takes its place, or to the new last row; a reset keeps it where it was.
    void TheCurrentCellFollowsTheData() {
        TStringGrid1 grid(3, 6);
        grid.SetEditable(true);
        QCOMPARE(grid.Row(), 1);
        QCOMPARE(grid.Col(), 0);
        grid.setCurrentIndex(grid.model()->index(4, 2));
        QCOMPARE(grid.Row(), 5);
        QCOMPARE(grid.Col(), 2);
        grid.CancellaRiga(5);
        QCOMPARE(grid.RowCount(), 5);
        QCOMPARE(grid.Row(), 4);
        QCOMPARE(grid.Col(), 2);
        grid.SetRow(2);
        grid.Change([](platform::TextGrid& g) { g.SetCell(0, 1, "after a reset"); });
        QCOMPARE(grid.Row(), 2);
        grid.SetRowCount(2);
        QCOMPARE(grid.Row(), 1);
        QCOMPARE(grid.Cells(0, 1), std::string_view("after a reset"));
    }

    // The user drags a column narrower: it keeps that width, its right neighbour takes the room
    // and the view stays filled; the narrower width becomes the column's minimum, so fitting the
    // view again never widens it back. The last column has no neighbour: the view stays filled
    // by it.
    void ADraggedColumnNarrowerKeepsItsWidthAndItsNeighbourTakesTheRoom() {
        platform::TextGrid data = Numbered(4, 3);
        TStringGrid grid(data);
        grid.SetDefaultColWidth(100);
        grid.resize(700, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QHeaderView* header = grid.horizontalHeader();
        const auto widths = [&] {
            std::vector<int> w;
            for (int c = 0; c < grid.ColCount(); ++c) {
                w.push_back(header->sectionSize(c));
            }
            return w;
        };
        const auto sum = [&] {
            const std::vector<int> w = widths();
            return std::accumulate(w.begin(), w.end(), 0);
        };
        QVERIFY(grid.viewport()->width() > 4 * 100 + 30);
        QCOMPARE(sum(), grid.viewport()->width());
        const std::vector<int> fitted = widths();

        header->resizeSection(1, fitted[1] - 30);
        std::vector<int> expected = fitted;
        expected[1] -= 30;
        expected[2] += 30;
        QCOMPARE(widths(), expected);
        QCOMPARE(sum(), grid.viewport()->width());

        // Below the default width: the column keeps it, and it becomes its minimum.
        header->resizeSection(1, 60);
        expected[2] += expected[1] - 60;
        expected[1] = 60;
        QCOMPARE(widths(), expected);
        QCOMPARE(sum(), grid.viewport()->width());

        // A view narrower than the minimums: every column at its own minimum, the dragged one
        // at the width it was given, and the view scrolls.
        grid.resize(250, 200);
        QApplication::processEvents();
        QCOMPARE(widths(), (std::vector<int>{100, 60, 100, 100}));
        QVERIFY(grid.horizontalScrollBar()->maximum() > 0);

        // Wide again: the view is filled; the last column dragged narrower gives its room
        // straight back, as there is no neighbour to take it.
        grid.resize(700, 200);
        QApplication::processEvents();
        QCOMPARE(sum(), grid.viewport()->width());
        const std::vector<int> wide = widths();
        QVERIFY(wide[1] >= 60);
        header->resizeSection(3, wide[3] - 20);
        QCOMPARE(widths(), wide);
    }

    void CancellaRigaMovesTheRowsBelowUp() {
        TStringGrid1 grid(1, 4);
        for (int r = 1; r < 4; ++r) {
            grid.SetCells(0, r, "R" + std::to_string(r));
        }
        grid.CancellaRiga(2);
        QCOMPARE(grid.RowCount(), 3);
        QCOMPARE(grid.Cells(0, 1), std::string_view("R1"));
        QCOMPARE(grid.Cells(0, 2), std::string_view("R3"));
    }
};

QTEST_MAIN(StringGridTest)
#include "stringgrid_test.moc"

// The insert, delete and clear buttons of the known-points and coordinates tables.

#include "ortix/app/ortixform.h"
#include "ortix/model/tables.h"

#include <string>

namespace ortix {
namespace {

// Cell by cell, so that the view keeps its current cell.
void SetDefaultKnownPoint(TStringGrid1* punoti, int row) {
    punoti->SetCells(KnownPointColumn::kName, row, {});
    // Every column from kNorth up to kCount gets kNotObserved; only the name is left empty.
    for (int c = KnownPointColumn::kNorth; c < KnownPointColumn::kCount; ++c) {
        punoti->SetCells(c, row, kNotObserved);
    }
}

void SetEmptyRow(TStringGrid1* grid, int row) {
    for (int c = 0; c < grid->ColCount(); ++c) {
        grid->SetCells(c, row, {});
    }
}

}  // namespace

void TForm1::Inseriscidati1Click() {
    punoti->SetRowCount(punoti->RowCount() + 1);
    const int last = punoti->RowCount() - 1;
    SetDefaultKnownPoint(punoti, last);
    punoti->SetRow(last);
}

void TForm1::cancellaDato1Click() {
    // The table always keeps at least two rows: with two or fewer the only data row, row 1, is
    // reset rather than deleted.
    if (punoti->RowCount() > 2) {
        punoti->CancellaRiga(punoti->Row());
    } else if (punoti->RowCount() == 2) {
        SetDefaultKnownPoint(punoti, 1);
    }
}

void TForm1::Pulisci1Click() {
    // When MayReplace refuses, nothing changes; otherwise the table shrinks to one default row,
    // which becomes current.
    if (!MayReplace(Document::KnownPoints)) {
        return;
    }
    punoti->SetRowCount(2);
    SetDefaultKnownPoint(punoti, 1);
    punoti->SetRow(1);
}

void TForm1::InserisciDati2Click() {
    // Unlike the known points, no default texts are written and the current row stays where it is.
    coordi->SetRowCount(coordi->RowCount() + 1);
}

void TForm1::Button9Click() {
    // Same rule as the known points: at least two rows stay, and row 1 is emptied in every column
    // instead of deleted.
    if (coordi->RowCount() > 2) {
        coordi->CancellaRiga(coordi->Row());
    } else if (coordi->RowCount() == 2) {
        SetEmptyRow(coordi, 1);
    }
}

void TForm1::Button13Click() {
    if (!MayReplace(Document::Coordinates)) {
        return;
    }
    coordi->SetRowCount(2);
    SetEmptyRow(coordi, 1);
}

}  // namespace ortix

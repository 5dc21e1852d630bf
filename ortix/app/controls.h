#pragma once

// Small helpers for the controls of the Ortix windows: creating them with their names, captions
// and hints, and moving their texts across the Windows-1252 / Unicode boundary.

#include "platform/qt/user_interface.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

#include <initializer_list>
#include <string>
#include <string_view>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QWidget;

namespace ortix {

class TStringGrid;
class TStringGrid1;

// A caption beside a control.
QLabel* NewCaption(QWidget* parent, const char* caption);
// A sunken static text: a result or input field the user reads but does not type into.
QLabel* NewSunkenText(QWidget* parent, const char* name, const char* hint = nullptr);
QLineEdit* NewEdit(QWidget* parent, const char* name, const char* hint);
QPushButton* NewButton(QWidget* parent, const char* name, const char* caption,
                       const char* hint = nullptr);
QComboBox* NewComboBox(QWidget* parent, const char* name, bool editable,
                       const char* hint = nullptr);
// An editable table of the pages over its own data, colCount columns and the title row plus one
// data row; columns colWidth pixels at least, rows 20.
TStringGrid1* NewGrid1(QWidget* parent, const char* name, int colCount, int colWidth, bool editable,
                       bool rangeSelect, const char* hint);

// A caption above a control, as one widget for a layout.
QWidget* Titled(QWidget* parent, QLabel* caption, QWidget* body);
// The caption at (row, col) of the grid layout, right-aligned, and the field at (row, col + 1).
void AddCaptioned(QGridLayout* grid, int row, int col, QWidget* parent, const char* caption,
                  QWidget* field);

// Refills a list's items; an editable list keeps the text shown in its edit field, and none is
// chosen. A list model rather than item by item, so a table of a million points fills it at once.
void RefillList(QComboBox* list, const QStringList& items);

// Sets a shared file dialog up for one command: its default extension, filter and title, its
// first entry chosen.
// Example: PrepareDialog(dialog, "*.asp", SaveFilter(FileKind::Coordinates),
// "Salva File coordinate").
void PrepareDialog(platform::qt::FileDialog& dialog, std::string_view defaultExt,
                   std::string_view filter, std::string_view title);

std::string Text(const QLineEdit* edit);
std::string Text(const QLabel* label);
std::string Text(const QComboBox* combo);
void SetText(QLineEdit* edit, const std::string& text);
void SetText(QLabel* label, const std::string& text);

// A line edit for a number: a typed comma becomes the decimal point.
void AcceptDecimalComma(QLineEdit* edit);

// The splitter sets its panes side by side while it is at least minWidth pixels wide (a laptop's
// screen gives room for two tables beside each other) and one over the other below that; at each
// change the panes share the room in the proportions given for the new orientation.
// Example: SideBySideWhenWide(results, 1250, {1, 1}, {2, 3}).
void SideBySideWhenWide(QSplitter* split, int minWidth, QList<int> wideShares,
                        QList<int> narrowShares);

// The grid shows its coloured frame while any of the controls has the mouse over it or the
// keyboard focus, so the user sees which table the buttons act on.
void HighlightTargetOf(TStringGrid* grid, std::initializer_list<QWidget*> controls);

// Hints are Windows-1252 texts like every other.
QString Hint(const char* text);

}  // namespace ortix

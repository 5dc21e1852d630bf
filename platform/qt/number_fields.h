#pragma once

// Fields that take a number as an Italian keyboard types it: the decimal comma is the decimal
// point, and nothing is ever read as a thousands separator ("15,5" is fifteen and a half, never
// 155). Both programs use them for every field that holds a number.

#include <QDoubleSpinBox>
#include <QString>

class QLineEdit;

namespace platform::qt {

// Every ',' the user types or pastes into the edit becomes '.' at once, the cursor staying where
// it was. Texts set by the program (a loaded file) are left as they are.
// Example: typing "5123,40" shows "5123.40".
void TypeDecimalPoint(QLineEdit* edit);

// A spin box of decimals in the C locale (a '.' before the decimals, no grouping) that takes a
// typed or pasted ',' as the decimal point. Example: typing "15,5" gives value() 15.5 and shows
// "15.5".
class DecimalSpinBox : public QDoubleSpinBox {
    Q_OBJECT

  public:
    explicit DecimalSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;
};

}  // namespace platform::qt

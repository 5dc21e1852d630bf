#include "platform/qt/number_fields.h"

#include <QLineEdit>
#include <QLocale>

namespace platform::qt {
namespace {

QString WithDecimalPoint(QString text) {
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

}  // namespace

void TypeDecimalPoint(QLineEdit* edit) {
    // textEdited comes from the user only, and before the other listeners of the edit made
    // later (a grid's live commit), so they see the point.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (text.contains(QLatin1Char(','))) {
            const int cursor = edit->cursorPosition();
            edit->setText(WithDecimalPoint(text));
            edit->setCursorPosition(cursor);
        }
    });
}

DecimalSpinBox::DecimalSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
    // The C locale alone would take ',' as a group separator and read "15,5" as 155.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    setLocale(c);
}

QValidator::State DecimalSpinBox::validate(QString& text, int& pos) const {
    // The text is the edit's own: the comma is replaced where it stands, so the field shows the
    // point and the cursor stays.
    text = WithDecimalPoint(text);
    return QDoubleSpinBox::validate(text, pos);
}

double DecimalSpinBox::valueFromText(const QString& text) const {
    return QDoubleSpinBox::valueFromText(WithDecimalPoint(text));
}

void DecimalSpinBox::fixup(QString& text) const {
    text = WithDecimalPoint(text);
    QDoubleSpinBox::fixup(text);
}

}  // namespace platform::qt

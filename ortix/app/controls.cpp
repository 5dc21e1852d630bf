/*
 * Builds the controls of the Ortix windows with their object names, captions and tool tips, and
 * moves their texts between std::string and QString through ToQString and FromQString. Two
 * behaviours are objects that filter the events of the widget they serve and are parented to a
 * widget, so they live and die with it. WidthFollower re-orients a splitter on each resize, and
 * TargetHighlighter lights a grid while any of its controls is hovered or focused. The creators
 * add nothing to a layout: callers place the widgets themselves, or use Titled and AddCaptioned.
 */
#include "ortix/app/controls.h"

#include "ortix/tables/stringgrid1.h"
#include "platform/qt/number_fields.h"
#include "platform/qt/qtext.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStringListModel>
#include <QVBoxLayout>

#include <set>
#include <utility>

namespace ortix {
namespace {

// Watches the controls' mouse and focus events and lights the grid while one is active.
class TargetHighlighter : public QObject {
  public:
    // Parented to the grid, so the grid deletes it. Each control gets this object as its event
    // filter.
    TargetHighlighter(TStringGrid* grid, std::initializer_list<QWidget*> controls)
        : QObject(grid), grid_(grid) {
        for (QWidget* c : controls) {
            c->installEventFilter(this);
        }
    }

    // Hover and focus are kept per control in two sets, and the grid stays lit while either set
    // has a member. For example, a button that keeps the focus keeps the grid lit after the mouse
    // leaves it. The filter always returns false, so every event still reaches the control.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Enter:
                hovered_.insert(watched);
                break;
            case QEvent::Leave:
            // Hiding a control also drops it from the hovered set, so a control that vanishes
            // under the mouse does not keep the grid lit.
            case QEvent::Hide:
                hovered_.erase(watched);
                break;
            case QEvent::FocusIn:
                focused_.insert(watched);
                break;
            case QEvent::FocusOut:
                focused_.erase(watched);
                break;
            // Any other event leaves the highlight as it is.
            default:
                return false;
        }
        grid_->SetTargetHighlight(!hovered_.empty() || !focused_.empty());
        return false;
    }

  private:
    TStringGrid* grid_;
    std::set<QObject*> hovered_;
    std::set<QObject*> focused_;
};

// Turns a splitter by its width (SideBySideWhenWide).
class WidthFollower : public QObject {
  public:
    // Parented to the splitter. The first Follow runs at once, so the orientation and the sizes
    // are set before the first resize.
    WidthFollower(QSplitter* split, int minWidth, QList<int> wide, QList<int> narrow)
        : QObject(split),
          split_(split),
          minWidth_(minWidth),
          wide_(std::move(wide)),
          narrow_(std::move(narrow)) {
        split->installEventFilter(this);
        Follow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == split_ && event->type() == QEvent::Resize) {
            Follow();
        }
        return false;
    }

  private:
    // Only a change of orientation resets the sizes, so resizes on the same side of minWidth keep
    // what the user dragged. started_ forces the first call through even when the splitter already
    // has the wanted orientation. With minWidth 1250, a width of 1300 gives Horizontal, 1200 gives
    // Vertical, and exactly 1250 gives Horizontal.
    void Follow() {
        const Qt::Orientation wanted = split_->width() >= minWidth_ ? Qt::Horizontal : Qt::Vertical;
        if (split_->orientation() == wanted && started_) {
            return;
        }
        started_ = true;
        split_->setOrientation(wanted);
        // The shares as sizes: the splitter spreads the room in their proportions.
        const QList<int>& shares = wanted == Qt::Horizontal ? wide_ : narrow_;
        QList<int> sizes;
        for (const int share : shares) {
            // For example, shares {2, 3} become sizes {2000, 3000}, a 2:3 split of whatever room
            // the splitter has.
            sizes << share * 1000;
        }
        split_->setSizes(sizes);
    }

    QSplitter* split_;
    int minWidth_;
    QList<int> wide_;
    QList<int> narrow_;
    bool started_ = false;
};

}  // namespace

// The follower belongs to the splitter as its parent, so nothing is returned or kept here.
void SideBySideWhenWide(QSplitter* split, int minWidth, QList<int> wideShares,
                        QList<int> narrowShares) {
    new WidthFollower(split, minWidth, std::move(wideShares), std::move(narrowShares));
}

void AcceptDecimalComma(QLineEdit* edit) {
    platform::qt::TypeDecimalPoint(edit);
}

void HighlightTargetOf(TStringGrid* grid, std::initializer_list<QWidget*> controls) {
    // The highlighter belongs to the grid as its parent, so nothing is returned or kept here.
    new TargetHighlighter(grid, controls);
}

using platform::qt::FromQString;
using platform::qt::ToQString;

QString Hint(const char* text) {
    return ToQString(text);
}

QLabel* NewCaption(QWidget* parent, const char* caption) {
    auto* label = new QLabel(ToQString(caption), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Selectable by mouse so the value can be copied, but never editable. The minimum height leaves 6
// pixels beyond one line of text for the sunken frame. A null hint leaves the tool tip unset.
QLabel* NewSunkenText(QWidget* parent, const char* name, const char* hint) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(64);
    label->setMinimumHeight(label->fontMetrics().height() + 6);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (hint != nullptr) {
        label->setToolTip(Hint(hint));
    }
    return label;
}

// Unlike the other creators, this one sets the hint without checking it for null.
QLineEdit* NewEdit(QWidget* parent, const char* name, const char* hint) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(Hint(hint));
    return edit;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* button = new QPushButton(ToQString(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so a button that takes the focus inside a dialog does not become the one
    // that Enter presses.
    button->setAutoDefault(false);
    if (hint != nullptr) {
        button->setToolTip(Hint(hint));
    }
    return button;
}

QComboBox* NewComboBox(QWidget* parent, const char* name, bool editable, const char* hint) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(editable);
    // Typed text is never added to the items. The width fits at least 12 characters.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(12);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (hint != nullptr) {
        combo->setToolTip(Hint(hint));
    }
    return combo;
}

TStringGrid1* NewGrid1(QWidget* parent, const char* name, int colCount, int colWidth, bool editable,
                       bool rangeSelect, const char* hint) {
    // Two rows: the title row and one data row.
    auto* grid = new TStringGrid1(colCount, 2, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetDefaultColWidth(colWidth);
    grid->SetDefaultRowHeight(20);
    grid->SetEditable(editable);
    grid->SetRangeSelect(rangeSelect);
    grid->setToolTip(Hint(hint));
    return grid;
}

// The caption and the body are moved into the new box. The body gets stretch 1, so the box's extra
// height goes to it while the caption keeps its own height.
QWidget* Titled(QWidget* parent, QLabel* caption, QWidget* body) {
    auto* box = new QWidget(parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    caption->setParent(box);
    body->setParent(box);
    v->addWidget(caption);
    v->addWidget(body, 1);
    return box;
}

void AddCaptioned(QGridLayout* grid, int row, int col, QWidget* parent, const char* caption,
                  QWidget* field) {
    grid->addWidget(NewCaption(parent, caption), row, col, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(field, row, col + 1);
}

void RefillList(QComboBox* list, const QStringList& items) {
    const QString shown = list->currentText();
    // Signals stay blocked until the function returns, so listeners see neither the new items nor
    // the cleared choice.
    const QSignalBlocker block(list);
    auto* model = qobject_cast<QStringListModel*>(list->model());
    // A combo box that still has a model of another kind is switched once to a QStringListModel
    // parented to the list. Later refills reuse it.
    if (model == nullptr) {
        model = new QStringListModel(list);
        list->setModel(model);  // the combo box deletes the model it had
    }
    model->setStringList(items);
    // Index -1 leaves no item chosen. An editable list then gets back the text it showed before
    // the refill.
    list->setCurrentIndex(-1);
    if (list->isEditable()) {
        list->setEditText(shown);
    }
}

void PrepareDialog(platform::qt::FileDialog& dialog, std::string_view defaultExt,
                   std::string_view filter, std::string_view title) {
    dialog.defaultExt = ToQString(defaultExt);
    dialog.filter = ToQString(filter);
    dialog.title = ToQString(title);
    // Another command's choice of entry means nothing for this filter.
    dialog.filterIndex = 0;
}

// The same conversion as Hint, in both directions.
std::string Text(const QLineEdit* edit) {
    return FromQString(edit->text());
}
std::string Text(const QLabel* label) {
    return FromQString(label->text());
}
std::string Text(const QComboBox* combo) {
    return FromQString(combo->currentText());
}
void SetText(QLineEdit* edit, const std::string& text) {
    edit->setText(ToQString(text));
}
void SetText(QLabel* label, const std::string& text) {
    label->setText(ToQString(text));
}

}  // namespace ortix

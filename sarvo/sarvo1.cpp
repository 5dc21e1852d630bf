/*
 * Builds the Sarvo main window: a fixed-size form laid out in twips, which are converted to pixels
 * at the screen's logical resolution. It has six input boxes for three sides and three angles in
 * gon, a results box, a picture, four buttons and a hidden pair of radio buttons for a double
 * solution. Button and radio clicks run solver_ work through RunHandler on ui_, which is either
 * the interface the caller passed or one the window creates and owns. BoxText, SetBoxText,
 * SetResultsText, ShowSolutions and DisegnaTriangolo expose the boxes and the picture to code that
 * holds the window, such as the solver built with *this. The window position is saved as twips on
 * close and restored on load.
 */
#include "sarvo/sarvo1.h"

#include "platform/numbers.h"
#include "platform/qt/handler.h"
#include "platform/qt/number_fields.h"
#include "platform/qt/qtext.h"
#include "sarvo/picture_box.h"
#include "sarvo/triangle_drawing.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sarvo {
namespace {

// Twips are 1/1440 inch; both the layout below and the stored window position use them.
constexpr double kTwipsPerInch = 1440;
const QColor kFormColour(224, 224, 224);
const QColor kButtonColour(192, 192, 192);

// Twips to pixels at the screen's logical resolution.
int Px(int twips, int dpi) {
    // Rounds to the nearest pixel by adding half the divisor before the integer division: 615
    // twips at 120 dpi gives (73800 + 720) / 1440 = 51, the nearest to 51.25.
    return (twips * dpi + 720) / 1440;
}

// Each axis uses its own resolution: left and width are horizontal, top and height are vertical.
QRect TwipsRect(const QWidget& w, int left, int top, int width, int height) {
    const int dx = w.logicalDpiX();
    const int dy = w.logicalDpiY();
    return {Px(left, dx), Px(top, dy), Px(width, dx), Px(height, dy)};
}

// A stored position in pixels; a text that is not a number reads as 0.
int StoredPixels(const QSettings& settings, const QString& section, int dpi) {
    // The key is the section followed by "/Sarvo1". A missing key reads as "0", and the stored
    // text is the twips that FormUnload wrote.
    const std::string text = platform::qt::FromQString(
        settings.value(section + QStringLiteral("/Sarvo1"), QStringLiteral("0")).toString());
    double twips = 0;
    if (!platform::TryStrToFloat(text, twips)) {
        twips = 0;
    }
    // Far beyond any desktop, but inside an int.
    const double pixels = std::clamp(twips * dpi / kTwipsPerInch, -1e7, 1e7);
    return static_cast<int>(std::lround(pixels));
}

QString TwipsText(int pixels, int dpi) {
    // The reverse of StoredPixels, rounded to whole twips: x = 100 pixels at 96 dpi is stored as
    // "1500".
    return QString::fromStdString(platform::IntToStr(std::llround(pixels * kTwipsPerInch / dpi)));
}

// Draws a 16x16 antialiased icon: a green circle around a black triangle.
QIcon TriangleIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 160, 0), 1));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(Qt::black, 1.5));
    const QPointF corners[] = {{2.5, 12.5}, {13.5, 12.5}, {10, 3}};
    p.drawPolygon(corners, 3);
    return QIcon(pixmap);
}

}  // namespace

Sarvo1::Sarvo1(QWidget* parent)
    : Sarvo1(static_cast<platform::qt::UserInterface*>(nullptr), parent) {}

Sarvo1::Sarvo1(platform::qt::UserInterface& ui, QWidget* parent) : Sarvo1(&ui, parent) {}

// With no ui given, the window creates and owns a QtUserInterface and ui_ refers to it, so ownUi_
// must be initialised before ui_. solver_ receives the window before BuildControls creates any
// control.
Sarvo1::Sarvo1(platform::qt::UserInterface* ui, QWidget* parent)
    : QWidget(parent),
      ownUi_(ui == nullptr ? std::make_unique<platform::qt::QtUserInterface>(this) : nullptr),
      ui_(ui == nullptr ? *ownUi_ : *ui),
      solver_(*this) {
    setObjectName(QStringLiteral("Sarvo1"));
    setWindowTitle(QStringLiteral("Sarvo - Risoluzione dei triangoli"));
    setWindowIcon(TriangleIcon());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFormColour);
    setPalette(pal);
    setAutoFillBackground(true);
    // The layout is absolute, for this size only.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // The fixed size is 10080 x 5265 twips, 7 inches wide, which at 96 dpi is 672 x 351 pixels.
    setFixedSize(Px(10080, logicalDpiX()), Px(5265, logicalDpiY()));
    BuildControls();
    // FormLoad comes after setFixedSize because it centres the window and tests its visibility
    // using width() and height().
    FormLoad();
}

Sarvo1::~Sarvo1() = default;

// Treats a font as monospaced when narrow and wide glyphs have equal advances, comparing two such
// pairs.
bool IsMonospaced(const QFont& font) {
    const QFontMetricsF m(font);
    return m.horizontalAdvance(QLatin1Char('i')) == m.horizontalAdvance(QLatin1Char('M')) &&
           m.horizontalAdvance(QLatin1Char('.')) == m.horizontalAdvance(QLatin1Char('W'));
}

QFont ResultsFont() {
    // "Courier New" where it is installed; else the first monospaced family found, so that the
    // six result lines still align. The metrics decide: not every font says it is fixed-pitch.
    for (const char* family :
         {"Courier New", "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "monospace"}) {
        QFont font{QString::fromLatin1(family)};
        font.setStyleHint(QFont::TypeWriter);
        font.setPointSizeF(9.75);
        font.setWeight(QFont::Normal);
        if (IsMonospaced(font)) {
            return font;
        }
    }
    // Used only when none of the listed families measures as monospaced.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(9.75);
    font.setWeight(QFont::Normal);
    return font;
}

void Sarvo1::BuildControls() {
    // Indexes 0-2 are the sides and 3-5 the angles. Boxes with i < 3 go in the left column at 120
    // twips, the others at 3120.
    static const char* const kFrameCaptions[kBoxCount] = {
        "Lato 1", "Lato2", "Lato3", "Angolo 1 (gon)", "Angolo 2 (gon)", "Angolo 3 (gon)"};
    Picture1 = new PictureBox(this);
    Picture1->setGeometry(TwipsRect(*this, 6120, 120, 3855, 3975));

    Text2 = new QPlainTextEdit(this);
    Text2->setGeometry(TwipsRect(*this, 120, 2280, 5895, 1815));
    Text2->setTabChangesFocus(true);
    Text2->setFont(ResultsFont());
    Text2->installEventFilter(this);

    for (int i = 0; i < kBoxCount; ++i) {
        const auto k = static_cast<size_t>(i);
        Frame1[k] = new QGroupBox(QString::fromLatin1(kFrameCaptions[k]), this);
        Frame1[k]->setGeometry(
            TwipsRect(*this, i < 3 ? 120 : 3120, 120 + 720 * (i % 3), 2895, 615));
        Text1[k] = new QLineEdit(Frame1[k]);
        // This geometry is relative to the box's frame, not to the window.
        Text1[k]->setGeometry(TwipsRect(*this, 120, 240, 2655, 285));
        Text1[k]->installEventFilter(this);
        // The boxes read '.' as the only decimal separator: a ',' typed or pasted becomes one.
        platform::qt::TypeDecimalPoint(Text1[k]);
    }

    Frame2 = new QGroupBox(this);
    Frame2->setGeometry(TwipsRect(*this, 0, 4200, 10095, 975));
    struct Button {
        const char* caption;
        int left;
    };
    static const Button kButtons[4] = {
        {"&Calcola", 8160}, {"C&hiudi", 6240}, {"&Sposta SU", 120}, {"&Azzera", 2040}};
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<size_t>(i);
        Command1[k] = new QPushButton(QString::fromLatin1(kButtons[k].caption), Frame2);
        Command1[k]->setGeometry(TwipsRect(*this, kButtons[k].left, 240, 1815, 615));
        QPalette buttonPalette = Command1[k]->palette();
        buttonPalette.setColor(QPalette::Button, kButtonColour);
        Command1[k]->setPalette(buttonPalette);
        // Enter on the focused button presses it: the last box hands the focus to "&Calcola".
        Command1[k]->setAutoDefault(true);
        // i is captured by value, so each button passes its own index.
        connect(Command1[k], &QPushButton::clicked, this, [this, i] { Command1Click(i); });
    }

    // The two solutions, in the room between "&Azzera" and "C&hiudi", one over the other.
    Soluzioni = new QGroupBox(QString::fromLatin1(kDoppiaSoluzione), Frame2);
    Soluzioni->setGeometry(TwipsRect(*this, 3930, 15, 2250, 930));
    Soluzioni->setFlat(true);
    auto* choices = new QVBoxLayout(Soluzioni);
    choices->setContentsMargins(4, 0, 4, 0);
    choices->setSpacing(0);
    for (int k = 0; k < 2; ++k) {
        // A reference to the member pointer, so the new button is stored in Soluzione1 or
        // Soluzione2.
        QRadioButton*& choice = k == 0 ? Soluzione1 : Soluzione2;
        choice = new QRadioButton(Soluzioni);
        choice->setObjectName(QStringLiteral("Soluzione%1").arg(k + 1));
        choice->setToolTip(k == 0 ? QStringLiteral("Il triangolo con l'angolo opposto al lato "
                                                   "maggiore acuto")
                                  : QStringLiteral("Il triangolo con l'angolo opposto al lato "
                                                   "maggiore ottuso"));
        choices->addWidget(choice);
        connect(choice, &QRadioButton::clicked, this, [this, k] {
            // Picking a choice asks the solver for solution k + 1, 1 or 2; RunHandler on ui_
            // handles any failure.
            platform::qt::RunHandler(ui_, [this, k] { solver_.CalcolaSoluzione(k + 1); });
        });
    }
    // Hidden until ShowSolutions is called with a count of 2.
    Soluzioni->hide();

    // The picture and the results box first, then the six boxes, then the buttons.
    QWidget* order[] = {Picture1,    Text2,       Text1[0],   Text1[1],    Text1[2],
                        Text1[3],    Text1[4],    Text1[5],   Command1[0], Command1[1],
                        Command1[2], Command1[3], Soluzione1, Soluzione2};
    // Links each widget to the next: 14 widgets give 13 links.
    for (size_t k = 0; k + 1 < std::size(order); ++k) {
        QWidget::setTabOrder(order[k], order[k + 1]);
    }
    // Ready for typing the first side.
    Text1[0]->setFocus();
}

void Sarvo1::FormLoad() {
    const QSettings settings(QString::fromLatin1(kSettingsName),
                             QString::fromLatin1(kSettingsName));
    QPoint position(StoredPixels(settings, QStringLiteral("POSIZIONE_FORMx"), logicalDpiX()),
                    StoredPixels(settings, QStringLiteral("POSIZIONE_FORMy"), logicalDpiY()));
    const QScreen* primary = QGuiApplication::primaryScreen();
    // The first run, with no position stored, opens centred on the screen.
    const bool stored = settings.contains(QStringLiteral("POSIZIONE_FORMx/Sarvo1")) ||
                        settings.contains(QStringLiteral("POSIZIONE_FORMy/Sarvo1"));
    if (!stored && primary != nullptr) {
        const QRect screen = primary->availableGeometry();
        // Half the spare room, clamped at 0, so a screen smaller than the window puts the window
        // at its top-left corner.
        position = QPoint(screen.left() + std::max((screen.width() - width()) / 2, 0),
                          screen.top() + std::max((screen.height() - height()) / 2, 0));
    }
    // A screen unplugged since the last run must not hide the window.
    const QRect placed(position, size());
    const QList<QScreen*> screens = QGuiApplication::screens();
    const bool visible = std::any_of(screens.begin(), screens.end(), [&](const QScreen* s) {
        return s->geometry().intersects(placed);
    });
    if (!visible && primary != nullptr) {
        // The fallback is the top-left corner of the primary screen's available area.
        position = primary->availableGeometry().topLeft();
    }
    move(position);
    solver_.Program.SetAngleFactors();
}

void Sarvo1::FormUnload() {
    QSettings settings(QString::fromLatin1(kSettingsName), QString::fromLatin1(kSettingsName));
    // Saved as twips rather than pixels; StoredPixels converts them back at the resolution of the
    // next run.
    settings.setValue(QStringLiteral("POSIZIONE_FORMx/Sarvo1"),
                      TwipsText(pos().x(), logicalDpiX()));
    settings.setValue(QStringLiteral("POSIZIONE_FORMy/Sarvo1"),
                      TwipsText(pos().y(), logicalDpiY()));
}

void Sarvo1::closeEvent(QCloseEvent* event) {
    // Every close passes through here, both the window frame and the Chiudi button, whose close()
    // call ends in this event.
    FormUnload();
    event->accept();
}

bool Sarvo1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The key is not consumed: the base filter's result is returned, so the box still receives
        // Enter.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (int i = 0; i < kBoxCount; ++i) {
                if (watched == Text1[static_cast<size_t>(i)]) {
                    Text1KeyDown(i);
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Sarvo1::Text1KeyDown(int index) {
    // Boxes 0-4 hand the focus to the next box and box 5 hands it to Calcola, where autoDefault
    // makes the next Enter press that button.
    if (index < kBoxCount - 1) {
        Text1[static_cast<size_t>(index + 1)]->setFocus();
    } else {
        Command1[0]->setFocus();
    }
}

void Sarvo1::CalcolaTriangolo() {
    // Any failure in the solver is handled by RunHandler through ui_.
    platform::qt::RunHandler(ui_, [this] { solver_.CalcolaTriangolo(); });
}

void Sarvo1::Command1Click(int index) {
    switch (index) {
        case 0:
            CalcolaTriangolo();
            break;
        case 1:
            close();
            break;
        case 2: {
            // Rotates the three sides, second into first, third into second, first into third,
            // then solves again; the angle boxes are left as they are.
            const QString first = Text1[0]->text();
            Text1[0]->setText(Text1[1]->text());
            Text1[1]->setText(Text1[2]->text());
            Text1[2]->setText(first);
            CalcolaTriangolo();
            break;
        }
        case 3:
            for (QLineEdit* box : Text1) {
                box->clear();
            }
            Text2->clear();
            // Hides the two-solution group and checks the first choice.
            ShowSolutions(1, 1);
            Text1[0]->setFocus();
            break;
        default:
            break;
    }
}

// Reads R from the drawing currently shown, so the value changes only when DisegnaTriangolo
// replaces that drawing.
double Sarvo1::R() const {
    return Picture1->Drawing().R;
}

std::string Sarvo1::BoxText(int index) const {
    // at() throws std::out_of_range for an index outside 0-5.
    return platform::qt::FromQString(Text1.at(static_cast<size_t>(index))->text());
}

void Sarvo1::SetBoxText(int index, const std::string& text) {
    Text1.at(static_cast<size_t>(index))->setText(platform::qt::ToQString(text));
}

void Sarvo1::SetResultsText(const std::string& text) {
    // The box keeps its lines apart by '\n'.
    Text2->setPlainText(
        platform::qt::ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void Sarvo1::ShowSolutions(int count, int shown) {
    // Both captions are refreshed from the solver even when there is one solution; only the choice
    // numbered `shown` is checked.
    for (int k = 1; k <= 2; ++k) {
        QRadioButton* choice = k == 1 ? Soluzione1 : Soluzione2;
        // "&1) Lato3 = 6.759": the access key on the number.
        choice->setText(QLatin1Char('&') + platform::qt::ToQString(solver_.SolutionCaption(k)));
        choice->setChecked(k == shown);
    }
    Soluzioni->setVisible(count == 2);
}

void Sarvo1::DrawSolvedTriangle() {
    DisegnaTriangolo();
}

void Sarvo1::DisegnaTriangolo() {
    // Replaces the picture's drawing with one built from the solver's current state.
    Picture1->SetDrawing(DrawTriangle(solver_));
}

}  // namespace sarvo

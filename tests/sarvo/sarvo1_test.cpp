/*
 * Qt Test cases that build a Sarvo1 window on a ScriptedUserInterface and drive it by clicks, keys
 * and the clipboard, then read its boxes, result text, drawing and saved position. The interface's
 * History() lists the messages the window raised, so an empty history means the input was
 * accepted. initTestCase points user settings at a temporary directory once, and init clears the
 * stored position before every test, so each window starts as on a first start unless a test
 * stores a position. Geometry is checked in twips converted with the window's own logical dpi, so
 * the checks hold on any screen resolution.
 */
#include "sarvo/sarvo1.h"

#include "platform/qt/user_interface.h"
#include "sarvo/picture_box.h"
#include "sarvo/triangle_drawing.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <cmath>
#include <memory>

namespace sarvo {
namespace {

// Half a unit in the fourth decimal: a box showing 40.96655294 is within 5e-5 of the expected
// 40.9666, so the two agree to four decimals.
constexpr double kFourDecimalsTol = 5e-5;

// Converts twips (1440 per inch) to pixels, rounding to nearest by adding half of 1440 before the
// integer division: 285 twips at 120 dpi is 23.75 px, and (34200 + 720) / 1440 gives 24.
int Px(int twips, int dpi) {
    return (twips * dpi + 720) / 1440;
}

// QSettings is opened with this name as both organization and application, and the window position
// is read under the two keys below.
const QString kName = QString::fromLatin1(kSettingsName);
const QString kKeyX = QStringLiteral("POSIZIONE_FORMx/Sarvo1");
const QString kKeyY = QStringLiteral("POSIZIONE_FORMy/Sarvo1");

// Clears every stored setting first, so nothing from an earlier test remains; a null x stores
// nothing and leaves the state of a first start. The values are strings, so texts that are not
// numbers can be stored too.
void StorePosition(const QString& x, const QString& y) {
    QSettings s(kName, kName);
    s.clear();
    if (!x.isNull()) {
        s.setValue(kKeyX, x);
        s.setValue(kKeyY, y);
    }
}

// A missing key reads back as an empty string.
QString Stored(const QString& key) {
    return QSettings(kName, kName).value(key).toString();
}

// Sets all kBoxCount boxes: QStringList::value gives an empty string past the list's end, so three
// sides leave the three angle boxes empty.
void Fill(Sarvo1& w, const QStringList& texts) {
    for (int i = 0; i < kBoxCount; ++i) {
        w.Text1[static_cast<size_t>(i)]->setText(texts.value(i));
    }
}

// Texts of all boxes in order, used to show that a refused input leaves them exactly as typed.
QStringList Boxes(const Sarvo1& w) {
    QStringList texts;
    for (const QLineEdit* box : w.Text1) {
        texts << box->text();
    }
    return texts;
}

double BoxValue(const Sarvo1& w, int index) {
    return w.Text1[static_cast<size_t>(index)]->text().toDouble();
}

}  // namespace

class Sarvo1Test : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs once before any window is built, so neither format ever reaches the real user settings;
    // dir_ outlives every test.
    void initTestCase() {
        // Never the user's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(dir_.Path()));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(dir_.Path()));
    }

    // Runs before each test; null strings clear the settings.
    void init() { StorePosition(QString(), QString()); }

    // Left column boxes (i < 3) start at 120 twips, right ones at 3120, rows 720 twips apart: box
    // 4 is at 3120, 840 twips. A minimum size equal to the maximum means the window cannot be
    // resized.
    void layoutFollowsItsTwips() {
        platform::qt::ScriptedUserInterface ui;
        Sarvo1 w(ui);
        const int dx = w.logicalDpiX();
        const int dy = w.logicalDpiY();
        QCOMPARE(w.size(), QSize(Px(10080, dx), Px(5265, dy)));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(w.palette().color(QPalette::Window), QColor(224, 224, 224));
        const QStringList captions = {
            QStringLiteral("Lato 1"),         QStringLiteral("Lato2"),
            QStringLiteral("Lato3"),          QStringLiteral("Angolo 1 (gon)"),
            QStringLiteral("Angolo 2 (gon)"), QStringLiteral("Angolo 3 (gon)")};
        for (int i = 0; i < kBoxCount; ++i) {
            const auto k = static_cast<size_t>(i);
            QCOMPARE(w.Frame1[k]->title(), captions[i]);
            QCOMPARE(w.Frame1[k]->pos(),
                     QPoint(Px(i < 3 ? 120 : 3120, dx), Px(120 + 720 * (i % 3), dy)));
            QCOMPARE(w.Text1[k]->parentWidget(), w.Frame1[k]);
            QCOMPARE(w.Text1[k]->geometry(),
                     QRect(Px(120, dx), Px(240, dy), Px(2655, dx), Px(285, dy)));
            QVERIFY(w.Text1[k]->text().isEmpty());
        }
        QCOMPARE(w.Picture1->geometry(),
                 QRect(Px(6120, dx), Px(120, dy), Px(3855, dx), Px(3975, dy)));
        QCOMPARE(w.Text2->geometry(), QRect(Px(120, dx), Px(2280, dy), Px(5895, dx), Px(1815, dy)));
        QVERIFY(sarvo::IsMonospaced(w.Text2->font()));
        QCOMPARE(w.Text2->font().pointSizeF(), 9.75);
        const QStringList buttons = {QStringLiteral("&Calcola"), QStringLiteral("C&hiudi"),
                                     QStringLiteral("&Sposta SU"), QStringLiteral("&Azzera")};
        // Lefts in Command1 order: the index order is not the left-to-right order, since
        // Command1[2] ("&Sposta SU") is the leftmost button.
        const int lefts[] = {8160, 6240, 120, 2040};
        for (size_t k = 0; k < 4; ++k) {
            QCOMPARE(w.Command1[k]->text(), buttons[static_cast<int>(k)]);
            QCOMPARE(w.Command1[k]->parentWidget(), w.Frame2);
            QCOMPARE(w.Command1[k]->geometry(),
                     QRect(Px(lefts[k], dx), Px(240, dy), Px(1815, dx), Px(615, dy)));
        }
    }

    // Focus starts on the first box; from Picture1, twelve Tabs visit the result text, the six
    // boxes and the four buttons and then come back to Picture1, so the cycle is closed.
    void tabOrderRunsPictureResultsBoxesButtons() {
        platform::qt::ScriptedUserInterface ui;
        Sarvo1 w(ui);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(w.Text1[0]->hasFocus());
        w.Picture1->setFocus();
        const QList<QWidget*> expected = {
            w.Text2,    w.Text1[0],    w.Text1[1],    w.Text1[2],    w.Text1[3],    w.Text1[4],
            w.Text1[5], w.Command1[0], w.Command1[1], w.Command1[2], w.Command1[3], w.Picture1};
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // Each comma becomes a point with no further check: "1,2,3" is kept as "1.2.3".
    void typedCommaBecomesPoint() {
        platform::qt::ScriptedUserInterface ui;
        Sarvo1 w(ui);
        QTest::keyClicks(w.Text1[0], QStringLiteral("12,5"));
        QCOMPARE(w.Text1[0]->text(), QStringLiteral("12.5"));
        QTest::keyClicks(w.Text1[4], QStringLiteral("1,2,3"));
        QCOMPARE(w.Text1[4]->text(), QStringLiteral("1.2.3"));
    }

    // A number pasted from a spreadsheet with the decimal comma is the number meant: "4,5" is
    // 4.5, never the 4 in front of the comma.
    void pastedCommaBecomesPointAndSolvesWithIt() {
        // The window must be shown and active for Ctrl+V to reach the focused box through the
        // system clipboard.
        platform::qt::ScriptedUserInterface ui;
        Sarvo1 w(ui);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Fill(w, {QString(), QStringLiteral("4"), QStringLiteral("5")});
        QApplication::clipboard()->setText(QStringLiteral("4,5"));
        w.Text1[0]->setFocus();
        QTest::keyClick(w.Text1[0], Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.Text1[0]->text(), QStringLiteral("4.5"));
        w.Command1[0]->click();
        // On failure the joined message texts are printed, to show what the window complained
        // about.
        QVERIFY2(ui.History().empty(), qPrintable(ui.Texts().join(QLatin1Char('|'))));
        QVERIFY2(w.Text2->toPlainText().contains(QStringLiteral("Base1 = 4.500")),
                 qPrintable(w.Text2->toPlainText()));
    }

    // The keyboard alone: a side, Enter, ... the last angle's Enter reaches "&Calcola", whose
    // Enter solves.
    void enterWalksTheBoxesToCalcola() {
        platform::qt::ScriptedUserInterface ui;
        Sarvo1 w(ui);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The third box is ended with the keypad Enter and the others with Return, so both keys
        // move focus on; the empty result text after the last box shows that Enter in a box only
        // moves focus and does not solve.
        const char* typed[] = {"3", "4", "5", "", "", ""};
        for (int i = 0; i < kBoxCount; ++i) {
            QLineEdit* box = w.Text1[static_cast<size_t>(i)];
            QCOMPARE(QApplication::focusWidget(), box);
            QTest::keyClicks(box, QString::fromLatin1(typed[i]));
            QTest::keyClick(box, i == 2 ? Qt::Key_Enter : Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), w.Command1[0]);
        QVERIFY(w.Text2->toPlainText().isEmpty());
        QTest::keyClick(w.Command1[0], Qt::Key_Return);
        QVERIFY(w.Text2->toPlainText().startsWith(QStringLiteral("Area = 6.000\n")));
    }

    // Sides 3, 4, 5: the angles in gon are 40.9666, 59.0334 and 100, summing to 200; the
    // circumradius is 5 / 2 = 2.5.
    void calcolaSolvesAndDraws() {
        platform::qt::ScriptedUserInterface ui;
        Sarvo1 w(ui);
        Fill(w, {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
        w.Command1[0]->click();
        QVERIFY(ui.History().empty());
        QCOMPARE(w.Text1[0]->text(), QStringLiteral("3"));
        QVERIFY(qAbs(BoxValue(w, 3) - 40.9666) < kFourDecimalsTol);
        QVERIFY(qAbs(BoxValue(w, 4) - 59.0334) < kFourDecimalsTol);
        // A computed value is shown with a leading space, unlike the typed sides.
        QCOMPARE(w.Text1[5]->text(), QStringLiteral(" 100"));
        QCOMPARE(w.Text2->toPlainText(), QStringLiteral("Area = 6.000\n"
                                                        "Base1 = 3.000 Altezza1 = 4.000\n"
                                                        "Base2 = 4.000 Altezza2 = 3.000\n"
                                                        "Base3 = 5.000 Altezza3 = 2.400\n"
                                                        "Raggio Cerchio Inscritto = 1.000\n"
                                                        "Raggio Cerchio Circoscritto = 2.500"));
        QCOMPARE(w.Picture1->Drawing().strokes.size(), size_t{12});
        QCOMPARE(w.R(), 2.5);

        // The drawing is painted again whenever the box repaints, whatever its size.
        w.Picture1->resize(w.Picture1->width() / 2, w.Picture1->height());
        // Green pixels here are those with green above 150 and red and blue below 100; more than
        // 50 of them after halving the width shows the triangle was repainted at the new size.
        const QImage image = w.Picture1->grab().toImage();
        int green = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                green += c.green() > 150 && c.red() < 100 && c.blue() < 100 ? 1 : 0;
            }
        }
        QVERIFY(green > 50);
    }

    // Each row first solves 3, 4, 5 so there are results and a radius to lose; then exactly one
    // message must appear and boxes, results and R() must stay as before. For sides 4, 5 and 60
    // gon opposite side 4, sin of the angle opposite side 5 would be 5 / 4 x sin(54 degrees),
    // about 1.011, which is over 1, so no triangle exists.
    void messagesStopWithBoxesUntouched() {
        struct Row {
            const char* name;
            QStringList input;
            QString text;
            QString title;
            platform::UserMessage::Icon icon;
        };
        const Row rows[] = {
            {"two boxes",
             {QStringLiteral("3"), QStringLiteral("4")},
             QStringLiteral("Numero di elementi insufficienti!"),
             QStringLiteral("Impossibile continuare"),
             platform::UserMessage::Icon::Exclamation},
            {"sides 2, 3, 5",
             {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")},
             QString::fromUtf8("Un lato \xc3\xa8 Maggiore della somma degli altri 2!"),
             QStringLiteral("Impossibile continuare"),
             platform::UserMessage::Icon::Exclamation},
            {"sides 4, 5, angle 1 of 60: no triangle",
             {QStringLiteral("4"), QStringLiteral("5"), QString(), QStringLiteral("60")},
             QStringLiteral("I dati non formano un triangolo!"),
             QStringLiteral("Impossibile continuare"),
             platform::UserMessage::Icon::Exclamation},
        };
        for (const Row& row : rows) {
            platform::qt::ScriptedUserInterface ui;
            Sarvo1 w(ui);
            Fill(w, {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
            w.Command1[0]->click();
            const QString results = w.Text2->toPlainText();
            Fill(w, row.input);
            const QStringList input = Boxes(w);
            w.Command1[0]->click();
            QVERIFY2(ui.History().size() == 1, row.name);
            QCOMPARE(ui.History()[0].text, row.text);
            QCOMPARE(ui.History()[0].title, row.title);
            QCOMPARE(ui.History()[0].icon, row.icon);
            QCOMPARE(Boxes(w), input);
            QCOMPARE(w.Text2->toPlainText(), results);
            QCOMPARE(w.R(), 2.5);
        }
    }

    // Two triangles fit sides 4, 5 and the angle of 40 gon opposite side 4: the window shows the
    // first, draws it, and offers the second beside the buttons; the drawing follows the choice.
    void twoSolutionsAreShownOneAtATimeAndDrawn() {
        platform::qt::ScriptedUserInterface ui;
        Sarvo1 w(ui);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Fill(w, {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
        w.Command1[0]->click();
        // A single triangle keeps the choice hidden.
        QVERIFY(w.Soluzioni->isHidden());

        Fill(w, {QStringLiteral("4"), QStringLiteral("5"), QString(), QStringLiteral("40")});
        w.Command1[0]->click();
        QVERIFY2(ui.History().empty(), qPrintable(ui.Texts().join('|')));
        QVERIFY(!w.Soluzioni->isHidden());
        QCOMPARE(w.Soluzioni->title(), QStringLiteral("Doppia Soluzione"));
        QVERIFY(w.Soluzione1->isChecked());
        // 40 gon is 36 degrees; sin(beta1) = 5 / 4 x 0.5878, so beta1 is about 47.3 degrees and
        // the second triangle uses 180 minus that, giving third sides of about 6.759 and 1.332.
        const double alfa = 40 * M_PI / 200;
        const double beta1 = std::asin(5.0 / 4 * std::sin(alfa));
        // Choosing 1, then 2, then 1 again checks that going back restores the first triangle in
        // the boxes, the text and the drawing.
        for (int k : {1, 2, 1}) {
            (k == 1 ? w.Soluzione1 : w.Soluzione2)->click();
            QVERIFY2(ui.History().empty(), qPrintable(ui.Texts().join('|')));
            const double beta = k == 1 ? beta1 : M_PI - beta1;
            const double side3 = 4 * std::sin(M_PI - alfa - beta) / std::sin(alfa);
            QVERIFY(qAbs(BoxValue(w, 2) - side3) < kFourDecimalsTol);
            QVERIFY((k == 1 ? w.Soluzione1 : w.Soluzione2)->isChecked());
            // Each choice names its third side, as the results write lengths.
            QRadioButton* choice = k == 1 ? w.Soluzione1 : w.Soluzione2;
            QCOMPARE(choice->text(),
                     QStringLiteral("&%1) Lato3 = %2").arg(k).arg(side3, 0, 'f', 3));
            QVERIFY(w.Text2->toPlainText().contains(
                QStringLiteral("Base3 = %1 ").arg(side3, 0, 'f', 3)));
            // The triangle drawn is the one shown: its third vertex at side 3 from the first,
            // at angle 1 above side 2.
            const PlanePoint p3{side3 * std::cos(alfa), side3 * std::sin(alfa)};
            bool drawn = false;
            for (const Stroke& s : w.Picture1->Drawing().strokes) {
                // A tolerance of 1e-9 requires the drawn line to end at the computed vertex
                // itself, not near it.
                drawn = drawn || (s.shape == Stroke::Shape::Line &&
                                  std::hypot(s.to.x - p3.x, s.to.y - p3.y) < 1e-9);
            }
            QVERIFY2(drawn, qPrintable(QString::number(k)));
        }
        // "Calcola" again on the three sides shown: one triangle, nothing to choose.
        w.Command1[0]->click();
        QVERIFY(w.Soluzioni->isHidden());
    }

    // Sposta SU turns the sides 3, 4, 5 into 4, 5, 3, and the angles follow them, becoming
    // 59.0334, 100 and 40.9666; the triangle is solved again, so the first base is now 4 with
    // height 3.
    void spostaSuTurnsTheSidesAndSolves() {
        platform::qt::ScriptedUserInterface ui;
        Sarvo1 w(ui);
        Fill(w, {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
        w.Command1[0]->click();
        w.Command1[2]->click();
        QVERIFY(ui.History().empty());
        QCOMPARE(Boxes(w).mid(0, 3),
                 (QStringList{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("3")}));
        QVERIFY(qAbs(BoxValue(w, 3) - 59.0334) < kFourDecimalsTol);
        QVERIFY(qAbs(BoxValue(w, 4) - 100) < kFourDecimalsTol);
        QVERIFY(qAbs(BoxValue(w, 5) - 40.9666) < kFourDecimalsTol);
        QVERIFY(w.Text2->toPlainText().contains(QStringLiteral("Base1 = 4.000 Altezza1 = 3.000")));
    }

    // Azzera empties all six boxes and the results and moves focus to the first box even from
    // Text1[4], while the twelve strokes of the last drawing stay.
    void azzeraEmptiesBoxesButKeepsTheDrawing() {
        platform::qt::ScriptedUserInterface ui;
        Sarvo1 w(ui);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Fill(w, {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
        w.Command1[0]->click();
        w.Text1[4]->setFocus();
        w.Command1[3]->click();
        QCOMPARE(Boxes(w), QStringList(kBoxCount, QString()));
        QVERIFY(w.Text2->toPlainText().isEmpty());
        QVERIFY(w.Text1[0]->hasFocus());
        QCOMPARE(w.Picture1->Drawing().strokes.size(), size_t{12});
    }

    // Stored 1500, 750 twips open at 100, 50 px on a 96 dpi screen; after a move to 150, 90 px,
    // "C&hiudi" hides the window and saves 150 x 1440 / 96 = 2250 twips, and a new window opens at
    // the same pixels.
    void positionIsRestoredAndSavedInTwips() {
        StorePosition(QStringLiteral("1500"), QStringLiteral("750"));
        platform::qt::ScriptedUserInterface ui;
        Sarvo1 w(ui);
        const int dpi = w.logicalDpiX();
        QCOMPARE(w.pos(), QPoint(Px(1500, dpi), Px(750, w.logicalDpiY())));
        w.show();
        w.move(150, 90);
        w.Command1[1]->click();  // "C&hiudi"
        QVERIFY(!w.isVisible());
        QCOMPARE(Stored(kKeyX), QString::number(qRound(150 * 1440.0 / dpi)));
        QCOMPARE(Stored(kKeyY), QString::number(qRound(90 * 1440.0 / w.logicalDpiY())));
        Sarvo1 again(ui);
        QCOMPARE(again.pos(), QPoint(150, 90));
    }

    // A probe window with no stored position gives the size that centring uses. Text that is not a
    // number is expected at 0, 0, while a position off every screen is expected at the corner of
    // the primary screen's available area.
    void firstStartOpensCentredAndAPositionOffScreenOnThePrimaryScreen() {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint corner = screen.topLeft();
        platform::qt::ScriptedUserInterface probeUi;
        const QSize size = Sarvo1(probeUi).size();
        const QPoint centred(screen.left() + (screen.width() - size.width()) / 2,
                             screen.top() + (screen.height() - size.height()) / 2);
        struct Row {
            const char* name;
            QString x;
            QString y;
            QPoint expected;
        };
        const Row rows[] = {
            {"first start", QString(), QString(), centred},
            {"not numbers", QStringLiteral("abc"), QStringLiteral("12,5"), QPoint(0, 0)},
            {"far to the right", QStringLiteral("1e9"), QStringLiteral("0"), corner},
            {"above every screen", QStringLiteral("0"), QStringLiteral("-150000"), corner},
        };
        for (const Row& row : rows) {
            StorePosition(row.x, row.y);
            platform::qt::ScriptedUserInterface ui;
            Sarvo1 w(ui);
            QVERIFY2(w.pos() == row.expected, row.name);
        }
    }

  private:
    // Lives as long as the test object, so the settings path set in initTestCase stays valid for
    // every test.
    testsupport::TempDir dir_;
};

}  // namespace sarvo

// QTEST_MAIN creates the QApplication that the widgets and the clipboard need.
QTEST_MAIN(sarvo::Sarvo1Test)
#include "sarvo1_test.moc"

/*
 * Builds the read-only instructions dialog. InstructionLines gives the text as one string per
 * line, and the constructor joins them with newlines into a plain-text viewer inside a sunken
 * frame. An OK button and a Cancella button sit in a column on the right, and either one closes
 * the dialog.
 */
#include "ortix/app/okrightdlg.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ortix {

// Each entry becomes one line of the text. An empty string gives a blank line between sections,
// and a leading tab indents a line by one tab stop, or two tabs for sub-items. The strings are
// read as UTF-8, which the accented letters rely on.
QStringList InstructionLines() {
    const char* const lines[] = {
        "VALMERO ",
        "",
        "Programma per la compensazione planimetrica di punto isolato.",
        "",
        "Come Funziona:",
        "Iniziare da \"Compensazione planimetrica\": inserito il nome del punto da compensare "
        "(obbligatorio) si hanno queste possibilità:",
        "A) Coordinate provvisorie :",
        "\t1) inserirle nei rispettivi campi (anche determinate graficamente);",
        "\t2) calcolarle con l'apertura a terra o con Snelius.",
        "B) Elementi noti per la compensazione (almeno tre)",
        "\tnel caso un elemento non sia noto lasciare 0.00",
        "\tdirezione interna: la lettura non orientata fatta dal punto da compensare verso il "
        "punto noto;",
        "\tanomalia esterna: la direzione orientata dal punto noto verso il punto da compensare;",
        "\tlato: la distanza tra il punto noto e il punto da compensare.",
        "\t1) Inserirli manualmente",
        "\t\tcon i tasti Inserisci, cancella e Pulisci si aggiunge una riga, si toglie la riga "
        "selezionata o si svuota la tabella;",
        "\t2) Caricare punti noti salvati",
        "\t3) Trasferirli da libretto e coordinate",
        "\t\tsi carica il libretto di campagna e si inseriscono le coordinate dei punti "
        "collegati.",
        "Inseriti i dati, il tasto \"calcola\" produce i risultati compensati.",
        "Verrà mostrata a video:",
        "1) la matrice delle equazioni con gli scarti, i residui e i residui lineari;",
        "2) le anomalie e i lati compensati con le loro differenze;",
        "3) il punto compensato, gli errori medi delle coordinate, lo SQM, il disorientamento "
        "medio e i dati dell'ellisse: coefficiente di covarianza (MEN), angolo di rotazione "
        "(teta), semiasse maggiore (a), semiasse minore (b).",
        "",
        "In \"libretto e coordinate\" sarà possibile:",
        "1) caricare da un libretto di campagna le letture del punto da compensare;",
        "2) inserire le coordinate dei punti rilevati, assunti come noti;",
        "3) trasferire i dati nei punti noti della pagina principale.",
        "Le coordinate inserite possono essere salvate.",
        "",
        "In \"apertura a terra\" è possibile calcolare le coordinate provvisorie del punto da "
        "compensare.",
        "Inseriti nella pagina principale il nome del punto e i punti noti, la pagina propone i "
        "punti da usare come origine e come orientamento. Con più soluzioni si possono salvare i "
        "singoli risultati o la media, oppure eliminare il risultato evidenziato. Il tasto "
        "\"trasferisci\" porta i risultati medi nei campi delle coordinate provvisorie della "
        "pagina principale.",
        "",
        "In \"Snelius\" sarà possibile:",
        "come nella pagina dell'apertura a terra, calcolare e trasferire le coordinate medie del "
        "punto risolvendo il problema di Snellius con la soluzione di Galkiewiez.",
        "",
        "Menu:",
        " File:",
        "\tCarica Punti noti",
        "\t\tcarica un file di testo di punti noti salvato in precedenza;",
        "\tCarica Libretto ",
        "\t\tcarica da un libretto di campagna le letture del punto da compensare;",
        "\tCarica Coordinate",
        "\t\tcarica le coordinate salvate in precedenza;",
        "\tSalva punti noti",
        "\t\tsalva i punti noti e i dati del punto da compensare;",
        "\tSalva risultati",
        "\t\tsalva i risultati del calcolo, per poterli stampare;",
        "\tSalva coordinate",
        "\t\tsalva le coordinate dei punti da associare alle letture.",
    };
    QStringList out;
    for (const char* line : lines) {
        out << QString::fromUtf8(line);
    }
    return out;
}

TOKRightDlg::TOKRightDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OKRightDlg"));
    setWindowTitle(QStringLiteral("Istruzioni"));
    // Opens at the size of the original dialog; the text reads wrapped to the width, cannot be
    // changed by typing, and the dialog can be enlarged to read more at once.
    resize(613, 275);
    setMinimumSize(360, 200);
    setSizeGripEnabled(true);

    // Bevel1 frames the text alone. The viewer is its child and fills it through the frame's own
    // layout, with a 6-pixel margin.
    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Memo1 = new QPlainTextEdit(Bevel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Lines wrap at the widget's width, and a word longer than that width breaks anywhere instead
    // of scrolling sideways.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A tab stop is four space widths of the viewer's font, so the tab-indented lines step in by
    // that much. With a space 4 pixels wide, for example, a tab is 16 pixels.
    Memo1->setTabStopDistance(Memo1->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
    Memo1->setPlainText(InstructionLines().join(QLatin1Char('\n')));
    auto* bevelLayout = new QVBoxLayout(Bevel1);
    bevelLayout->setContentsMargins(6, 6, 6, 6);
    bevelLayout->addWidget(Memo1);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // OK is the default button, so Enter accepts the dialog.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancella"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    // The stretch keeps the two buttons at the top of their column however tall the dialog grows.
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    // The frame takes stretch 1, so widening the dialog widens the text while the buttons keep
    // their width.
    layout->addWidget(Bevel1, 1);
    layout->addLayout(buttons);
    // Both buttons only close the dialog: OK gives Accepted as the result and Cancella gives
    // Rejected.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace ortix

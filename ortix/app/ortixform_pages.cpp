// The four pages of TForm1: their controls, names, captions, hints and sizes.

#include "ortix/app/controls.h"
#include "ortix/app/ortixform.h"
#include "ortix/provisional/solution_list.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace ortix {
namespace {

// A caption above a control, as one widget for a layout.
QWidget* Titled(QWidget* parent, QLabel* caption, QWidget* body) {
    // Caption and body are moved into a fresh box whose layout has no margins, so the pair lines
    // up with its siblings as if they were placed directly in the outer layout.
    auto* box = new QWidget(parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    caption->setParent(box);
    body->setParent(box);
    v->addWidget(caption);
    // Only the body gets a stretch factor, so extra height goes to the control and the caption
    // keeps its natural height.
    v->addWidget(body, 1);
    return box;
}

TStringGrid1* NewGrid1(QWidget* parent, const char* name, int cols, int colWidth, bool editable,
                       bool rangeSelect, const char* hint) {
    // Every grid made here gets a 20-pixel row height; callers choose the column count, column
    // width, editing and range selection.
    auto* grid = new TStringGrid1(cols, 2, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetDefaultColWidth(colWidth);
    grid->SetDefaultRowHeight(20);
    grid->SetEditable(editable);
    grid->SetRangeSelect(rangeSelect);
    grid->setToolTip(Hint(hint));
    return grid;
}

// A captioned field takes two grid columns: the caption, right-aligned, in col and the field in
// col + 1. For example, col 3 fills columns 3 and 4, which is why callers place a second pair at
// column 2 or 3.
void AddCaptioned(QGridLayout* g, int row, int col, QWidget* parent, const char* caption,
                  QWidget* field) {
    g->addWidget(NewCaption(parent, caption), row, col, Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(field, row, col + 1);
}

}  // namespace

void TForm1::BuildCompePage() {
    QWidget* p = compePag;
    // The page widget takes this layout as its own, so each builder installs the single top-level
    // layout of its page and is run once per page.
    auto* page = new QVBoxLayout(p);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(4);

    // Stretch factors 2, 1 and 1 give the point name half of the spare width. With 300 spare
    // pixels the name gets 150 and each coordinate gets 75.
    auto* station = new QHBoxLayout;
    op_ = NewEdit(p, "op_", "La stazione da compensare");
    xp_ = NewEdit(p, "xp_", "inserire nord approssimato");
    yp_ = NewEdit(p, "yp_", "Inserire est approssimato");
    station->addWidget(NewCaption(p, "Nome del punto da compensare :"));
    station->addWidget(op_, 2);
    station->addSpacing(8);
    station->addWidget(NewCaption(p, "Nord Approssimato :"));
    station->addWidget(xp_, 1);
    station->addSpacing(8);
    station->addWidget(NewCaption(p, "Est Approssimato :"));
    station->addWidget(yp_, 1);
    page->addLayout(station);
    // Only the two coordinate edits get AcceptDecimalComma; the point name is kept as typed.
    AcceptDecimalComma(xp_);
    AcceptDecimalComma(yp_);

    using K = KnownPointColumn;
    punoti = NewGrid1(p, "punoti", 6, 121, true, true, "Inserire i dati noti");
    punoti->setProperty("showHint", false);
    // The name column is not in this list, so point names are not handled as numbers.
    punoti->SetNumericColumns({K::kNorth, K::kEast, K::kDirection, K::kExteriorBearing, K::kSide});
    // A pasted row is a known point with nothing observed until its cells are written.
    std::vector<std::string> newKnownPoint(K::kCount, std::string(kNotObserved));
    // The row holds K::kCount texts. Every cell starts as kNotObserved except the name, which
    // starts empty, so a new row has no name until one is written.
    newKnownPoint[K::kName].clear();
    punoti->SetNewRowTexts(std::move(newKnownPoint));
    // ui_ is read here, so it has to be assigned before this page is built.
    punoti->SetUserInterface(ui_);

    Button10 = NewButton(p, "Button10", "Inserisci", "Inserisce un nuovo dato");
    Button11 = NewButton(p, "Button11", "Cancella", "cancella la riga selezionata");
    Button12 = NewButton(p, "Button12", "Pulisci", "Cancella tutti i dati");
    Button1 = NewButton(p, "Button1", "Calcola", "Compensa il punto");
    // Calcola is made wider and bold. The font is copied from the button itself, so only the
    // weight changes.
    Button1->setMinimumWidth(120);
    QFont bold = Button1->font();
    bold.setBold(true);
    Button1->setFont(bold);
    Button16 = NewButton(p, "Button16", "Analisi\x85", "Analisi statistica della compensazione");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button10);
    buttons->addWidget(Button11);
    buttons->addWidget(Button12);
    // The stretch pushes Calcola and Analisi to the right edge and keeps the three row buttons on
    // the left.
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button16);

    // The counts, each caption over its field.
    auto* counts = new QGridLayout;
    counts->setHorizontalSpacing(10);
    counts->setVerticalSpacing(1);
    // The caption spans rows 0 and 1 of column 0, so it sits vertically centred beside both the
    // count captions and their fields.
    counts->addWidget(NewCaption(p, "Numero Elementi per la Compensazione :"), 0, 0, 2, 1,
                      Qt::AlignLeft | Qt::AlignVCenter);
    const struct {
        QLabel** field;
        const char* name;
        const char* caption;
    } countFields[] = {{&n_, "n_", "Punti Noti"},
                       {&ni_, "ni_", "Direzioni Interne "},
                       {&ne_, "ne_", "Anomalie Esterne "},
                       {&nl_, "nl_", "Lati  misurati "}};
    // Counting starts at column 1, beside the spanning caption. After the four entries column is
    // 5.
    int column = 1;
    for (const auto& c : countFields) {
        *c.field = NewSunkenText(p, c.name);
        (*c.field)->setAlignment(Qt::AlignCenter);
        counts->addWidget(NewCaption(p, c.caption), 0, column, Qt::AlignHCenter);
        counts->addWidget(*c.field, 1, column++);
    }
    // Column 5 takes all extra width, so the four count fields keep their natural size instead of
    // spreading across the page.
    counts->setColumnStretch(column, 1);

    // These two read-only result grids are TStringGrid built over the adjustment's equations and
    // adjusted observations, unlike the TStringGrid1 input tables made by NewGrid1.
    Matrice = new TStringGrid(adjustment_.equations, p);
    Matrice->setObjectName(QStringLiteral("Matrice"));
    Risultati = new TStringGrid(adjustment_.adjustedObservations, p);
    Risultati->setObjectName(QStringLiteral("Risultati"));
    // Both result grids get the same column width, row height and range selection.
    for (TStringGrid* grid : {Matrice, Risultati}) {
        grid->SetDefaultColWidth(105);
        grid->SetDefaultRowHeight(20);
        grid->SetRangeSelect(true);  // a range of results to copy
        grid->setProperty("showHint", false);
    }
    // Name and kind of observation, then a, b, l, v and the linear residual.
    Matrice->SetNumericColumns({2, 3, 4, 5, 6});
    // Name, then the adjusted direction, bearing and side, each with its difference.
    Risultati->SetNumericColumns({1, 2, 3, 4, 5, 6});

    auto* results = new QGroupBox(Hint("Dati Compensati ed ellisse d'errore"), p);
    auto* g = new QGridLayout(results);
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    const struct {
        QLabel** field;
        const char* name;
        const char* caption;
        const char* hint;
    } resultFields[] = {
        {&x_, "x_", "N", "Coordinata N/X Compensata"},
        {&emx_, "emx_", "Em N", "Errore Medio N/X"},
        {&Y_, "Y_", "E", "Coordinata E/Y Compensata"},
        {&EMY_, "EMY_", "Em E", "Errore medio E/Y"},
        {&ema_, "ema_", "SQM", "Errore medio delle misure"},
        {&z_, "z_", "Disor. ", "Disorientamento compensato"},
        {&_men, "_men", "Men", "Coefficiente di Covarianza"},
        {&_teta, "_teta", "Teta ", "Anomalia dell'asse maggiore"},
        {&_semag, "_semag", "a ", "Semiasse Maggiore"},
        {&_semin, "_semin", "b ", "Semiasse Minore"},
    };
    // Ten fields in two rows of five. Row is i / 5 and the caption column is (i % 5) * 2. For
    // example, i = 7 (_teta) gives row 1, with the caption in column 4 and the field in column 5.
    // The bound must stay equal to the number of entries in resultFields.
    for (int i = 0; i < 10; ++i) {
        const auto& f = resultFields[i];
        *f.field = NewSunkenText(results, f.name, f.hint);
        AddCaptioned(g, i / 5, (i % 5) * 2, results, f.caption, *f.field);
    }

    // Input above, results below; the user can move the border between them.
    auto* input = new QWidget(p);
    auto* inputLayout = new QVBoxLayout(input);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    // The titled known-points table has stretch 1, so it takes the input panel's spare height. The
    // buttons, counts and results keep their natural height.
    inputLayout->addWidget(Titled(input, NewCaption(p, "Punti noti osservati "), punoti), 1);
    inputLayout->addLayout(buttons);
    inputLayout->addLayout(counts);
    inputLayout->addWidget(results);

    // Notes on the results, in red, hidden while there is none: a linearisation from a poor
    // provisional point (with the button that repeats it from the adjusted one), results that no
    // longer match the inputs.
    AvvisoRisultati = new QLabel(p);
    // Word wrap lets a long note grow downward instead of widening the panel.
    AvvisoRisultati->setObjectName(QStringLiteral("AvvisoRisultati"));
    AvvisoRisultati->setWordWrap(true);
    AvvisoRisultati->setStyleSheet(QStringLiteral("color: red;"));
    RipetiCompensato = NewButton(p, "RipetiCompensato", "Ripeti dal punto compensato",
                                 "Ricalcola partendo dal punto compensato");
    auto* notes = new QHBoxLayout;
    notes->addWidget(AvvisoRisultati, 1);
    // Top alignment keeps the button level with the first line of a wrapped note.
    notes->addWidget(RipetiCompensato, 0, Qt::AlignTop);
    inputLayout->addLayout(notes);

    auto* split = new QSplitter(Qt::Vertical, p);
    // Panes cannot be collapsed, so dragging a border never hides the input, the equations or the
    // results completely.
    split->setChildrenCollapsible(false);
    split->addWidget(input);
    split->addWidget(Titled(split, NewCaption(p, "Matrice  delle equazioni"), Matrice));
    split->addWidget(Titled(split, NewCaption(p, "Anomalie e lati compensati "), Risultati));
    // The factors 4, 3 and 3 share later resizes. For example, 100 extra pixels give 40 to the
    // input and 30 to each grid.
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 3);
    // The first division: at 800 x 600 the known points of a six-point station show whole, with
    // the result fields under them; the equations, the longest list, scroll.
    split->setSizes({330, 72, 108});
    page->addWidget(split, 1);
}

void TForm1::BuildLibPage() {
    QWidget* p = LibPag;
    auto* page = new QVBoxLayout(p);
    page->setContentsMargins(6, 6, 6, 6);
    Label18 = NewCaption(p, "dati letti dalla stazione");
    Label18->setObjectName(QStringLiteral("Label18"));
    // The readings grid is created without range selection, and the next line turns range
    // selection on.
    sdr = NewGrid1(p, "sdr", ReadingColumn::kCount, 125, true, false,
                   "Dati rilevati dalla stazione ");
    sdr->SetRangeSelect(true);  // a range of readings to copy
    sdr->SetNumericColumns({ReadingColumn::kHorizontal, ReadingColumn::kZenith,
                            ReadingColumn::kSlopeDistance, ReadingColumn::kReducedDistance,
                            ReadingColumn::kTargetHeight});
    sdr->SetUserInterface(ui_);
    Label20 = NewCaption(p, "Coordinate ");
    Label20->setObjectName(QStringLiteral("Label20"));
    // The coordinates grid has five columns of 150 pixels and is editable with range selection.
    coordi =
        NewGrid1(p, "coordi", 5, 150, true, true, "Inserire le coordinate dei punti noti rilevati");
    coordi->SetNumericColumns(
        {CoordinateColumn::kNorth, CoordinateColumn::kEast, CoordinateColumn::kHeight});
    coordi->SetUserInterface(ui_);
    // The three buttons act on the coordinates only: they sit under that table, say so in their
    // hints, and light its frame while they have the mouse or the focus.
    Button8 =
        NewButton(p, "Button8", "Inserisci", "Inserisce una riga nella tabella delle coordinate");
    Button9 = NewButton(p, "Button9", "Cancella",
                        "Cancella la riga selezionata della tabella delle coordinate");
    Button13 =
        NewButton(p, "Button13", "Pulisci", "Cancella tutti i dati della tabella delle coordinate");
    HighlightTargetOf(coordi, {Button8, Button9, Button13});
    // Trasferisci is not part of the coordinates group. It sits alone at the bottom right in its
    // own row, below the coordinates buttons.
    Button2 = NewButton(p, "Button2", "Trasferisci", "Trasferisce i dati nell'elenco punti noti");
    auto* coordinateButtons = new QHBoxLayout;
    coordinateButtons->addWidget(Button8);
    coordinateButtons->addWidget(Button9);
    coordinateButtons->addWidget(Button13);
    coordinateButtons->addStretch(1);
    auto* coordinates = new QVBoxLayout;
    coordinates->setSpacing(2);
    coordinates->addWidget(Label20);
    coordinates->addWidget(coordi, 1);
    coordinates->addLayout(coordinateButtons);
    auto* transfer = new QHBoxLayout;
    transfer->addStretch(1);
    transfer->addWidget(Button2);
    page->addWidget(Label18);
    // The readings and the coordinates each have stretch 1, so they share spare height equally.
    // The captions and the transfer row keep their natural height.
    page->addWidget(sdr, 1);
    page->addLayout(coordinates, 1);
    page->addSpacing(4);
    page->addLayout(transfer);
}

void TForm1::BuildAptPage() {
    QWidget* p = APTPage;
    auto* page = new QVBoxLayout(p);
    page->setContentsMargins(6, 6, 6, 6);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    // The helper stores the new label through f and returns it, so it can be written inline as the
    // field argument of AddCaptioned or addWidget. Right alignment is the default, and vertical
    // centring is always added.
    auto field = [p](QLabel** f, const char* name, Qt::Alignment align = Qt::AlignRight) {
        *f = NewSunkenText(p, name);
        (*f)->setAlignment(align | Qt::AlignVCenter);
        return *f;
    };
    EDITSTAZ = field(&EDITSTAZ, "EDITSTAZ", Qt::AlignLeft);
    CBOrient = NewComboBox(p, "CBOrient", false, "Scegliere il punto lontano ");
    CBorig = NewComboBox(p, "CBorig", false, "Scegliere il punto vicino");

    // Grid columns: 0 and 1 hold the left caption and field, 2 holds the point tags (S), (O) and
    // (P), 3 and 4 hold the right caption and field, and 5 holds the side texts and the sign.
    // Column 6 absorbs spare width.
    AddCaptioned(g, 0, 0, p, "STAZIONE", EDITSTAZ);
    g->addWidget(NewCaption(p, "(S)"), 0, 2);
    AddCaptioned(g, 1, 0, p, "PUNTO ORIENTAMENTO", CBOrient);
    g->addWidget(NewCaption(p, "(O)"), 1, 2);
    AddCaptioned(g, 1, 3, p, "LETTURA ORIENTAMENTO", field(&LOINPUT, "LOINPUT"));
    g->addWidget(field(&POSORLABEL, "POSORLABEL", Qt::AlignLeft), 1, 5);
    AddCaptioned(g, 2, 0, p, "PUNTO ORIGINE", CBorig);
    g->addWidget(NewCaption(p, "(P)"), 2, 2);
    AddCaptioned(g, 2, 3, p, "LETTURA PUNTO", field(&LPINPUT, "LPINPUT"));
    g->addWidget(field(&POSPLABEL, "POSPLABEL", Qt::AlignLeft), 2, 5);
    g->addWidget(NewCaption(p, "ANGOLO P -S -O"), 3, 0, Qt::AlignRight);
    AddCaptioned(g, 3, 1, p, "ALFA", field(&VALALFA, "VALALFA"));
    AddCaptioned(g, 3, 3, p, "DISTANZA P - S = ", field(&DRLABEL, "DRLABEL"));
    AddCaptioned(g, 4, 0, p, "Y ORIENTAMENTO", field(&YOINPUT, "YOINPUT"));
    AddCaptioned(g, 4, 3, p, "X ORIENTAMENTO", field(&XOINPUT, "XOINPUT"));
    AddCaptioned(g, 5, 0, p, "Y PUNTO", field(&YPINPUT, "YPINPUT"));
    AddCaptioned(g, 5, 3, p, "X PUNTO", field(&XPINPUT, "XPINPUT"));
    AddCaptioned(g, 6, 0, p, "DELTA Y", field(&DELTAYLABEL, "DELTAYLABEL"));
    AddCaptioned(g, 6, 3, p, "DELTA X", field(&DELTAXLABEL, "DELTAXLABEL"));
    AddCaptioned(g, 7, 0, p, "QUADRANTE = ", field(&QUADLABEL, "QUADLABEL", Qt::AlignHCenter));
    AddCaptioned(g, 7, 3, p, "(P - O) =", field(&AZIMUTLABEL, "AZIMUTLABEL", Qt::AlignHCenter));
    AddCaptioned(g, 8, 3, p, "D = ", field(&DISTANZALABEL, "DISTANZALABEL", Qt::AlignHCenter));
    // The formula caption spans columns 0 to 3 and is right-aligned, so its text ends beside the
    // EPSILON field in column 4. The BETA line below it follows the same pattern.
    g->addWidget(NewCaption(p, "SEN EPSILON = (d * SEN ALFA)  / D;  EPSILON = "), 9, 0, 1, 4,
                 Qt::AlignRight);
    g->addWidget(field(&EPSILONLABEL, "EPSILONLABEL"), 9, 4);
    g->addWidget(NewCaption(p, "BETA = 200 - (ALFA + EPSILON) ="), 10, 0, 1, 4, Qt::AlignRight);
    g->addWidget(field(&BETALABEL, "BETALABEL"), 10, 4);
    // The bearing (P-S) as a written sum: (P-O), the sign, BETA, "=", (P-S).
    AddCaptioned(g, 11, 3, p, "(P - O) =", field(&AZIMUTLABEL2, "AZIMUTLABEL2"));
    g->addWidget(field(&SEGNOLABEL, "SEGNOLABEL", Qt::AlignHCenter), 11, 5);
    AddCaptioned(g, 12, 3, p, "BETA =", field(&BETALABEL2, "BETALABEL2"));
    g->addWidget(NewCaption(p, "="), 12, 5);
    AddCaptioned(g, 13, 3, p, "(P - S) = ", field(&AZCALCLABEL, "AZCALCLABEL"));
    AddCaptioned(g, 14, 0, p, "X/N STAZIONE = ", field(&XSTAZLABEL, "XSTAZLABEL"));
    AddCaptioned(g, 14, 3, p, "Y/E STAZIONE = ", field(&YSTAZLABEL, "YSTAZLABEL"));
    // A note, not a result field: no frame, red, empty unless the station is in doubt.
    AVVISOLABEL = NewCaption(p, "");
    AVVISOLABEL->setObjectName(QStringLiteral("AVVISOLABEL"));
    AVVISOLABEL->setWordWrap(true);
    QPalette warning = AVVISOLABEL->palette();
    warning.setColor(QPalette::WindowText, Qt::red);
    AVVISOLABEL->setPalette(warning);
    // Beside the written sum of the bearing, where the grid has room: the page then fits in a
    // window of 800 x 600 with its status bar.
    g->addWidget(AVVISOLABEL, 11, 0, 3, 3, Qt::AlignTop);
    // All three labels get a minimum width of 130, and the next line lowers SEGNOLABEL to 30. Only
    // the two side labels keep 130, and the sign keeps a narrow column.
    for (QLabel* f : {POSORLABEL, POSPLABEL, SEGNOLABEL}) {
        f->setMinimumWidth(130);
    }
    SEGNOLABEL->setMinimumWidth(30);
    g->setColumnStretch(6, 1);
    page->addLayout(g);

    Button3 = NewButton(p, "Button3", "CALCOLA", "Calcola Apertura a terra");
    Button15 = NewButton(p, "Button15", "Elimina Risultato", "Elimina la soluzione selezionata");
    Button5 = NewButton(p, "Button5", "Salva  Risultato", "Salva il singolo risultato");
    Button14 = NewButton(p, "Button14", "Salva  Medie", "Salva le soluzioni e le medie");
    Button4 = NewButton(p, "Button4", "Trasferisci", "Trasferisce i risultati medi");
    StampaRisultato =
        NewButton(p, "StampaRisultato", "Stampa", "Stampa l'apertura a terra calcolata");
    StampaMedie = NewButton(p, "StampaMedie", "Stampa", "Stampa le soluzioni e le medie");
    // The solutions list is read-only, with six columns of 97 pixels.
    mediapt = NewGrid1(p, "mediapt", 6, 97, false, false, "Tasto destro per opzioni");
    mediapt->SetRangeSelect(true);  // solutions to copy
    mediapt->SetNumericColumns({SolutionColumn::kNorth, SolutionColumn::kEast,
                                SolutionColumn::kNorthDeviation, SolutionColumn::kEastDeviation});

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(mediapt, 1);
    auto* side = new QGridLayout;
    // The side panel: CALCOLA and Elimina span both columns, and rows 2 and 3 pair each save
    // button with its print button. The means use columns 0 and 1 through AddCaptioned, and
    // Trasferisci spans row 6. Row 7 stretches so the whole panel stays at the top.
    side->addWidget(Button3, 0, 0, 1, 2);
    side->addWidget(Button15, 1, 0, 1, 2);
    // Each report's print button beside its save button.
    side->addWidget(Button5, 2, 0);
    side->addWidget(StampaRisultato, 2, 1);
    side->addWidget(Button14, 3, 0);
    side->addWidget(StampaMedie, 3, 1);
    // The means use the helper's default right alignment.
    AddCaptioned(side, 4, 0, p, "X/N Media", field(&_xmed, "_xmed"));
    AddCaptioned(side, 5, 0, p, "Y/E Media", field(&_ymed, "_ymed"));
    side->addWidget(Button4, 6, 0, 1, 2);
    side->setRowStretch(7, 1);
    bottom->addLayout(side);
    page->addLayout(bottom, 1);
}

void TForm1::BuildSnelPage() {
    QWidget* p = SnelPage;
    auto* page = new QVBoxLayout(p);
    page->setContentsMargins(6, 6, 6, 6);
    auto* g = new QGridLayout;
    // On this page the helper sets a minimum width instead of an alignment.
    g->setHorizontalSpacing(6);
    // Room for coordinates of seven digits and four decimals.
    auto field = [p](QLabel** f, const char* name) {
        *f = NewSunkenText(p, name);
        (*f)->setMinimumWidth(96);
        return *f;
    };
    // Column headers sit above columns 2 to 4, the same columns that each point row below fills.
    g->addWidget(NewCaption(p, "NORD"), 0, 2, Qt::AlignHCenter);
    g->addWidget(NewCaption(p, "EST"), 0, 3, Qt::AlignHCenter);
    g->addWidget(NewCaption(p, "LETTURE"), 0, 4, Qt::AlignHCenter);
    const struct {
        QComboBox** list;
        const char* name;
        const char* caption;
        QLabel** north;
        const char* northName;
        QLabel** east;
        const char* eastName;
        QLabel** reading;
        const char* readingName;
    } points[] = {
        {&CBA, "CBA", "a", &INPANORD, "INPANORD", &INPAEST, "INPAEST", &INPLA, "INPLA"},
        {&CBB, "CBB", "b", &INPBNORD, "INPBNORD", &INPBEST, "INPBEST", &INPLB, "INPLB"},
        {&CBC, "CBC", "c", &INPCNORD, "INPCNORD", &INPCEST, "INPCEST", &INPLC, "INPLC"},
    };
    int row = 1;
    // Rows 1 to 3 each take a point: its caption in column 0, the list in column 1, and north,
    // east and reading in columns 2, 3 and 4.
    for (const auto& pt : points) {
        *pt.list = NewComboBox(p, pt.name, true);
        AddCaptioned(g, row, 0, p, pt.caption, *pt.list);
        g->addWidget(field(pt.north, pt.northName), row, 2);
        g->addWidget(field(pt.east, pt.eastName), row, 3);
        g->addWidget(field(pt.reading, pt.readingName), row, 4);
        ++row;
    }
    // The two angles go in rows 4 and 5, under the point rows, with their captions in column 2 and
    // their values in column 3.
    AddCaptioned(g, 4, 2, p, "ALFA (a p b)", field(&alflabel, "alflabel"));
    AddCaptioned(g, 5, 2, p, "BETA (a p c)", field(&betlabel, "betlabel"));
    // Row 6 holds the computed point: the tag p in column 0, the NORD caption and field in columns
    // 1 and 2, and the EST caption and field in columns 3 and 4.
    g->addWidget(NewCaption(p, "p"), 6, 0, Qt::AlignRight);
    AddCaptioned(g, 6, 1, p, "NORD", field(&nplabel, "nplabel"));
    AddCaptioned(g, 6, 3, p, "EST", field(&eplabel, "eplabel"));
    // Column 5 takes spare width, so the point rows keep their natural width on the left.
    g->setColumnStretch(5, 1);
    page->addLayout(g);

    auto* checks = new QGroupBox(Hint("Verifiche "), p);
    auto* c = new QGridLayout(checks);
    AddCaptioned(c, 0, 0, checks, "Nord  con a e b : ", field(&_np1, "_np1"));
    AddCaptioned(c, 0, 2, checks, "Est con a :", field(&_ep1, "_ep1"));
    AddCaptioned(c, 1, 0, checks, "Nord con b e c :", field(&_np2, "_np2"));
    AddCaptioned(c, 1, 2, checks, "Est con b ", field(&_ep2, "_ep2"));
    AddCaptioned(c, 2, 2, checks, "Est con c ", field(&_ep3, "_ep3"));
    // The field helper creates its labels under the page. These five are moved under the group box
    // that holds their layout.
    for (QLabel* f : {_np1, _ep1, _np2, _ep2, _ep3}) {
        f->setParent(checks);
    }

    auto* solve = new QGroupBox(Hint("Soluzione Galkiewiez"), p);
    auto* s = new QHBoxLayout(solve);
    // Both buttons are created under their group box and are given no hint.
    Button6 = NewButton(solve, "Button6", "CALCOLA");
    Button7 = NewButton(solve, "Button7", "Trasferisci");
    s->addWidget(Button6);
    s->addWidget(Button7);

    auto* lower = new QHBoxLayout;
    lower->addWidget(checks);
    lower->addWidget(solve);
    // The stretch keeps the two group boxes at their natural width on the left. The page stretch
    // below pushes all the content to the top.
    lower->addStretch(1);
    page->addLayout(lower);
    page->addStretch(1);
}

}  // namespace ortix

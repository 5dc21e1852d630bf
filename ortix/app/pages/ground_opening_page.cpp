/*
 * Builds and runs the ground-opening page: the station with an orientation point O and an origin
 * point P, their readings and coordinates, the labels of the computed results, a red note with two
 * station choices, and a table of solutions with their means. Choosing a name in either list fills
 * that point's inputs from the station's known points; CALCOLA hands the texts read by Inputs() to
 * RunGroundOpening along with solutions_ and shows the display it returns. Activate refills the
 * lists, inputs and solutions for the station typed and blanks the results. ShowSolutions rewrites
 * the table and both mean fields from solutions_, and Trasferisci passes those means to the
 * station.
 */
#include "ortix/app/pages/ground_opening_page.h"

#include "ortix/app/controls.h"
#include "ortix/app/station_document.h"
#include "ortix/tables/stringgrid1.h"
#include "platform/qt/handler.h"
#include "platform/qt/qtext.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace ortix {
GroundOpeningPage::GroundOpeningPage(const PageContext& context, QWidget* parent)
    : OrtixPage(context, "APTPage", parent) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    BuildFields(page);
    BuildSolutions(page);
    Wire();
}

void GroundOpeningPage::BuildFields(QVBoxLayout* page) {
    QWidget* p = this;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    // Stores the new framed label into the member through f and returns it, so one call both keeps
    // the pointer and hands the label to the layout; the alignment given is always combined with
    // vertical centring.
    auto field = [p](QLabel** f, const char* name, Qt::Alignment align = Qt::AlignRight) {
        *f = NewSunkenText(p, name);
        (*f)->setAlignment(align | Qt::AlignVCenter);
        return *f;
    };
    // The station's name is text and sits left, while the numeric fields keep the default right
    // alignment.
    EDITSTAZ = field(&EDITSTAZ, "EDITSTAZ", Qt::AlignLeft);
    CBOrient = NewComboBox(p, "CBOrient", false, "Scegliere il punto lontano ");
    CBorig = NewComboBox(p, "CBorig", false, "Scegliere il punto vicino");

    AddCaptioned(g, 0, 0, p, "STAZIONE", EDITSTAZ);
    g->addWidget(NewCaption(p, "(S)"), 0, 2);
    AddCaptioned(g, 1, 0, p, "PUNTO ORIENTAMENTO", CBOrient);
    g->addWidget(NewCaption(p, "(O)"), 1, 2);
    AddCaptioned(g, 1, 3, p, "LETTURA ORIENTAMENTO (gon)", field(&LOINPUT, "LOINPUT"));
    // Column 5 of rows 1 and 2 shows each point's side text, which ShowDisplay fills from
    // orientationSide and originSide.
    g->addWidget(field(&POSORLABEL, "POSORLABEL", Qt::AlignLeft), 1, 5);
    AddCaptioned(g, 2, 0, p, "PUNTO ORIGINE", CBorig);
    g->addWidget(NewCaption(p, "(P)"), 2, 2);
    AddCaptioned(g, 2, 3, p, "LETTURA PUNTO (gon)", field(&LPINPUT, "LPINPUT"));
    g->addWidget(field(&POSPLABEL, "POSPLABEL", Qt::AlignLeft), 2, 5);
    g->addWidget(NewCaption(p, "ANGOLO P -S -O"), 3, 0, Qt::AlignRight);
    AddCaptioned(g, 3, 1, p, "ALFA (gon)", field(&VALALFA, "VALALFA"));
    AddCaptioned(g, 3, 3, p, "DISTANZA P - S (m) = ", field(&DRLABEL, "DRLABEL"));
    AddCaptioned(g, 4, 0, p, "Y ORIENTAMENTO (m)", field(&YOINPUT, "YOINPUT"));
    AddCaptioned(g, 4, 3, p, "X ORIENTAMENTO (m)", field(&XOINPUT, "XOINPUT"));
    AddCaptioned(g, 5, 0, p, "Y PUNTO (m)", field(&YPINPUT, "YPINPUT"));
    AddCaptioned(g, 5, 3, p, "X PUNTO (m)", field(&XPINPUT, "XPINPUT"));
    AddCaptioned(g, 6, 0, p, "DELTA Y (m)", field(&DELTAYLABEL, "DELTAYLABEL"));
    AddCaptioned(g, 6, 3, p, "DELTA X (m)", field(&DELTAXLABEL, "DELTAXLABEL"));
    AddCaptioned(g, 7, 0, p, "QUADRANTE = ", field(&QUADLABEL, "QUADLABEL", Qt::AlignHCenter));
    AddCaptioned(g, 7, 3, p,
                 "(P - O) (gon) =", field(&AZIMUTLABEL, "AZIMUTLABEL", Qt::AlignHCenter));
    AddCaptioned(g, 8, 3, p, "D (m) = ", field(&DISTANZALABEL, "DISTANZALABEL", Qt::AlignHCenter));
    // Spans columns 0 to 3 and is right aligned, so the formula ends right against EPSILON's field
    // in column 4; the BETA formula below does the same.
    g->addWidget(NewCaption(p, "SEN EPSILON = (d * SEN ALFA)  / D;  EPSILON (gon) = "), 9, 0, 1, 4,
                 Qt::AlignRight);
    g->addWidget(field(&EPSILONLABEL, "EPSILONLABEL"), 9, 4);
    g->addWidget(NewCaption(p, "BETA (gon) = 200 - (ALFA + EPSILON) ="), 10, 0, 1, 4,
                 Qt::AlignRight);
    g->addWidget(field(&BETALABEL, "BETALABEL"), 10, 4);
    // The bearing (P-S) as a written sum: (P-O), the sign, BETA, "=", (P-S).
    AddCaptioned(g, 11, 3, p, "(P - O) (gon) =", field(&AZIMUTLABEL2, "AZIMUTLABEL2"));
    g->addWidget(field(&SEGNOLABEL, "SEGNOLABEL", Qt::AlignHCenter), 11, 5);
    AddCaptioned(g, 12, 3, p, "BETA (gon) =", field(&BETALABEL2, "BETALABEL2"));
    g->addWidget(NewCaption(p, "="), 12, 5);
    AddCaptioned(g, 13, 3, p, "(P - S) (gon) = ", field(&AZCALCLABEL, "AZCALCLABEL"));
    AddCaptioned(g, 14, 0, p, "X/N STAZIONE (m) = ", field(&XSTAZLABEL, "XSTAZLABEL"));
    AddCaptioned(g, 14, 3, p, "Y/E STAZIONE (m) = ", field(&YSTAZLABEL, "YSTAZLABEL"));
    // A note, not a result field: no frame, red, empty unless the station is in doubt.
    AVVISOLABEL = NewCaption(p, "");
    AVVISOLABEL->setObjectName(QStringLiteral("AVVISOLABEL"));
    AVVISOLABEL->setWordWrap(true);
    QPalette warning = AVVISOLABEL->palette();
    warning.setColor(QPalette::WindowText, Qt::red);
    AVVISOLABEL->setPalette(warning);
    // The two stations to choose from, under the note.
    Soluzione1 = new QRadioButton(p);
    Soluzione1->setObjectName(QStringLiteral("Soluzione1"));
    Soluzione2 = new QRadioButton(p);
    Soluzione2->setObjectName(QStringLiteral("Soluzione2"));
    auto* note = new QVBoxLayout;
    note->setContentsMargins(0, 0, 0, 0);
    note->setSpacing(0);
    note->addWidget(AVVISOLABEL);
    note->addWidget(Soluzione1);
    note->addWidget(Soluzione2);
    note->addStretch(1);
    // Beside the written sum of the bearing, where the grid has room: the page then fits in a
    // window of 800 x 600 with its status bar.
    g->addLayout(note, 11, 0, 3, 3);
    for (QLabel* f : {POSORLABEL, POSPLABEL, SEGNOLABEL}) {
        f->setMinimumWidth(130);
    }
    // Runs after the loop on purpose: the loop gives all three fields 130, and this narrows the
    // sign field alone back to 30.
    SEGNOLABEL->setMinimumWidth(30);
    // Column 6 takes all spare width, so a wider window leaves the fields at their size instead of
    // stretching them.
    g->setColumnStretch(6, 1);
    page->addLayout(g);
}

void GroundOpeningPage::BuildSolutions(QVBoxLayout* page) {
    QWidget* p = this;
    Button3 = NewButton(p, "Button3", "CA&LCOLA", "Calcola Apertura a terra");
    Button15 = NewButton(p, "Button15", "&Elimina Risultato", "Elimina la soluzione selezionata");
    Button5 = NewButton(p, "Button5", "&Salva  Risultato", "Salva il singolo risultato");
    Button14 = NewButton(p, "Button14", "Salva  &Medie", "Salva le soluzioni e le medie");
    Button4 = NewButton(p, "Button4", "&Trasferisci", "Trasferisce i risultati medi");
    StampaRisultato =
        NewButton(p, "StampaRisultato", "Stam&pa", "Stampa l'apertura a terra calcolata");
    StampaMedie = NewButton(p, "StampaMedie", "St&ampa", "Stampa le soluzioni e le medie");
    mediapt = NewGrid1(p, "mediapt", 6, 97, false, false, "Tasto destro per opzioni");
    mediapt->SetRangeSelect(true);  // solutions to copy
    // Only the coordinates and their deviations count as numbers; the two point names stay text.
    mediapt->SetNumericColumns({SolutionColumn::kNorth, SolutionColumn::kEast,
                                SolutionColumn::kNorthDeviation, SolutionColumn::kEastDeviation});
    // The title row is written into the grid's data, while SetShownTitles sets the six headers the
    // user sees.
    mediapt->Change([](platform::TextGrid& g) { SetTitleRow(g, kSolutionTitles); });
    mediapt->SetShownTitles(
        {"Orientamento", "Origine", "X/N (m)", "Y/E (m)", "Scarto x (m)", "Scarto y (m)"});

    auto* bottom = new QHBoxLayout;
    // The table takes every spare pixel of width beside the column of buttons.
    bottom->addWidget(mediapt, 1);
    auto* side = new QGridLayout;
    side->addWidget(Button3, 0, 0, 1, 2);
    side->addWidget(Button15, 1, 0, 1, 2);
    // Each report's print button beside its save button.
    side->addWidget(Button5, 2, 0);
    side->addWidget(StampaRisultato, 2, 1);
    side->addWidget(Button14, 3, 0);
    side->addWidget(StampaMedie, 3, 1);
    auto field = [p](QLabel** f, const char* name) {
        *f = NewSunkenText(p, name);
        (*f)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return *f;
    };
    AddCaptioned(side, 4, 0, p, "X/N Media (m)", field(&_xmed, "_xmed"));
    AddCaptioned(side, 5, 0, p, "Y/E Media (m)", field(&_ymed, "_ymed"));
    side->addWidget(Button4, 6, 0, 1, 2);
    // Row 7 takes the spare height, so the buttons and means stay at the top.
    side->setRowStretch(7, 1);
    bottom->addLayout(side);
    page->addLayout(bottom, 1);

    // Tab goes row by row through the buttons, each print beside its save.
    QWidget* const order[] = {Button3,  Button15,    Button5, StampaRisultato,
                              Button14, StampaMedie, Button4, mediapt};
    // Chains each widget to the next: eight widgets give seven setTabOrder calls, ending at the
    // table.
    for (size_t k = 0; k + 1 < std::size(order); ++k) {
        QWidget::setTabOrder(order[k], order[k + 1]);
    }
}

void GroundOpeningPage::Wire() {
    // activated also fires when the same name is chosen again; currentIndexChanged fires on any
    // change of index, not only the user's.
    auto change = [this](QComboBox* list, void (GroundOpeningPage::*handler)()) {
        // A name chosen again from the list fills the inputs again, as a new choice would.
        connect(list, &QComboBox::activated, this, [this, handler] { Handle(handler); });
        connect(list, &QComboBox::currentIndexChanged, this, [this, handler] { Handle(handler); });
    };
    change(CBOrient, &GroundOpeningPage::CBOrientChange);
    change(CBorig, &GroundOpeningPage::CBorigChange);
    OnClick(Button3, &GroundOpeningPage::Button3Click);
    OnClick(Button15, &GroundOpeningPage::Elimina1Click);
    OnClick(Button5, &GroundOpeningPage::Button5Click);
    OnClick(Button14, &GroundOpeningPage::SalvaRisultati2Click);
    OnClick(Button4, &GroundOpeningPage::Button4Click);
    OnClick(StampaRisultato, &GroundOpeningPage::StampaRisultatoClick);
    OnClick(StampaMedie, &GroundOpeningPage::StampaMedieClick);
    for (QRadioButton* choice : {Soluzione1, Soluzione2}) {
        connect(choice, &QRadioButton::clicked, this, [this, choice] {
            // Soluzione2 passes 2 and Soluzione1 passes 1.
            platform::qt::RunHandler(Ui(), [&] { SoluzioneClick(choice == Soluzione2 ? 2 : 1); });
        });
    }
    // The two station choices start hidden, until ShowDisplay calls ShowChoice.
    HideChoice();

    // The list's hint promises options on the right button: the actions below the list.
    mediapt->setContextMenuPolicy(Qt::ActionsContextMenu);
    const struct {
        QPushButton* button;
        const char* caption;
    } options[] = {{Button15, "Elimina Risultato"},
                   {Button14, "Salva Medie"},
                   {StampaMedie, "Stampa Medie"},
                   {Button4, "Trasferisci"}};
    for (const auto& [button, caption] : options) {
        auto* action = new QAction(QString::fromLatin1(caption), mediapt);
        // Each menu item clicks its button, so the menu runs the same handler, with the same
        // checks, as the button.
        connect(action, &QAction::triggered, button, &QPushButton::click);
        mediapt->addAction(action);
    }
}

GroundOpeningInputs GroundOpeningPage::Inputs() const {
    GroundOpeningInputs in;
    in.stationName = Text(EDITSTAZ);
    in.orientationName = Text(CBOrient);
    in.originName = Text(CBorig);
    in.orientationReading = Text(LOINPUT);
    // Y is east and X is north: YOINPUT feeds orientationEast and XOINPUT orientationNorth, and
    // P's fields follow the same rule.
    in.orientationEast = Text(YOINPUT);
    in.orientationNorth = Text(XOINPUT);
    in.originReading = Text(LPINPUT);
    in.originEast = Text(YPINPUT);
    in.originNorth = Text(XPINPUT);
    // The side P-S is read from DRLABEL, which ShowInputs writes and ShowDisplay leaves alone, so
    // a computation never overwrites the distance typed.
    in.side = Text(DRLABEL);
    return in;
}

void GroundOpeningPage::ShowInputs(const GroundOpeningInputs& in) {
    // The two lists are left as chosen: the point names come from the combo boxes and are never
    // written back.
    SetText(EDITSTAZ, in.stationName);
    SetText(LOINPUT, in.orientationReading);
    SetText(YOINPUT, in.orientationEast);
    SetText(XOINPUT, in.orientationNorth);
    SetText(LPINPUT, in.originReading);
    SetText(YPINPUT, in.originEast);
    SetText(XPINPUT, in.originNorth);
    SetText(DRLABEL, in.side);
}

GroundOpeningDisplay GroundOpeningPage::Display() const {
    GroundOpeningDisplay d;
    d.alfa = Text(VALALFA);
    d.reducedSide = Text(DRLABEL);
    d.deltaEast = Text(DELTAYLABEL);
    d.deltaNorth = Text(DELTAXLABEL);
    d.quadrant = Text(QUADLABEL);
    d.bearingPO = Text(AZIMUTLABEL);
    d.distance = Text(DISTANZALABEL);
    d.epsilon = Text(EPSILONLABEL);
    d.beta = Text(BETALABEL);
    d.sign = Text(SEGNOLABEL);
    d.bearingPS = Text(AZCALCLABEL);
    d.stationNorth = Text(XSTAZLABEL);
    d.stationEast = Text(YSTAZLABEL);
    d.orientationSide = Text(POSORLABEL);
    d.originSide = Text(POSPLABEL);
    d.warning = Text(AVVISOLABEL);
    // The two stations and their coordinates come from shownChoice_, not from any widget, so they
    // match what ShowChoice last displayed.
    d.stations = shownChoice_.stations;
    d.solution = shownChoice_.solution;
    d.stationNorths = shownChoice_.stationNorths;
    d.stationEasts = shownChoice_.stationEasts;
    return d;
}

void GroundOpeningPage::ShowDisplay(const GroundOpeningDisplay& d) {
    // The texts are references into d, valid only while this call runs; a display with empty
    // strings blanks every label and the note.
    const struct {
        QLabel* field;
        const std::string& text;
    } fields[] = {
        {VALALFA, d.alfa},
        {DELTAYLABEL, d.deltaEast},
        {DELTAXLABEL, d.deltaNorth},
        {QUADLABEL, d.quadrant},
        {AZIMUTLABEL, d.bearingPO},
        {DISTANZALABEL, d.distance},
        {EPSILONLABEL, d.epsilon},
        {BETALABEL, d.beta},
        // The written sum: bearing (P-O), sign, BETA, "=", bearing (P-S).
        {AZIMUTLABEL2, d.bearingPO},
        {BETALABEL2, d.beta},
        {SEGNOLABEL, d.sign},
        {AZCALCLABEL, d.bearingPS},
        {XSTAZLABEL, d.stationNorth},
        {YSTAZLABEL, d.stationEast},
        {POSORLABEL, d.orientationSide},
        {POSPLABEL, d.originSide},
        {AVVISOLABEL, d.warning},
    };
    for (const auto& field : fields) {
        SetText(field.field, field.text);
    }
    // Runs after the note is written, so the note and the two choices change together.
    ShowChoice(d);
}

void GroundOpeningPage::Activate() {
    const QStringList names = Station().PointNames();
    RefillList(CBOrient, names);
    RefillList(CBorig, names);
    // Reset before the inputs are reloaded, so nothing from the station left behind counts as
    // shown or tracked.
    groundOpeningShown_ = false;
    choiceRow_ = 0;
    GroundOpeningInputs inputs;
    ActivateGroundOpeningPage(Station().Station().name, inputs, solutions_);
    ShowInputs(inputs);
    // The results of a computation leave with the inputs they came from.
    ShowDisplay({});
    ShowSolutions();
}

void GroundOpeningPage::ShowSolutions() {
    // The table is rewritten whole from solutions_, never patched row by row.
    mediapt->Change([this](platform::TextGrid& g) { WriteSolutionTable(solutions_, g); });
    SetText(_xmed, solutions_.meanNorthText());
    SetText(_ymed, solutions_.meanEastText());
}

void GroundOpeningPage::CBOrientChange() {
    GroundOpeningInputs inputs = Inputs();
    // The inputs change only when the point is found; otherwise the fields and the shown result
    // stay as they were.
    if (SelectOrientationPoint(Station().KnownPoints(), inputs)) {
        groundOpeningShown_ = false;
        ShowInputs(inputs);
        HideChoice();
    }
}

void GroundOpeningPage::CBorigChange() {
    GroundOpeningInputs inputs = Inputs();
    if (SelectOriginPoint(Station().KnownPoints(), inputs)) {
        groundOpeningShown_ = false;
        ShowInputs(inputs);
        HideChoice();
    }
}

void GroundOpeningPage::Button3Click() {
    GroundOpeningInputs inputs = Inputs();
    // A copy is taken before the run, because RunGroundOpening may change inputs; lastInputs_
    // keeps the texts as they were typed.
    const GroundOpeningInputs before = inputs;
    // Cleared before the run and set again only once everything is shown, so a run that throws
    // leaves the result marked not shown.
    groundOpeningShown_ = false;
    const GroundOpeningDisplay display = RunGroundOpening(inputs, solutions_);
    lastInputs_ = before;
    // The count of solutions after the run, the row Elimina1Click tracks; 0 means none.
    choiceRow_ = solutions_.nmedie();
    ShowInputs(inputs);
    ShowDisplay(display);
    ShowSolutions();
    groundOpeningShown_ = true;
}

void GroundOpeningPage::Elimina1Click() {
    // An empty list, or no solution at the current row, deletes nothing and says nothing.
    const int row = mediapt->Row();
    if (solutions_.Delete(row)) {
        // The last computation's station moves up with the rows below, or leaves the list.
        choiceRow_ = row == choiceRow_ ? 0 : row < choiceRow_ ? choiceRow_ - 1 : choiceRow_;
        ShowSolutions();
    }
}

void GroundOpeningPage::Button4Click() {
    // With no solution the means are empty: the main page keeps the coordinates it has.
    if (solutions_.nmedie() == 0) {
        throw platform::UserMessage("Nessuna soluzione da trasferire!!");
    }
    // The means go as the texts shown, north first, then east.
    Station().SetProvisional(Text(_xmed), Text(_ymed));
    // Emitted only after the station has taken the coordinates; the check above throws before
    // both.
    Q_EMIT Transferred();
}

}  // namespace ortix

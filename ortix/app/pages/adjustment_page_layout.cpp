// How the page "Compensazione Planimetrica" lays out its controls: the station's three edits,
// the known points with their buttons and counts, the result fields, and the two result tables.
// A window of 800 x 600 stacks them; from kWideLayoutWidth on (a laptop's screen of 1366 x 768)
// the equations stand over the whole height beside the rest, so that every result shows.

#include "ortix/app/controls.h"
#include "ortix/app/pages/adjustment_page.h"
#include "ortix/app/station_document.h"
#include "ortix/model/names.h"
#include "ortix/model/tables.h"
#include "ortix/tables/stringgrid1.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace ortix {

void AdjustmentPage::BuildStation(QVBoxLayout* page) {
    QWidget* p = this;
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
    AcceptDecimalComma(xp_);
    AcceptDecimalComma(yp_);
}

void AdjustmentPage::BuildTables(QVBoxLayout* page) {
    QWidget* p = this;
    using K = KnownPointColumn;
    punoti = new TStringGrid1(Station().KnownPointsModel(), p);
    punoti->setObjectName(QStringLiteral("punoti"));
    punoti->SetDefaultColWidth(121);
    // Narrow enough to stand beside the equations on a laptop's screen.
    punoti->SetMinimumColumnWidths({120, 100, 100, 100, 100, 100});
    punoti->SetDefaultRowHeight(20);
    punoti->SetEditable(true);
    punoti->SetRangeSelect(true);
    punoti->setToolTip(Hint("Inserire i dati noti"));
    punoti->setProperty("showHint", false);
    punoti->SetNumericColumns({K::kNorth, K::kEast, K::kDirection, K::kExteriorBearing, K::kSide});
    punoti->SetShownTitles(
        {"NOME", "X / N (m)", "Y / E (m)", "Dir. Int. (gon)", "Anom. Est. (gon)", "Lato (m)"});
    // A pasted row is a known point with nothing observed until its cells are written.
    std::vector<std::string> newKnownPoint(K::kCount, std::string(kNotObserved));
    newKnownPoint[K::kName].clear();
    punoti->SetNewRowTexts(std::move(newKnownPoint));
    punoti->SetUserInterface(&Ui());
    punoti->SetNameCheck({K::kName}, &CheckPointName);

    Button10 = NewButton(p, "Button10", "&Inserisci", "Inserisce un nuovo dato");
    Button11 = NewButton(p, "Button11", "Ca&ncella", "cancella la riga selezionata");
    Button12 = NewButton(p, "Button12", "&Pulisci", "Cancella tutti i dati");
    // F9 is the menu's "Compensa", the same command.
    Button1 = NewButton(p, "Button1", "Ca&lcola", "Compensa il punto (F9)");
    Button1->setMinimumWidth(120);
    QFont bold = Button1->font();
    bold.setBold(true);
    Button1->setFont(bold);
    Button16 = NewButton(p, "Button16", "&Analisi\x85", "Analisi statistica della compensazione");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button10);
    buttons->addWidget(Button11);
    buttons->addWidget(Button12);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button16);

    // The counts, each caption over its field.
    auto* counts = new QGridLayout;
    counts->setHorizontalSpacing(10);
    counts->setVerticalSpacing(1);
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
    int column = 1;
    for (const auto& c : countFields) {
        *c.field = NewSunkenText(p, c.name);
        (*c.field)->setAlignment(Qt::AlignCenter);
        counts->addWidget(NewCaption(p, c.caption), 0, column, Qt::AlignHCenter);
        counts->addWidget(*c.field, 1, column++);
    }
    counts->setColumnStretch(column, 1);

    Matrice = new TStringGrid(adjustment_.equations, p);
    Matrice->setObjectName(QStringLiteral("Matrice"));
    Risultati = new TStringGrid(adjustment_.adjustedObservations, p);
    Risultati->setObjectName(QStringLiteral("Risultati"));
    for (TStringGrid* grid : {Matrice, Risultati}) {
        grid->SetDefaultColWidth(88);
        grid->SetDefaultRowHeight(20);
        grid->SetRangeSelect(true);  // a range of results to copy
        grid->setProperty("showHint", false);
    }
    // The names wider, the kinds narrower: each table fits in half a laptop's screen.
    Matrice->SetMinimumColumnWidths({110, 62, 95, 95, 85, 90, 85});
    Risultati->SetMinimumColumnWidths({110, 95, 85, 100, 85, 80, 85});
    // Name and kind of observation, then a, b, l, v and the linear residual.
    Matrice->SetNumericColumns({2, 3, 4, 5, 6});
    Matrice->SetShownTitles({"NOME", "Dato", "Coeff. A (gon/m)", "Coeff. B (gon/m)", "Scarto (gon)",
                             "Residuo (gon)", "Res. Lin. (m)"});
    // Name, then the adjusted direction, bearing and side, each with its difference.
    Risultati->SetNumericColumns({1, 2, 3, 4, 5, 6});
    Risultati->SetShownTitles({"NOME", "Dir. int. (gon)", "Scarto (gon)", "Anomalia (gon)",
                               "Scarto (gon)", "Lato (m)", "Scarto (m)"});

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
        {&x_, "x_", "N (m)", "Coordinata N/X Compensata"},
        {&emx_, "emx_", "Em N (m)", "Errore Medio N/X"},
        {&Y_, "Y_", "E (m)", "Coordinata E/Y Compensata"},
        {&EMY_, "EMY_", "Em E (m)", "Errore medio E/Y"},
        {&ema_, "ema_", "SQM (gon)", "Errore medio delle misure"},
        {&z_, "z_", "Disor. (gon)", "Disorientamento compensato"},
        {&_men, "_men", "Men (m\xB2)", "Coefficiente di Covarianza"},
        {&_teta, "_teta", "Teta (gon)", "Anomalia dell'asse maggiore"},
        {&_semag, "_semag", "a (m)", "Semiasse Maggiore"},
        {&_semin, "_semin", "b (m)", "Semiasse Minore"},
    };
    for (int i = 0; i < 10; ++i) {
        const auto& f = resultFields[i];
        *f.field = NewSunkenText(results, f.name, f.hint);
        AddCaptioned(g, i / 5, (i % 5) * 2, results, f.caption, *f.field);
    }

    // Input above, results below; the user can move the border between them.
    auto* input = new QWidget(p);
    auto* inputLayout = new QVBoxLayout(input);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    inputLayout->addWidget(Titled(input, NewCaption(p, "Punti noti osservati "), punoti), 1);
    inputLayout->addLayout(buttons);
    inputLayout->addLayout(counts);
    inputLayout->addWidget(results);

    // Notes on the results, in red, hidden while there is none: a linearisation from a poor
    // provisional point (with the button that repeats it from the adjusted one), results that no
    // longer match the inputs.
    AvvisoRisultati = new QLabel(p);
    AvvisoRisultati->setObjectName(QStringLiteral("AvvisoRisultati"));
    AvvisoRisultati->setWordWrap(true);
    AvvisoRisultati->setStyleSheet(QStringLiteral("color: red;"));
    RipetiCompensato = NewButton(p, "RipetiCompensato", "&Ripeti dal punto compensato",
                                 "Ricalcola partendo dal punto compensato");
    auto* notes = new QHBoxLayout;
    notes->addWidget(AvvisoRisultati, 1);
    IteraConvergenza = NewButton(p, "IteraConvergenza", "I&tera fino a convergenza",
                                 "Ripete il calcolo finch\xE9 il punto si sposta meno di 0.1 mm "
                                 "(al pi\xF9 20 volte)");
    auto* repeat = new QVBoxLayout;
    repeat->setSpacing(2);
    repeat->addWidget(RipetiCompensato);
    repeat->addWidget(IteraConvergenza);
    repeat->addStretch(1);
    notes->addLayout(repeat);
    inputLayout->addLayout(notes);

    matriceBox_ = Titled(p, NewCaption(p, "Matrice  delle equazioni"), Matrice);
    risultatiBox_ = Titled(p, NewCaption(p, "Anomalie e lati compensati "), Risultati);
    input_ = input;
    split_ = new QSplitter(Qt::Vertical, p);
    split_->setObjectName(QStringLiteral("DivisoreCompensazione"));
    split_->setChildrenCollapsible(false);
    left_ = new QSplitter(Qt::Vertical, p);
    left_->setObjectName(QStringLiteral("DivisoreSinistro"));
    left_->setChildrenCollapsible(false);
    left_->hide();
    page->addWidget(split_, 1);
    Arrange(false);
}

void AdjustmentPage::resizeEvent(QResizeEvent* event) {
    OrtixPage::resizeEvent(event);
    Arrange(width() >= kWideLayoutWidth);
}

QSize AdjustmentPage::minimumSizeHint() const {
    QSize hint = OrtixPage::minimumSizeHint();
    if (wideLayout_) {
        int stacked = 0;
        for (const QWidget* pane : {input_, matriceBox_, risultatiBox_}) {
            stacked = std::max(stacked, pane->minimumSizeHint().width());
        }
        const QMargins margins = contentsMargins() + layout()->contentsMargins();
        hint.setWidth(std::min(hint.width(), stacked + margins.left() + margins.right()));
    }
    return hint;
}

void AdjustmentPage::Arrange(bool wide) {
    // A layout restored from the settings may have turned the splitter: only a match stays.
    const Qt::Orientation orientation = wide ? Qt::Horizontal : Qt::Vertical;
    if (wide == wideLayout_ && split_->count() > 0 && split_->orientation() == orientation) {
        return;
    }
    wideLayout_ = wide;
    if (wide) {
        // The known points and the adjusted observations on the left, the equations, the
        // longest list, over the whole height on the right.
        left_->addWidget(input_);
        left_->addWidget(risultatiBox_);
        left_->setStretchFactor(0, 0);
        left_->setStretchFactor(1, 1);
        left_->setSizes({350, 300});
        split_->addWidget(left_);
        split_->addWidget(matriceBox_);
        left_->show();
        split_->setOrientation(Qt::Horizontal);
        split_->setStretchFactor(0, 1);
        split_->setStretchFactor(1, 1);
        split_->setSizes({53000, 47000});
    } else {
        // Input above, results below; the user can move the borders between them.
        split_->addWidget(input_);
        split_->addWidget(matriceBox_);
        split_->addWidget(risultatiBox_);
        left_->hide();
        left_->setParent(this);
        split_->setOrientation(Qt::Vertical);
        split_->setStretchFactor(0, 4);
        split_->setStretchFactor(1, 3);
        split_->setStretchFactor(2, 3);
        // The first division: at 800 x 600 the known points of a six-point station show whole,
        // with the result fields under them; the equations, the longest list, scroll.
        split_->setSizes({330, 72, 108});
    }
}

}  // namespace ortix

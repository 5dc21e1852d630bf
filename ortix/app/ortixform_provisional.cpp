// The pages "Ap. a Terra" and "Snelius": provisional coordinates of the station by ground opening,
// with the list of its solutions, their means and reports, and by resection from three known
// points. The mapping between the pages' controls and the core's texts lives here, and only here.

#include "ortix/app/controls.h"
#include "ortix/app/ortixform.h"
#include "ortix/provisional/ground_opening.h"
#include "ortix/provisional/provisional_reports.h"
#include "ortix/provisional/snellius.h"
#include "platform/qt/qtext.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <string_view>

namespace ortix {
namespace {

using platform::qt::FileDialog;
using platform::qt::PathFromQString;
using platform::qt::ToQString;

void SetUp(FileDialog& dialog, std::string_view title, std::string_view defaultExt,
           std::string_view filter) {
    dialog.title = ToQString(title);
    dialog.defaultExt = ToQString(defaultExt);
    dialog.filter = ToQString(filter);
}

GroundOpeningInputs GroundOpeningPageInputs(const TForm1& f) {
    GroundOpeningInputs in;
    in.stationName = Text(f.EDITSTAZ);
    in.orientationName = Text(f.CBOrient);
    in.originName = Text(f.CBorig);
    in.orientationReading = Text(f.LOINPUT);
    in.orientationEast = Text(f.YOINPUT);
    in.orientationNorth = Text(f.XOINPUT);
    in.originReading = Text(f.LPINPUT);
    in.originEast = Text(f.YPINPUT);
    in.originNorth = Text(f.XPINPUT);
    in.side = Text(f.DRLABEL);
    return in;
}

// The station and the seven input texts; the two lists keep their selection.
void ShowGroundOpeningInputs(TForm1& f, const GroundOpeningInputs& in) {
    SetText(f.EDITSTAZ, in.stationName);
    SetText(f.LOINPUT, in.orientationReading);
    SetText(f.YOINPUT, in.orientationEast);
    SetText(f.XOINPUT, in.orientationNorth);
    SetText(f.LPINPUT, in.originReading);
    SetText(f.YPINPUT, in.originEast);
    SetText(f.XPINPUT, in.originNorth);
    SetText(f.DRLABEL, in.side);
}

GroundOpeningDisplay GroundOpeningPageDisplay(const TForm1& f) {
    GroundOpeningDisplay d;
    d.alfa = Text(f.VALALFA);
    d.reducedSide = Text(f.DRLABEL);
    d.deltaEast = Text(f.DELTAYLABEL);
    d.deltaNorth = Text(f.DELTAXLABEL);
    d.quadrant = Text(f.QUADLABEL);
    d.bearingPO = Text(f.AZIMUTLABEL);
    d.distance = Text(f.DISTANZALABEL);
    d.epsilon = Text(f.EPSILONLABEL);
    d.beta = Text(f.BETALABEL);
    d.sign = Text(f.SEGNOLABEL);
    d.bearingPS = Text(f.AZCALCLABEL);
    d.stationNorth = Text(f.XSTAZLABEL);
    d.stationEast = Text(f.YSTAZLABEL);
    d.orientationSide = Text(f.POSORLABEL);
    d.originSide = Text(f.POSPLABEL);
    d.warning = Text(f.AVVISOLABEL);
    return d;
}

// Every result text of a computation; d' goes into DRLABEL with the inputs.
void ShowGroundOpeningDisplay(TForm1& f, const GroundOpeningDisplay& d) {
    const struct {
        QLabel* field;
        const std::string& text;
    } fields[] = {
        {f.VALALFA, d.alfa},
        {f.DELTAYLABEL, d.deltaEast},
        {f.DELTAXLABEL, d.deltaNorth},
        {f.QUADLABEL, d.quadrant},
        {f.AZIMUTLABEL, d.bearingPO},
        {f.DISTANZALABEL, d.distance},
        {f.EPSILONLABEL, d.epsilon},
        {f.BETALABEL, d.beta},
        // The written sum: bearing (P-O), sign, BETA, "=", bearing (P-S).
        {f.AZIMUTLABEL2, d.bearingPO},
        {f.BETALABEL2, d.beta},
        {f.SEGNOLABEL, d.sign},
        {f.AZCALCLABEL, d.bearingPS},
        {f.XSTAZLABEL, d.stationNorth},
        {f.YSTAZLABEL, d.stationEast},
        {f.POSORLABEL, d.orientationSide},
        {f.POSPLABEL, d.originSide},
        {f.AVVISOLABEL, d.warning},
    };
    for (const auto& field : fields) {
        SetText(field.field, field.text);
    }
}

// The three texts of one of a, b, c on the page "Snelius".
struct PointFields {
    QLabel* north;
    QLabel* east;
    QLabel* reading;

    ResectionPointTexts Read() const { return {Text(north), Text(east), Text(reading)}; }
    void Show(const ResectionPointTexts& p) const {
        SetText(north, p.north);
        SetText(east, p.east);
        SetText(reading, p.reading);
    }
};

PointFields PointA(const TForm1& f) {
    return {f.INPANORD, f.INPAEST, f.INPLA};
}
PointFields PointB(const TForm1& f) {
    return {f.INPBNORD, f.INPBEST, f.INPLB};
}
PointFields PointC(const TForm1& f) {
    return {f.INPCNORD, f.INPCEST, f.INPLC};
}

// A name typed or chosen in one of the three lists: a matching known point fills the point's
// texts; a text that matches none leaves them as they are. Returns whether they changed.
bool SelectResection(const TStringGrid& punoti, const QComboBox* list, const PointFields& fields) {
    const ResectionPointTexts before = fields.Read();
    ResectionPointTexts point = before;
    if (!SelectResectionPoint(punoti.Data(), Text(list), point)) {
        return false;
    }
    fields.Show(point);
    return before.north != point.north || before.east != point.east ||
           before.reading != point.reading;
}

// A result of the page that its inputs no longer give (another point chosen, or a computation
// that stopped) is not saved, printed or transferred as if they did.
void RequireShownResult(bool shown) {
    if (!shown) {
        throw platform::UserMessage(
            "Il risultato non corrisponde ai punti scelti: premi CALCOLA!!");
    }
}

void ShowSnelliusDisplay(TForm1& f, const SnelliusDisplay& d) {
    const struct {
        QLabel* field;
        const std::string& text;
    } fields[] = {
        {f.alflabel, d.alfa}, {f.betlabel, d.beta}, {f.nplabel, d.north},
        {f.eplabel, d.east},  {f._np1, d.north},    {f._np2, d.northBC},
        {f._ep1, d.east},     {f._ep2, d.eastB},    {f._ep3, d.eastC},
    };
    for (const auto& field : fields) {
        SetText(field.field, field.text);
    }
}

}  // namespace

void TForm1::WireProvisionalPages() {
    auto click = [this](QPushButton* button, void (TForm1::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { Handle(handler); });
    };
    auto change = [this](QComboBox* list, void (TForm1::*handler)()) {
        // A name chosen again from the list fills the inputs again, as a new choice would.
        connect(list, &QComboBox::activated, this, [this, handler] { Handle(handler); });
        if (list->isEditable()) {
            // Every change of the text, typed letter by letter or chosen.
            connect(list, &QComboBox::currentTextChanged, this,
                    [this, handler] { Handle(handler); });
        } else {
            connect(list, &QComboBox::currentIndexChanged, this,
                    [this, handler] { Handle(handler); });
        }
    };
    change(CBOrient, &TForm1::CBOrientChange);
    change(CBorig, &TForm1::CBorigChange);
    click(Button3, &TForm1::Button3Click);
    click(Button15, &TForm1::Elimina1Click);
    click(Button5, &TForm1::Button5Click);
    click(Button14, &TForm1::SalvaRisultati2Click);
    click(Button4, &TForm1::Button4Click);
    click(StampaRisultato, &TForm1::StampaRisultatoClick);
    click(StampaMedie, &TForm1::StampaMedieClick);
    change(CBA, &TForm1::CBAChange);
    change(CBB, &TForm1::CBBChange);
    change(CBC, &TForm1::CBCChange);
    click(Button6, &TForm1::Button6Click);
    click(Button7, &TForm1::Button7Click);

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
        connect(action, &QAction::triggered, button, &QPushButton::click);
        mediapt->addAction(action);
    }
}

void TForm1::ResetGroundOpeningPage() {
    groundOpeningShown_ = false;
    GroundOpeningInputs inputs;
    ActivateGroundOpeningPage(Text(op_), inputs, solutions_);
    ShowGroundOpeningInputs(*this, inputs);
    ShowSolutions();
}

void TForm1::ResetSnelliusPage() {
    resectionShown_ = false;
    for (const PointFields& point : {PointA(*this), PointB(*this), PointC(*this)}) {
        point.Show({});
    }
    ShowSnelliusDisplay(*this, {});
}

void TForm1::ShowSolutions() {
    mediapt->Change([this](platform::TextGrid& g) { WriteSolutionTable(solutions_, g); });
    SetText(_xmed, solutions_.meanNorthText());
    SetText(_ymed, solutions_.meanEastText());
}

void TForm1::CBOrientChange() {
    GroundOpeningInputs inputs = GroundOpeningPageInputs(*this);
    if (SelectOrientationPoint(punoti->Data(), inputs)) {
        groundOpeningShown_ = false;
        ShowGroundOpeningInputs(*this, inputs);
    }
}

void TForm1::CBorigChange() {
    GroundOpeningInputs inputs = GroundOpeningPageInputs(*this);
    if (SelectOriginPoint(punoti->Data(), inputs)) {
        groundOpeningShown_ = false;
        ShowGroundOpeningInputs(*this, inputs);
    }
}

void TForm1::Button3Click() {
    GroundOpeningInputs inputs = GroundOpeningPageInputs(*this);
    groundOpeningShown_ = false;
    const GroundOpeningDisplay display = RunGroundOpening(inputs, solutions_);
    ShowGroundOpeningInputs(*this, inputs);
    ShowGroundOpeningDisplay(*this, display);
    ShowSolutions();
    groundOpeningShown_ = true;
}

void TForm1::Elimina1Click() {
    // An empty list, or no solution at the current row, deletes nothing and says nothing.
    if (solutions_.Delete(mediapt->Row())) {
        ShowSolutions();
    }
}

void TForm1::Button4Click() {
    // With no solution the means are empty: the main page keeps the coordinates it has.
    if (solutions_.nmedie() == 0) {
        throw platform::UserMessage("Nessuna soluzione da trasferire!!");
    }
    SetText(xp_, Text(_xmed));
    SetText(yp_, Text(_ymed));
    PageControl1->setCurrentWidget(compePag);
}

void TForm1::Button5Click() {
    RequireShownResult(groundOpeningShown_);
    SetUp(SalvaFile, kGroundOpeningReportTitle, kGroundOpeningReportExtension,
          kGroundOpeningReportFilter);
    if (ui_->Execute(SalvaFile)) {
        const std::string path = PathFromQString(SalvaFile.fileName);
        Save([&](platform::SaveOptions options) {
            WriteGroundOpeningReport(path, GroundOpeningPageInputs(*this),
                                     GroundOpeningPageDisplay(*this), options);
        });
    }
}

void TForm1::StampaRisultatoClick() {
    RequireShownResult(groundOpeningShown_);
    const std::vector<std::string> lines =
        GroundOpeningReportLines(GroundOpeningPageInputs(*this), GroundOpeningPageDisplay(*this));
    PrintReport(QStringLiteral("Stampa Risultato Apertura a terra"), lines.front(), lines);
}

void TForm1::StampaMedieClick() {
    const std::vector<std::string> lines = MeansReportLines(solutions_);
    PrintReport(QStringLiteral("Stampa Medie Aperture a terra"), lines.front(), lines);
}

void TForm1::SalvaRisultati2Click() {
    SetUp(SalvaFile, kMeansReportTitle, kMeansReportExtension, kMeansReportFilter);
    if (ui_->Execute(SalvaFile)) {
        const std::string path = PathFromQString(SalvaFile.fileName);
        Save([&](platform::SaveOptions options) { WriteMeansReport(path, solutions_, options); });
    }
}

void TForm1::CBAChange() {
    if (SelectResection(*punoti, CBA, PointA(*this))) {
        resectionShown_ = false;
    }
}

void TForm1::CBBChange() {
    if (SelectResection(*punoti, CBB, PointB(*this))) {
        resectionShown_ = false;
    }
}

void TForm1::CBCChange() {
    if (SelectResection(*punoti, CBC, PointC(*this))) {
        resectionShown_ = false;
    }
}

void TForm1::Button6Click() {
    const SnelliusInputs inputs{PointA(*this).Read(), PointB(*this).Read(), PointC(*this).Read()};
    resectionShown_ = false;
    ShowSnelliusDisplay(*this, ComputeSnellius(inputs));
    resectionShown_ = true;
}

void TForm1::Button7Click() {
    RequireShownResult(resectionShown_);
    SetText(xp_, Text(nplabel));
    SetText(yp_, Text(eplabel));
    PageControl1->setCurrentWidget(compePag);
}

}  // namespace ortix

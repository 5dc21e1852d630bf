/*
 * Solves a resection from three known points a, b and c. Choosing a name in each editable list
 * fills that point's north, east and reading. CALCOLA gives the three points to ComputeSnellius
 * and shows the angles alfa and beta, the point p and the check values. Trasferisci writes p's
 * north and east into the station as provisional. resectionShown_ ties these steps together: it is
 * set only after a computation that returned, cleared when a choice changes the inputs or on
 * Activate, and required by Trasferisci.
 */
#include "ortix/app/pages/snellius_page.h"

#include "ortix/app/controls.h"
#include "ortix/app/station_document.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace ortix {

ResectionPointTexts SnelliusPage::PointFields::Read() const {
    return {Text(north), Text(east), Text(reading)};
}

void SnelliusPage::PointFields::Show(const ResectionPointTexts& p) const {
    SetText(north, p.north);
    SetText(east, p.east);
    SetText(reading, p.reading);
}

SnelliusPage::SnelliusPage(const PageContext& context, QWidget* parent)
    : OrtixPage(context, "SnelPage", parent) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    Build(page);
    // One table holds the three lists and their handlers, so all three are wired the same way.
    const struct {
        QComboBox* list;
        void (SnelliusPage::*handler)();
    } lists[] = {{CBA, &SnelliusPage::CBAChange},
                 {CBB, &SnelliusPage::CBBChange},
                 {CBC, &SnelliusPage::CBCChange}};
    for (const auto& [list, handler] : lists) {
        // A name chosen again from the list fills the inputs again, as a new choice would; every
        // change of the text, typed letter by letter or chosen, looks the name up.
        connect(list, &QComboBox::activated, this, [this, h = handler] { Handle(h); });
        // One choice can fire both signals and so run the handler twice. Select clears the flag
        // only when a text really changes, so the second run changes nothing.
        connect(list, &QComboBox::currentTextChanged, this, [this, h = handler] { Handle(h); });
    }
    OnClick(Button6, &SnelliusPage::Button6Click);
    OnClick(Button7, &SnelliusPage::Button7Click);
}

void SnelliusPage::Build(QVBoxLayout* page) {
    QWidget* p = this;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    // Room for coordinates of seven digits and four decimals.
    auto field = [p](QLabel** f, const char* name) {
        *f = NewSunkenText(p, name);
        (*f)->setMinimumWidth(96);
        return *f;
    };
    g->addWidget(NewCaption(p, "NORD (m)"), 0, 2, Qt::AlignHCenter);
    g->addWidget(NewCaption(p, "EST (m)"), 0, 3, Qt::AlignHCenter);
    g->addWidget(NewCaption(p, "LETTURE (gon)"), 0, 4, Qt::AlignHCenter);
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
    for (const auto& pt : points) {
        *pt.list = NewComboBox(p, pt.name, true);
        AddCaptioned(g, row, 0, p, pt.caption, *pt.list);
        g->addWidget(field(pt.north, pt.northName), row, 2);
        g->addWidget(field(pt.east, pt.eastName), row, 3);
        g->addWidget(field(pt.reading, pt.readingName), row, 4);
        ++row;
    }
    // Rows 4 to 6 sit under the point rows 1 to 3.
    AddCaptioned(g, 4, 2, p, "ALFA (a p b) (gon)", field(&alflabel, "alflabel"));
    AddCaptioned(g, 5, 2, p, "BETA (a p c) (gon)", field(&betlabel, "betlabel"));
    g->addWidget(NewCaption(p, "p"), 6, 0, Qt::AlignRight);
    AddCaptioned(g, 6, 1, p, "NORD (m)", field(&nplabel, "nplabel"));
    AddCaptioned(g, 6, 3, p, "EST (m)", field(&eplabel, "eplabel"));
    g->setColumnStretch(5, 1);
    page->addLayout(g);

    auto* checks = new QGroupBox(Hint("Verifiche "), p);
    auto* c = new QGridLayout(checks);
    AddCaptioned(c, 0, 0, checks, "Nord con a e b (m) : ", field(&_np1, "_np1"));
    AddCaptioned(c, 0, 2, checks, "Est con a (m) :", field(&_ep1, "_ep1"));
    AddCaptioned(c, 1, 0, checks, "Nord con b e c (m) :", field(&_np2, "_np2"));
    AddCaptioned(c, 1, 2, checks, "Est con b (m) :", field(&_ep2, "_ep2"));
    AddCaptioned(c, 2, 2, checks, "Est con c (m) :", field(&_ep3, "_ep3"));
    for (QLabel* f : {_np1, _ep1, _np2, _ep2, _ep3}) {
        f->setParent(checks);
    }

    auto* solve = new QGroupBox(Hint("Soluzione Galkiewiez"), p);
    auto* s = new QHBoxLayout(solve);
    Button6 = NewButton(solve, "Button6", "CA&LCOLA");
    Button7 = NewButton(solve, "Button7", "&Trasferisci");
    s->addWidget(Button6);
    s->addWidget(Button7);

    auto* lower = new QHBoxLayout;
    lower->addWidget(checks);
    lower->addWidget(solve);
    lower->addStretch(1);
    page->addLayout(lower);
    page->addStretch(1);
}

// The fields are emptied after the lists are refilled. So even if refilling fires the change
// handlers and fills them, they end up empty.
void SnelliusPage::Activate() {
    const QStringList names = Station().PointNames();
    for (QComboBox* list : {CBA, CBB, CBC}) {
        RefillList(list, names);
    }
    resectionShown_ = false;
    for (const PointFields& point : {PointA(), PointB(), PointC()}) {
        point.Show({});
    }
    ShowDisplay({});
}

// SelectResectionPoint fills a copy of the texts from the known point named in the list. When it
// returns false, the fields stay as they were. The flag is cleared only if north, east or reading
// differ, so choosing the same point again keeps a shown result transferable.
void SnelliusPage::Select(const QComboBox* list, const PointFields& fields) {
    const ResectionPointTexts before = fields.Read();
    ResectionPointTexts point = before;
    if (!SelectResectionPoint(Station().KnownPoints(), Text(list), point)) {
        return;
    }
    fields.Show(point);
    if (before.north != point.north || before.east != point.east ||
        before.reading != point.reading) {
        resectionShown_ = false;
    }
}

void SnelliusPage::CBAChange() {
    Select(CBA, PointA());
}

void SnelliusPage::CBBChange() {
    Select(CBB, PointB());
}

void SnelliusPage::CBCChange() {
    Select(CBC, PointC());
}

// p appears twice: nplabel and _np1 both show d.north, and eplabel and _ep1 both show d.east.
void SnelliusPage::ShowDisplay(const SnelliusDisplay& d) {
    const struct {
        QLabel* field;
        const std::string& text;
    } fields[] = {
        {alflabel, d.alfa}, {betlabel, d.beta}, {nplabel, d.north},
        {eplabel, d.east},  {_np1, d.north},    {_np2, d.northBC},
        {_ep1, d.east},     {_ep2, d.eastB},    {_ep3, d.eastC},
    };
    for (const auto& field : fields) {
        SetText(field.field, field.text);
    }
}

void SnelliusPage::Button6Click() {
    const SnelliusInputs inputs{PointA().Read(), PointB().Read(), PointC().Read()};
    // The flag is cleared before computing. If ComputeSnellius throws, the old results stay in the
    // fields but Trasferisci refuses them until a computation succeeds.
    resectionShown_ = false;
    ShowDisplay(ComputeSnellius(inputs));
    resectionShown_ = true;
}

void SnelliusPage::Button7Click() {
    // Transfers the texts of nplabel and eplabel as shown. Transferred then asks the window to
    // show the main page.
    RequireShownResult(resectionShown_);
    Station().SetProvisional(Text(nplabel), Text(eplabel));
    Q_EMIT Transferred();
}

}  // namespace ortix

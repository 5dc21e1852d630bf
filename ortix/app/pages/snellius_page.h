#pragma once

// The page "Snelius" (SnelPage): the provisional coordinates of the station by resection from
// three known points a, b, c, typed or chosen in the lists CBA, CBB, CBC; "CALCOLA" solves it
// with its checks, "Trasferisci" makes p the station's provisional north and east. Nothing of
// this page goes into a list or a file.

#include "ortix/app/pages/ortix_page.h"
#include "ortix/provisional/snellius.h"

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ortix {

class SnelliusPage : public OrtixPage {
    Q_OBJECT

  public:
    explicit SnelliusPage(const PageContext& context, QWidget* parent = nullptr);

    // The page starts afresh: the lists offer the known points (a typed name stays shown), the
    // points' texts and the results are emptied.
    void Activate() override;

    // A name typed or chosen in a list: a matching known point fills that point's texts.
    void CBAChange();
    void CBBChange();
    void CBCChange();
    // "CALCOLA": the resection of the three points shown.
    void Button6Click();
    // "Trasferisci": p becomes the station's provisional north and east, only while it is what
    // the points shown give.
    void Button7Click();

  private:
    // The three texts of one of a, b, c.
    struct PointFields {
        QLabel* north;
        QLabel* east;
        QLabel* reading;

        ResectionPointTexts Read() const;
        void Show(const ResectionPointTexts& p) const;
    };
    PointFields PointA() const { return {INPANORD, INPAEST, INPLA}; }
    PointFields PointB() const { return {INPBNORD, INPBEST, INPLB}; }
    PointFields PointC() const { return {INPCNORD, INPCEST, INPLC}; }
    void Build(QVBoxLayout* page);
    // The name in list, when it is a known point, into fields; a result no longer shown as the
    // points' own when they changed.
    void Select(const QComboBox* list, const PointFields& fields);
    void ShowDisplay(const SnelliusDisplay& d);

    QComboBox* CBA = nullptr;
    QComboBox* CBB = nullptr;
    QComboBox* CBC = nullptr;
    QLabel* INPANORD = nullptr;
    QLabel* INPBNORD = nullptr;
    QLabel* INPCNORD = nullptr;
    QLabel* INPAEST = nullptr;
    QLabel* INPBEST = nullptr;
    QLabel* INPCEST = nullptr;
    QLabel* INPLA = nullptr;
    QLabel* INPLB = nullptr;
    QLabel* INPLC = nullptr;
    QLabel* alflabel = nullptr;
    QLabel* betlabel = nullptr;
    QLabel* nplabel = nullptr;
    QLabel* eplabel = nullptr;
    QLabel* _np1 = nullptr;
    QLabel* _ep1 = nullptr;
    QLabel* _np2 = nullptr;
    QLabel* _ep2 = nullptr;
    QLabel* _ep3 = nullptr;
    QPushButton* Button6 = nullptr;  // "CALCOLA"
    QPushButton* Button7 = nullptr;  // "Trasferisci"

    // Whether the result fields are what the points shown give: set by a computation that
    // succeeded, cleared by another point, a computation that stopped or the page's reset.
    bool resectionShown_ = false;
};

}  // namespace ortix
